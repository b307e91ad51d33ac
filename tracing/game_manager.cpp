/*
 * Turns the pointer into strokes being filled, frame by frame. OnFrame moves the hand, lets a
 * press on a start collider pick the stroke through OnStartHitCollider, then hands the held stroke
 * to the fill its fillMethod names. Each fill writes fillAmount and the image, and
 * CheckPathComplete closes the stroke, perhaps the shape, and may start the next stroke under a
 * resting finger. The current stroke lives in path and pathFillImage, which are cleared together;
 * filling needs both. hit2d holds the latest cast, so CastAtPointer has to run before it is read.
 */
#include "tracing/game_manager.h"

#include <array>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_effect.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "tracing_base/common_util.h"
#include "tracing_base/scene_contract.h"
#include "tracing_base/shapes_manager.h"

namespace {
// Divides the hand's scale for the click size: a scale of 1.2 becomes 1.0.
constexpr float kCursorClickShrink = 1.2f;
// Delay given to Invoke between a lift and the guiding hand's return; a press on a start collider
// in the meantime cancels it.
constexpr float kHandAgainAfterLift = 1.0f;
// The value targetQuarter starts from for every radial stroke, in degrees.
constexpr float kFullQuarter = 90;
// The scene's field names of the praise clips, in rotation order.
constexpr std::array<const char*, fill::kPraiseCount> kPraiseFields = {
    "PerfSFX", "GreatSFX", "GoodWorkSFX", "FunTaSFX", "AmaySFX", "WorkSFX"};
}  // namespace

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
    t.Field("NextButtonToSet", &GameManager::NextButtonToSet)
        .Field("HomeButtonToSet", &GameManager::HomeButtonToSet)
        .Field("isRunning", &GameManager::isRunning)
        .Field("SoundEffect", &GameManager::SoundEffect)
        .Field("currentPencil", &GameManager::currentPencil)
        .Field("shapeOrder", &GameManager::shapeOrder)
        .Field("writeText", &GameManager::writeText)
        .Field("path", &GameManager::path)
        .Field("shapeParent", &GameManager::shapeParent)
        .Field("shape", &GameManager::shape)
        .Field("pathFillImage", &GameManager::pathFillImage)
        .Field("clickPostion", &GameManager::clickPostion)
        .Field("direction", &GameManager::direction)
        .Field("angle", &GameManager::angle)
        .Field("angleOffset", &GameManager::angleOffset)
        .Field("fillAmount", &GameManager::fillAmount)
        .Field("clockWiseSign", &GameManager::clockWiseSign)
        .Field("hand", &GameManager::hand)
        .Field("cursorDefaultSize", &GameManager::cursorDefaultSize)
        .Field("cursorClickSize", &GameManager::cursorClickSize)
        .Field("targetQuarter", &GameManager::targetQuarter)
        .Field("effectsAudioSource", &GameManager::effectsAudioSource)
        .Field("winEffect", &GameManager::winEffect)
        .Field("Tavo_winDialog", &GameManager::Tavo_winDialog)
        .Field("completedSFX", &GameManager::completedSFX)
        .Field("correctSFX", &GameManager::correctSFX)
        .Family(&GameManager::praiseSFX, [](int i) { return kPraiseFields[size_t(i)]; })
        .Field("wrongSFX", &GameManager::wrongSFX)
        .Field("lockedSFX", &GameManager::lockedSFX)
        .Field("shapeLabel", &GameManager::shapeLabel)
        .Operation("EnableHand", &GameManager::EnableHand)
        .Operation("DisableHand", &GameManager::DisableHand)
        .Operation("SetHandDefaultSize", &GameManager::SetHandDefaultSize)
        .Operation("SetHandClickSize", &GameManager::SetHandClickSize)
        .Operation("ResetPath", &GameManager::ResetPath)
        .Operation("ReleasePath", &GameManager::ReleasePath)
        .Operation("ResetTargetQuarter", &GameManager::ResetTargetQuarter)
        .Operation("EnableGameManager", &GameManager::EnableGameManager)
        .Operation("DisableGameManager", &GameManager::DisableGameManager)
        .Operation("SetShapeOrderColor", &GameManager::SetShapeOrderColor)
        .Operation("RadialFill", &GameManager::RadialFill)
        .Operation("LinearFill", &GameManager::LinearFill)
        .Operation("PointFill", &GameManager::PointFill)
        .Operation("CheckPathComplete", &GameManager::CheckPathComplete);
    // timer and winDialog are registered there, since their types are only forward-declared here.
    ReflectShapeMembers(t);
}

