/*
 * Places the album's header, page area, arrows, sheet button and dots from the canvas size, then
 * scales the pages. OnFrame calls Arrange when the screen key or the number of tagged groups
 * differs from the last layout. Within Arrange, the page area worked out for the slider feeds the
 * groups' scale, so the slider comes first. Named parts that are not found are skipped.
 */
#include "album/album_layout.h"

#include <algorithm>

#include "album/group.h"
#include "album/shapes_table.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_layout.h"
#include "engine/world.h"

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr float kMargin = 12;
constexpr float kHeader = 112;
constexpr float kPortraitHeader = 190;
constexpr float kPencilEnd = 120;  // the header's pencil icon ends here
constexpr Vec2 kTitle{700, 80};
constexpr float kBadgeWidth = 270;        // room for the largest total, "219/219"
constexpr float kPortraitBadgeDrop = 38;  // portrait: the badge's row below the title's
constexpr float kSideArrows = 115;        // landscape: room for an arrow each side
constexpr float kBottomRow = 100;         // portrait: page dots and arrows
// One tile cell of a page and the gaps between cells (as in the group template).
constexpr Vec2 kCell{130, 190};
constexpr Vec2 kGap{12, 18};

void Resize(GameObject& o, Vec2 sizeDelta, Vec2 anchoredPosition) {
    o.rect().sizeDelta = sizeDelta;
    engine::SetAnchoredPosition(o, anchoredPosition);
}

void Anchor(GameObject& o, Vec2 anchor, Vec2 pivot) {
    engine::RectData& r = o.rect();
    r.anchorMin = r.anchorMax = anchor;
    r.pivot = pivot;
}

}  // namespace

void AlbumLayout::Reflect(engine::TypeBuilder<AlbumLayout>& t) {
    t.Operation("Arrange", &AlbumLayout::Arrange);
}

void AlbumLayout::OnFrame() {
    // Groups are counted too, because pages created after a layout still need their columns and
    // scale.
    const size_t groups = world().FindAllWithTag(Group::kTag).size();
    if (screen::KeyOf(world()) == laidOutFor_ && groups == groupsLaidOut_) return;
    Arrange();
}

