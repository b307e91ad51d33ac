/*
 * Fits the tracing scene to the current screen. Canvas parts are placed first, and the space they
 * leave becomes the box that the shape and the disc behind it are scaled into, in world units.
 * OnFrame compares the screen key and the shape's id with those last laid out and calls Arrange
 * when either differs. Portrait stacks pencils, cards and shape from the bottom up; landscape puts
 * the shape between two side columns. The world part needs a camera, so without one the work ends
 * after the canvas part.
 */
#include "tracing/game_layout.h"

#include <algorithm>
#include <array>

#include "engine/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_layout.h"
#include "engine/world.h"
#include "tracing/shape.h"
#include "tracing/touch_sizing.h"

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr float kMargin = 12;
constexpr float kBarHeight = 110;          // one row of top-bar buttons
constexpr float kPortraitBarHeight = 180;  // the buttons, then the instruction
constexpr float kRowLift = 35;             // portrait: buttons above the bar's middle
constexpr float kInstructionHeight = 64;
// The left buttons end and the right ones begin this far from the bar's edges.
constexpr float kLeftButtonsEnd = 213;
constexpr float kRightButtonsStart = 333;
// Natural sizes of the parts placed here (as in the scene).
constexpr Vec2 kTimerCard{230, 200};
constexpr Vec2 kOrderCard{200, 150};
constexpr Vec2 kTray{640, 96};
// A row of pencils: 184 tall, the chosen one standing 1.25 times taller.
constexpr float kPencilRow = 235;
constexpr float kPencilBase = 8;    // a pencil's foot above its row's bottom
constexpr float kPencilPitch = 70;  // between pencils in a row
constexpr float kSideColumnMin = 180;
constexpr float kBoardSize = 7.2f;         // the disc's world size in the scene
constexpr float kDiscAroundShape = 1.05f;  // the disc a little wider than the shape

GameObject* Child(GameObject& root, const char* path) {
    return root.FindPath(path);
}

// Puts the eight pencils of `pencils` in rows of `perRow`, bottom row first,
// centred on the container's bottom middle.
void ArrangePencils(GameObject& pencils, int perRow) {
    const auto& all = pencils.children();
    const int n = static_cast<int>(all.size());
    // Rounds up, so a partly filled last row still counts. Eight pencils at four per row make two
    // rows: the first lands at x -105, y 243 and the last at x 105, y 8.
    const int rows = (n + perRow - 1) / perRow;
    for (int i = 0; i < n; ++i) {
        const int row = rows - 1 - i / perRow;  // first pencils on the top row
        // The last row may hold fewer than perRow; its own count is what keeps it centred.
        const int inRow = std::min(perRow, n - (i / perRow) * perRow);
        const int col = i % perRow;
        const float x =
            (static_cast<float>(col) - (static_cast<float>(inRow) - 1) / 2) * kPencilPitch;
        engine::SetAnchoredPosition(*all[static_cast<size_t>(i)],
                                    {x, kPencilBase + static_cast<float>(row) * kPencilRow});
    }
    engine::RectData& r = pencils.rect();
    r.sizeDelta = {static_cast<float>(perRow) * kPencilPitch,
                   static_cast<float>(rows) * kPencilRow};
}

}  // namespace

void GameLayout::Reflect(engine::TypeBuilder<GameLayout>& t) {
    t.Operation("Arrange", &GameLayout::Arrange);
}

void GameLayout::OnFrame() {
    const Shape* shape = world().FindFirstScript<Shape>();
    // No shape maps to the default id, so a shape that disappears triggers a new layout just as a
    // replaced one does.
    const engine::ObjectId shapeId = shape ? shape->Id() : engine::ObjectId{};
    const screen::ScreenKey key = screen::KeyOf(world());
    if (key == laidOutFor_ && shapeId == shapeLaidOut_) return;
    Arrange();
}