void GameManager::OnCreate() {
    instance.Claim(*this);
}

// The order matters at the end: the selected index is brought into range before CreateShape reads
// it. The hand's scene scale is taken first, as both cursor sizes derive from it. hand and
// winEffect must be set in the scene.
void GameManager::OnFirstFrame() {
    const engine::Vec3 scale = hand->localScale();
    cursorDefaultSize = scale;
    cursorClickSize = {scale.x / kCursorClickShrink, scale.y / kCursorClickShrink,
                       scale.z / kCursorClickShrink};
    // A source set in the scene wins. Otherwise the second audio source on the holder is taken;
    // with fewer than two the reference stays empty and PlayEffect plays nothing.
    if (!effectsAudioSource)
        if (engine::GameObject* holder = FindObject(contract::kAudioSourcesObject)) {
            auto sources = holder->GetComponents<engine::AudioSource>();
            if (sources.size() > 1) effectsAudioSource = sources[1];
        }
    if (Pencil* pencil = currentPencil.TryGet()) pencil->EnableSelection();
    winEffect->gameObject().SetActive(false);
    targetQuarter = kFullQuarter;
    SetShapeOrderColor();
    // The album may have chosen a shape before the scene loaded; keep it when it
    // names an entry of the catalogue.
    int& selected = ShapesManager::Shape::selectedShapeID;
    // Without a catalogue the count is 0, so any selection falls back to 0. With 5 entries, 4 is
    // kept and 5 becomes 0.
    const int count =
        ShapesManager::instance ? static_cast<int>(ShapesManager::instance->shapes.size()) : 0;
    if (selected < 0 || selected >= count) selected = 0;
    CreateShape();
}

void GameManager::OnFrame() {
    if (auto* catalogue = ShapesManager::instance.TryGet()) {
        // The cast comes before the subtraction, so an empty catalogue gives -1 instead of
        // wrapping around as an unsigned size would.
        if (ShapesManager::Shape::selectedShapeID ==
            static_cast<int>(catalogue->shapes.size()) - 1) {
            if (NextButtonToSet->activeSelf()) NextButtonToSet->SetActive(false);
            if (!HomeButtonToSet->activeSelf()) HomeButtonToSet->SetActive(true);
        }
    }
    const engine::Camera* camera = world().MainCamera();
    if (!camera) return;
    // The hand follows the pointer even while its renderer is off, so it is already in place when
    // EnableHand shows it.
    DrawHand(GetCurrentPlatformClickPosition(*camera));

    // A completed shape takes no presses and no filling until ResetShape clears the flag or
    // another shape is made.
    if (!shape || shape->completed) return;
    const engine::Input& input = world().input();
    if (input.PointerWentDown()) {
        CastAtPointer(*camera);
        if (hit2d && hit2d.tag == contract::kStartTag) {
            OnStartHitCollider(hit2d);
            // Drops an EnableTracingHand still pending from the last lift; otherwise the guiding
            // hand would reappear in the middle of this stroke.
            shape->CancelInvoke();
            shape->DisableTracingHand();
            EnableHand();
        } else if (hit2d && hit2d.tag == contract::kColliderTag) {
            // A press on the band away from the start shows the hand but sets no path, so dragging
            // from there fills nothing.
            shape->DisableTracingHand();
            EnableHand();
        }
    } else if (input.PointerWentUp()) {
        DisableHand();
        shape->Invoke("EnableTracingHand", kHandAgainAfterLift);
        // A stroke finished before the lift has already been taken out of path, so this rewinds
        // only an unfinished one.
        ResetPath();
    }

    // isRunning holds back filling alone; presses and lifts above are still handled while it is
    // false.
    if (!isRunning || !path || !pathFillImage || path->completed) return;
    // Casts anew because on frames without a press hit2d still holds an older hit.
    CastAtPointer(*camera);
    // Before the slide-off check, so the move that left the band counts against it.
    const engine::Vec2 at = GetCurrentPlatformClickPosition(*camera).XY();
    accuracy_.Add(at, InBand(*path, at));
    // Any collider keeps the stroke alive, even one of another stroke. Straying onto it costs
    // accuracy through InBand, not the stroke.
    if (!hit2d) {
        // Off every collider: the stroke is lost.
        PlayEffect(wrongSFX);
        ResetPath();
        return;
    }
    switch (path->fillMethod) {
        case FillMethod::Radial:
            RadialFill();
            break;
        case FillMethod::Linear:
            LinearFill();
            break;
        case FillMethod::Point:
            PointFill();
            break;
    }
}