void AlbumLayout::Arrange() {
    laidOutFor_ = screen::KeyOf(world());
    GameObject& root = gameObject();
    const auto* canvas = root.GetComponent<engine::Canvas>();
    if (!canvas) return;
    const screen::CanvasSpace space = screen::Measure(*canvas, world());
    const float W = space.width, H = space.height;
    const bool portrait = space.Portrait();
    const float header = portrait ? kPortraitHeader : kHeader;

    if (GameObject* head = root.FindChild("Header")) {
        head->rect().sizeDelta.y = header;
        // The portrait title is centred, so the pencil's width is kept free on both sides. In
        // landscape a width of 1280 leaves 1280 - 120 - 270 - 36 = 854.
        const float titleRoom =
            portrait ? W - 2 * kPencilEnd : W - kPencilEnd - kBadgeWidth - 3 * kMargin;
        // The room gets the title's own height, so only the width can fall short.
        const float tk = screen::FitScale(kTitle, {titleRoom, kTitle.y});
        // The middle of the gap between pencil and badge, measured from the centre: at W = 1280,
        // (120 + 1280 - 270 - 24) / 2 - 640 = -87.
        const float titleX =
            portrait ? 0 : (kPencilEnd + W - kBadgeWidth - 2 * kMargin) / 2 - W / 2;
        // Portrait gives 95 - 56 = 39, the middle of the header's top 112 units.
        const float titleY = portrait ? header / 2 - kHeader / 2 : 0;
        for (const char* name : {"Title", "TitleShadow"})
            if (GameObject* t = head->FindChild(name)) {
                // The shadow's offset is multiplied by the title's scale below, so it keeps its
                // proportion when the title shrinks.
                const Vec2 shadow = std::string(name) == "TitleShadow" ? Vec2{3, -4} : Vec2{0, 0};
                t->SetLocalScale({tk, tk, 1});
                engine::SetAnchoredPosition(*t, {titleX + shadow.x * tk, titleY + shadow.y * tk});
            }
        if (GameObject* pencil = head->FindChild("Pencil"))
            engine::SetAnchoredPosition(*pencil, {70, titleY});
        if (GameObject* badge = head->FindChild("StarsBadge")) {
            badge->rect().sizeDelta.x = kBadgeWidth;
            // Both branches set anchors and pivot, since a rotated screen has to undo what the
            // other branch left.
            if (portrait) {
                Anchor(*badge, {0.5f, 0.5f}, {0.5f, 0.5f});
                // 39 - 56 - 38 = -55, which is 38 below the lower edge of the title's row.
                engine::SetAnchoredPosition(*badge, {0, titleY - kHeader / 2 - kPortraitBadgeDrop});
            } else {
                Anchor(*badge, {1, 0.5f}, {1, 0.5f});
                engine::SetAnchoredPosition(*badge, {-24, 0});
            }
        }
    }

    // The page area, and the arrows and dots around it.
    Vec2 page;
    if (GameObject* slider = root.FindChild("Slider")) {
        if (portrait) {
            page = {W - 2 * kMargin, H - header - kBottomRow - 2 * kMargin};
            // The deltas equal the page size minus the canvas size. The shift of (100 - 190) / 2 =
            // -45 centres the area between the header and the bottom row.
            Resize(*slider, {-2 * kMargin, -(header + kBottomRow + 2 * kMargin)},
                   {0, (kBottomRow - header) / 2});
        } else {
            // A canvas of 1280 by 720 gives a page of 1050 by 504. With the shift of -12, the 104
            // splits into 8 under the header and 96 at the bottom.
            page = {W - 2 * kSideArrows, H - header - 104};
            Resize(*slider, {-2 * kSideArrows, -(header + 104)}, {0, -12});
        }
    }
    GameObject* previous = root.FindChild("PagePrevious");
    GameObject* next = root.FindChild("PageNext");
    if (previous && next) {
        if (portrait) {
            Anchor(*previous, {0, 0}, {0.5f, 0.5f});
            Anchor(*next, {1, 0}, {0.5f, 0.5f});
            engine::SetAnchoredPosition(*previous, {60, 58});
            engine::SetAnchoredPosition(*next, {-60, 58});
        } else {
            Anchor(*previous, {0, 0.5f}, {0.5f, 0.5f});
            Anchor(*next, {1, 0.5f}, {0.5f, 0.5f});
            engine::SetAnchoredPosition(*previous, {60, -12});
            engine::SetAnchoredPosition(*next, {-60, -12});
        }
    }
    // The parents' sheet button: the free bottom-left corner in landscape; in
    // portrait the page arrows take the bottom, so right of the star badge.
    if (GameObject* sheet = root.FindChild("PracticeSheet")) {
        if (portrait) {
            Anchor(*sheet, {1, 1}, {0.5f, 0.5f});
            // 112 + 38 = 150 below the top, level with the centre of the star badge.
            Resize(*sheet, {140, 72}, {-84, -(kHeader + kPortraitBadgeDrop)});
        } else {
            Anchor(*sheet, {0, 0}, {0.5f, 0.5f});
            Resize(*sheet, {196, 58}, {112, 44});
        }
    }
    if (GameObject* notice = root.FindChild("SheetNotice"))
        notice->rect().sizeDelta.x = std::min(1040.0f, W - 4 * kMargin);
    if (GameObject* dots = root.FindChild("Pointers"))
        dots->rect().sizeDelta.x = std::min(800.0f, W - 2 * 120);

    // Pages: columns for the orientation, shrunk evenly to fit.
    const int columns = portrait ? kPortraitColumns : kLandscapeColumns;
    ShapesTable* table = world().FindFirstScript<ShapesTable>();
    if (table) table->columnsPerGroup = columns;
    // At least 1, so that a table set to 0 still yields one row; 12 is used when there is no
    // table.
    const int perPage = table ? std::max(1, table->shapesPerGroup) : 12;
    // Rounds up: 12 tiles fill 2 rows of six or 4 rows of three, and 13 tiles in six columns need
    // 3 rows.
    const int rows = (perPage + columns - 1) / columns;
    // There is one gap fewer than cells: six columns by two rows measure 780 + 60 = 840 by 380 +
    // 18 = 398.
    const Vec2 content{columns * kCell.x + (columns - 1) * kGap.x,
                       rows * kCell.y + (rows - 1) * kGap.y};
    const float k = screen::FitScale(content, page);
    const std::vector<GameObject*> groups = world().FindAllWithTag(Group::kTag);
    groupsLaidOut_ = groups.size();
    for (GameObject* group : groups) {
        if (auto* grid = group->GetComponent<engine::GridLayoutGroup>())
            grid->constraintCount = columns;
        group->SetLocalScale({k, k, 1});
    }
}