void GameLayout::Arrange() {
    laidOutFor_ = screen::KeyOf(world());
    GameObject& root = gameObject();
    const auto* canvas = root.GetComponent<engine::Canvas>();
    if (!canvas) return;
    const screen::CanvasSpace space = screen::Measure(*canvas, world());
    const float W = space.width, H = space.height;
    const bool portrait = space.Portrait();

    // --- top bar -------------------------------------------------------------
    const float bar = portrait ? kPortraitBarHeight : kBarHeight;
    if (GameObject* top = Child(root, "TopBar")) {
        top->rect().sizeDelta.y = bar;
        for (GameObject* part : top->children()) {
            if (part->name() == "WriteText") continue;
            engine::RectData& r = part->rect();
            // Keeps each button's x from the scene and moves it in y alone, so switching back to
            // landscape returns the row to the middle.
            engine::SetAnchoredPosition(*part, {r.anchoredPosition.x, portrait ? kRowLift : 0});
        }
        if (GameObject* text = top->FindChild("WriteText")) {
            engine::RectData& r = text->rect();
            r.anchorMin = r.anchorMax = {0.5f, 0.5f};
            if (portrait) {
                r.sizeDelta = {W - 2 * kMargin, kInstructionHeight};
                // The bar's middle is y 0, so this gives 35 - 90 = -55: the 64-high text spans -87
                // to -23, just inside the bar's lower edge at -90.
                engine::SetAnchoredPosition(*text, {0, kRowLift - bar / 2});
            } else {
                const float left = kLeftButtonsEnd + kMargin,
                            right = W - kRightButtonsStart - kMargin;
                r.sizeDelta = {std::max(0.0f, right - left), kInstructionHeight};
                // Converts the middle of the free gap to an offset from the bar's centre. At W
                // 1280 the gap runs from 225 to 935, giving a width of 710 and an x of -60.
                engine::SetAnchoredPosition(*text, {(left + right) / 2 - W / 2, 0});
            }
        }
    }

    // --- cards, pencils and the shape's box (canvas units, y up) ------------
    engine::Rect box;
    GameObject* timerCard = Child(root, "SideLeft");
    GameObject* orderCard = Child(root, "SideRight");
    GameObject* tray = Child(root, "Tray");
    GameObject* pencils = Child(root, "Pencils");
    if (portrait) {
        // Pencils and tray share this factor, so the pencils keep their place over the tray when a
        // narrow screen shrinks both.
        const float pk = screen::FitScale(kTray, {W - 2 * kMargin, kTray.y});
        if (pencils) {
            ArrangePencils(*pencils, 8);
            screen::PlaceScaled(*pencils, {W / 2, pk * kPencilRow / 2}, pk);
        }
        if (tray) screen::PlaceScaled(*tray, {W / 2, pk * kTray.y / 2}, pk);
        const float pencilsTop = pk * kPencilRow;
        // Three margins are taken off the width: one at each edge and one between the cards. The
        // timer card's height stands for both because it is the taller.
        const float ck = screen::FitScale({kTimerCard.x + kOrderCard.x, kTimerCard.y},
                                          {W - 3 * kMargin, kTimerCard.y});
        const float cardsMid = pencilsTop + kMargin + ck * kTimerCard.y / 2;
        if (timerCard)
            screen::PlaceScaled(*timerCard, {kMargin + ck * kTimerCard.x / 2, cardsMid}, ck);
        if (orderCard)
            screen::PlaceScaled(*orderCard, {W - kMargin - ck * kOrderCard.x / 2, cardsMid}, ck);
        const float bottom = cardsMid + ck * kTimerCard.y / 2 + kMargin;
        // Whatever remains between the cards and the top bar. With both factors at 1 the bottom is
        // 235 + 12 + 200 + 12 = 459, so H 1280 leaves a height of 629; a very low screen stops at
        // 0 instead of going negative.
        box = {kMargin, bottom, W - 2 * kMargin, std::max(0.0f, H - bar - kMargin - bottom)};
        if (GameObject* trophy = Child(root, "TavoWin"))
            screen::PlaceCentre(*trophy, {kMargin + 140, cardsMid + 60});
        if (GameObject* dialog = Child(root, "WinDialog"))
            screen::PlaceCentre(*dialog, {W - kMargin - 140, cardsMid + 60});
    } else {
        const float below = H - bar - 2 * kMargin;
        // Square unless the side columns need the width. At 1280 by 720, below is 586 and so is
        // the side, the box starts at x 347 and each column is 323 wide.
        const float side = std::min(below, W - 2 * kSideColumnMin - 2 * kMargin);
        box = {(W - side) / 2, kMargin, side, below};
        const float column = box.x - 2 * kMargin;
        const float leftMid = kMargin + column / 2, rightMid = W - kMargin - column / 2;
        const float ck = screen::FitScale(kTimerCard, {column, below / 2});
        if (timerCard) screen::PlaceScaled(*timerCard, {leftMid, kMargin + below / 2}, ck);
        const float ok = screen::FitScale(kOrderCard, {column, below / 3});
        // The order card hangs from the top of the right column; the pencils below it are fitted
        // to the height left after the card and one margin.
        const float orderMid = kMargin + below - ok * kOrderCard.y / 2;
        if (orderCard) screen::PlaceScaled(*orderCard, {rightMid, orderMid}, ok);
        const float trayWidth = 4 * kPencilPitch + 40;
        const float pk = screen::FitScale({trayWidth, 2 * kPencilRow},
                                          {column, below - ok * kOrderCard.y - kMargin});
        if (pencils) {
            ArrangePencils(*pencils, 4);
            // Two rows are 2 * kPencilRow tall, so one scaled row is half the block's height and
            // puts its foot at the canvas bottom.
            screen::PlaceScaled(*pencils, {rightMid, pk * kPencilRow}, pk);
        }
        if (tray) {
            screen::PlaceCentre(*tray, {rightMid, pk * kTray.y / 2});
            // The tray is squeezed in x to the four-pencil width: 320 / 640 halves it on top of
            // pk, while its height follows pk alone.
            tray->SetLocalScale({pk * trayWidth / kTray.x, pk, 1});
        }
        if (GameObject* trophy = Child(root, "TavoWin"))
            screen::PlaceCentre(*trophy, {leftMid, kMargin + below / 2});
        if (GameObject* dialog = Child(root, "WinDialog"))
            screen::PlaceCentre(*dialog, {rightMid, kMargin + below / 2});
    }
    if (GameObject* dialog = Child(root, "ResetConfirmDialog"))
        screen::PlaceCentre(*dialog, {W / 2, H / 2});

    // --- the shape, in world units ------------------------------------------
    engine::Camera* camera = world().MainCamera();
    if (!camera) return;
    // The box is in canvas units; multiplying by the canvas scale gives the screen pixels that
    // ScreenToWorld takes.
    const Vec2 lo = {box.x * space.scale, box.y * space.scale};
    const Vec2 hi = {(box.x + box.width) * space.scale, (box.y + box.height) * space.scale};
    const engine::Vec3 a = camera->ScreenToWorld(lo), b = camera->ScreenToWorld(hi);
    shapeBox = {a.x, a.y, b.x - a.x, b.y - a.y};
    const Vec2 centre{(a.x + b.x) / 2, (a.y + b.y) / 2};
    // orthographicSize is half the visible height, hence the 2: a 1080-pixel screen with size 5
    // has 108 pixels per world unit.
    const float pixelsPerWorld =
        static_cast<float>(world().ScreenHeight()) / (2 * camera->orthographicSize);
    const float worldPerMm = world().PixelsPerMillimetre() / pixelsPerWorld;

    Shape* shape = world().FindFirstScript<Shape>();
    // Recorded only once a camera is found, so until then a newly appeared shape still counts as
    // changed and the next frame arranges again.
    shapeLaidOut_ = shape ? shape->Id() : engine::ObjectId{};
    GameObject* parent = world().FindByName("ShapeParent");
    // The disc behind the shape: round the shape's bounds, else the box.
    float disc = std::min(shapeBox.width, shapeBox.height);
    if (shape && parent) {
        const float k =
            touch::ParentScaleFor(*shape, {shapeBox.width, shapeBox.height}, worldPerMm);
        const float unit = touch::ShapeUnit(*shape) * k;
        // The longer side of the shape's content bounds, brought to world units, sets the
        // diameter; without a shape or its parent the box's shorter side is used.
        disc = std::max(shape->contentMax.x - shape->contentMin.x,
                        shape->contentMax.y - shape->contentMin.y) *
               unit * kDiscAroundShape;
    }
    if (GameObject* board = world().FindByName("Board")) {
        const float k = disc / kBoardSize;
        // Depth is kept from the scene; only x and y follow the box's centre.
        board->SetPosition({centre.x, centre.y, board->position().z});
        board->SetLocalScale({k, k, 1});
    }
    if (!shape || !parent) return;
    // The same inputs gave the disc its size above, so change both calls together or the disc
    // stops matching the shape.
    const float k = touch::ParentScaleFor(*shape, {shapeBox.width, shapeBox.height}, worldPerMm);
    parent->SetLocalScale({k, k, 1});
    const Vec2 at = touch::ParentPositionFor(*shape, centre, k);
    parent->SetPosition({at.x, at.y, parent->position().z});
    touch::ApplyTouchFloors(*shape, worldPerMm);
}