// The walk starts at the object itself, so a collider on a child leads to the stroke above it. A
// null object skips the loop and gives null.
Path* GameManager::PathOf(engine::GameObject* object) {
    for (; object; object = object->parent())
        if (auto* p = object->GetComponent<Path>()) return p;
    return nullptr;
}

bool GameManager::InBand(const Path& stroke, engine::Vec2 at) {
    // Disabled colliders do not count, and one enabled collider over the point is enough.
    for (const engine::Collider2D* c :
         stroke.gameObject().GetComponentsInChildren<engine::Collider2D>())
        if (c->enabled && c->OverlapPoint(at)) return true;
    return false;
}

// Takes the hit stroke first and drops it again if it is completed or out of turn. shape must be
// set: both callers test it beforehand.
void GameManager::OnStartHitCollider(const engine::RaycastHit2D& hit) {
    Path* hitPath = PathOf(hit.object);
    path = hitPath;
    pathFillImage = hitPath ? hitPath->FillImage() : nullptr;
    if (!hitPath) return;
    if (hitPath->completed || !shape->IsCurrentPath(hitPath)) {
        path = nullptr;
        pathFillImage = nullptr;
        return;
    }
    // path stays set here, but the empty pathFillImage makes OnFrame skip the fills, so the stroke
    // cannot advance.
    if (!pathFillImage)
        hitPath->ReportFault(Path::kNoFill, "no child tagged \"Fill\" with an image; not traced");
    // A stroke given up a moment ago may still be running back to empty; left going, that would
    // work against the new fill.
    hitPath->StopAllCoroutines();
    if (const engine::Camera* camera = world().MainCamera()) {
        const engine::Vec2 at = GetCurrentPlatformClickPosition(*camera).XY();
        // The press point opens the accuracy record; OnFrame adds the later points until
        // ResetPath, ReleasePath or completion ends it.
        accuracy_.Begin(at, InBand(*hitPath, at));
    }
    // Without a chosen pencil the fill keeps the colour its template gave it.
    if (Pencil* pencil = currentPencil.TryGet())
        if (engine::Image* image = pathFillImage.TryGet()) image->color = pencil->value;
}

engine::Vec3 GameManager::GetCurrentPlatformClickPosition(const engine::Camera& camera) const {
    const engine::Input& input = world().input();
    engine::Vec2 screen{};
    if (input.IsMobilePlatform()) {
        // With no touch, screen stays (0, 0) and is still converted, so the result is the world
        // point of that screen corner, not the world origin.
        if (input.TouchCount() > 0) screen = input.Touches().front().position;
    } else {
        screen = input.PointerPosition();
    }
    engine::Vec3 point = camera.ScreenToWorld(screen);
    // Puts the hand on the z = 0 plane whatever depth the camera conversion returns.
    point.z = 0;
    return point;
}

// Unlike GetCurrentPlatformClickPosition this reads the pointer position on every platform and
// keeps z. Without a camera the raw screen coordinates come back.
engine::Vec3 GameManager::PointerInWorld() const {
    const engine::Camera* camera = world().MainCamera();
    const engine::Vec2 pointer = world().input().PointerPosition();
    return camera ? camera->ScreenToWorld(pointer) : engine::Vec3{pointer.x, pointer.y, 0};
}

void GameManager::CastAtPointer(const engine::Camera& camera) {
    const engine::Vec3 p = GetCurrentPlatformClickPosition(camera);
    hit2d = engine::Physics2D::Raycast(world(), p.XY());
}

void GameManager::PlayEffect(const std::shared_ptr<engine::AudioClip>& clip) const {
    const engine::AudioSource* source = effectsAudioSource.TryGet();
    // A missing clip or source means silence, so callers can pass clips without testing them.
    if (!clip || !source) return;
    CommonUtil::PlayOneShotClipAt(clip, {}, source->volume());
}

void GameManager::DrawHand(engine::Vec3 position) {
    if (engine::GameObject* h = hand.TryGet()) h->SetPosition(position);
}

// Switches the renderer rather than the object, which stays active and keeps following the
// pointer.
void GameManager::EnableHand() {
    if (engine::GameObject* h = hand.TryGet())
        if (auto* renderer = h->GetComponent<engine::SpriteRenderer>()) renderer->enabled = true;
}

void GameManager::DisableHand() {
    if (engine::GameObject* h = hand.TryGet())
        if (auto* renderer = h->GetComponent<engine::SpriteRenderer>()) renderer->enabled = false;
}

// The two sizes are filled in by OnFirstFrame; before that both are (1, 1, 1).
void GameManager::SetHandDefaultSize() {
    hand->SetLocalScale(cursorDefaultSize);
}
void GameManager::SetHandClickSize() {
    hand->SetLocalScale(cursorClickSize);
}

// Works without a current stroke too: a lift after a finished stroke comes here just to restore
// targetQuarter and end the accuracy record.
void GameManager::ResetPath() {
    if (Path* current = path.TryGet()) current->Reset();
    path = nullptr;
    pathFillImage = nullptr;
    targetQuarter = kFullQuarter;
    accuracy_.End();
}

// Lets go of the stroke without resetting it, so its fill stays as it is. targetQuarter is left
// alone as well.
void GameManager::ReleasePath() {
    path = nullptr;
    pathFillImage = nullptr;
    accuracy_.End();
}

void GameManager::ResetTargetQuarter() {
    targetQuarter = kFullQuarter;
}
void GameManager::EnableGameManager() {
    isRunning = true;
}
// Lasts until EnableGameManager, or until CreateShape has built a shape and sets the flag again.
void GameManager::DisableGameManager() {
    isRunning = false;
}

void GameManager::SetShapeOrderColor() {
    if (Pencil* pencil = currentPencil.TryGet()) shapeOrder->color = pencil->value;
}

// ---------------------------------------------------------------- fills

void GameManager::RadialFill() {
    // The fill follows the pointer's angle around the stroke's centre, measured from the image's
    // fill origin in its fill direction, less the stroke's own radialAngleOffset.
    clickPostion = PointerInWorld();
    const engine::Vec3 centre = path->gameObject().position();
    direction = {clickPostion.x - centre.x, clickPostion.y - centre.y};
    angleOffset = 0;
    clockWiseSign = fill::ClockWiseSign(pathFillImage->fillClockwise);
    angleOffset = fill::AngleOffsetForOrigin(pathFillImage->fillOrigin, clockWiseSign);
    angle = fill::RadialAngle(direction, clockWiseSign, angleOffset) - path->radialAngleOffset;
    if (path->quarterRestriction) {
        // targetQuarter carries the progress from frame to frame, so a step is judged against the
        // quarters already reached.
        const fill::QuarterStep step = fill::StepQuarter(angle, targetQuarter);
        if (step.blocked) {
            // A jump backwards past the start: show nothing, keep the last amount.
            pathFillImage->SetFillAmount(0);
            // Leaves before fillAmount and targetQuarter are written, and without a completion
            // test.
            return;
        }
        targetQuarter = step.targetQuarter;
    }
    // Share of a full turn with the sign dropped: 90 gives 0.25, 270 gives 0.75, and -90 also
    // gives 0.25.
    fillAmount = std::fabs(angle / 360);
    pathFillImage->SetFillAmount(fillAmount);
    CheckPathComplete();
}

void GameManager::LinearFill() {
    // Finds the two ends of the stroke from its box, rotation and offset, then fills by where the
    // clamped pointer lies between them. flip and the Vertical type are passed on to choose those
    // ends.
    clickPostion = PointerInWorld();
    const engine::GameObject& stroke = path->gameObject();
    const engine::Rect box = CommonUtil::RectTransformToScreenSpace(stroke);
    const fill::StrokeEnds ends =
        fill::LinearEnds(stroke.position(), stroke.eulerAngles().z, path->offset,
                         path->type == ShapeType::Vertical, {box.width, box.height}, path->flip);
    const engine::Vec2 clamped = fill::ClampIntoBox(clickPostion.XY(), ends);
    clickPostion.x = clamped.x;
    clickPostion.y = clamped.y;
    const std::optional<float> amount = fill::LinearAmount(clamped, ends);
    if (!amount) {
        // No length along its axis: the template is faulty, the stroke stays empty.
        path->ReportFault(Path::kZeroLength, "linear stroke of zero length; its fill stays at 0");
        // Clears the amount left by an earlier stroke and returns before CheckPathComplete, so a
        // faulty stroke is not taken as traced.
        fillAmount = 0;
        pathFillImage->SetFillAmount(0);
        return;
    }
    fillAmount = *amount;
    pathFillImage->SetFillAmount(fillAmount);
    CheckPathComplete();
}

void GameManager::PointFill() {
    // No dragging is needed: OnFrame reaches this in the same frame as the press, so a tap fills
    // the stroke at once.
    fillAmount = 1;
    pathFillImage->SetFillAmount(1);
    CheckPathComplete();
}

// Callers must not use path afterwards: on completion it is empty or already names the next
// stroke.
void GameManager::CheckPathComplete() {
    // With a completeOffset of 0.9, a radial stroke closes at 324 degrees, since 324 / 360 = 0.9.
    if (fillAmount < path->completeOffset) return;
    // Keeps the stroke reachable after path is cleared. completed has to be set before
    // CheckShapeComplete looks at it.
    Path& traced = *path;
    traced.completed = true;
    traced.AutoFill();
    traced.SetNumbersVisibility(false);
    path = nullptr;
    pathFillImage = nullptr;
    // Ends the record before OnShapeComplete reads the percentage to save and show it.
    accuracy_.End();

    if (CheckShapeComplete()) {
        shape->completed = true;
        OnShapeComplete();
    } else if (correctSFX && effectsAudioSource) {
        PlayEffect(correctSFX);
        // The praise sounds on top of correctSFX and doubles as the index into praiseSFX, so both
        // must keep the same order.
        const fill::Praise praise = fill::NextPraise(SoundEffect);
        if (praise != fill::Praise::None) PlayEffect(praiseSFX[static_cast<size_t>(praise)]);
    }

    // Fetched again because OnShapeComplete may have run in between.
    Shape* current = shape.TryGet();
    if (!current) return;
    current->ShowPathNumbers(current->GetCurrentPathIndex());

    // A finger resting on the next stroke's start goes straight on tracing it.
    const engine::Camera* camera = world().MainCamera();
    if (!camera) return;
    CastAtPointer(*camera);
    if (hit2d && hit2d.tag == contract::kStartTag && current->IsCurrentPath(PathOf(hit2d.object))) {
        // path is already empty here; what counts is targetQuarter going back to 90. No lift has
        // come to restore it, and the next stroke would otherwise inherit the finished one's
        // quarter.
        ResetPath();
        OnStartHitCollider(hit2d);
    }
}

bool GameManager::CheckShapeComplete() const {
    // Searches the whole scene, not just the current shape. That is why CreateShape switches the
    // old shape off before destroying it: its strokes would otherwise be counted.
    for (const Path* p : world().FindAllScripts<Path>())
        if (!p->completed) return false;
    return true;
}
