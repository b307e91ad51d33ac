/*
 * Pages through the album's groups by gliding the scroll content towards a target position. Init
 * must run first: it collects groups and pointers, sizes the grids and opens the current page.
 * Keys, buttons and drags then change currentGroupIndex and pass through GoToCurrentGroup, which
 * refreshes the page's surroundings, computes the target and sets isLerping. OnFrame calls
 * SnapToGroup while that flag is set, until the content is close enough. A change of index has to
 * dim the old pointer first, because the pointer methods act on whatever index is current.
 */
#include "album/scroll_slider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "album/group.h"
#include "album/pointer.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/world.h"
#include "tracing_base/common_util.h"

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;

namespace {

// Turns the found objects into Refs, which are kept across frames; loops over the groups test each
// with TryGet and skip the empty ones.
std::vector<Ref<GameObject>> CollectSorted(const std::string& tag) {
    std::vector<GameObject*> found = CommonUtil::FindSceneObjectsOfTag(tag);
    return {found.begin(), found.end()};
}

// How much of a disabled arrow's ring and icon shows: the button's own tint
// reaches only its disc, so its parts fade here to read as switched off.
constexpr float kDisabledPartAlpha = 0.3f;

// Fades only images on direct children; deeper ones keep their alpha. A missing holder is ignored,
// and the parts fade even when the holder has no Button.
void SetInteractable(const Ref<GameObject>& holder, bool interactable) {
    GameObject* object = holder.TryGet();
    if (!object) return;
    if (auto* button = object->GetComponent<engine::Button>()) button->interactable = interactable;
    for (GameObject* part : object->children())
        if (auto* image = part->GetComponent<engine::Image>())
            image->color.a = interactable ? 1.0f : kDisabledPartAlpha;
}

}  // namespace

// Settings and running state are both exposed. Init overwrites scrollRect, rectTransform,
// initialAspectRatio and tempLerpSpeed, so values preset for those do not last, while a preset
// currentGroupIndex chooses the opening page.
void ScrollSlider::Reflect(engine::TypeBuilder<ScrollSlider>& type) {
    type.Field("groupsGridLayout", &ScrollSlider::groupsGridLayout)
        .Field("scrollRect", &ScrollSlider::scrollRect)
        .Field("scrollContent", &ScrollSlider::scrollContent)
        .Field("pointersGridLayout", &ScrollSlider::pointersGridLayout)
        .Field("rectTransform", &ScrollSlider::rectTransform)
        .Field("nextButton", &ScrollSlider::nextButton)
        .Field("previousButton", &ScrollSlider::previousButton)
        .Field("currentGroupText", &ScrollSlider::currentGroupText)
        .Field("pointerEnabled", &ScrollSlider::pointerEnabled)
        .Field("pointerDisabled", &ScrollSlider::pointerDisabled)
        .Field("lerpSpeed", &ScrollSlider::lerpSpeed)
        .Field("groupWidthRatio", &ScrollSlider::groupWidthRatio)
        .Field("groupHeightRatio", &ScrollSlider::groupHeightRatio)
        .Field("groupSpacingRatio", &ScrollSlider::groupSpacingRatio)
        .Field("pointersWidthRatio", &ScrollSlider::pointersWidthRatio)
        .Field("pointersHeightRatio", &ScrollSlider::pointersHeightRatio)
        .Field("pointersSpacingRatio", &ScrollSlider::pointersSpacingRatio)
        .Field("loop", &ScrollSlider::loop)
        .Field("callBackHolder", &ScrollSlider::callBackHolder)
        .Field("changeGroupCallBack", &ScrollSlider::changeGroupCallBack)
        .Field("currentGroupIndex", &ScrollSlider::currentGroupIndex)
        .Field("tempAnchoredPostion", &ScrollSlider::tempAnchoredPostion)
        .Field("groupAnchoredPosition", &ScrollSlider::groupAnchoredPosition)
        .Field("isLerping", &ScrollSlider::isLerping)
        .Field("initialAspectRatio", &ScrollSlider::initialAspectRatio)
        .Field("tempLerpSpeed", &ScrollSlider::tempLerpSpeed);
    type.Operation("Init", &ScrollSlider::Init)
        .Operation("NextGroup", &ScrollSlider::NextGroup)
        .Operation("PreviousGroup", &ScrollSlider::PreviousGroup)
        .Operation("OnDragBegin", &ScrollSlider::OnDragBegin)
        .Operation("OnDragEnd", &ScrollSlider::OnDragEnd)
        .Operation("GoToCurrentGroup", &ScrollSlider::GoToCurrentGroup)
        .Operation("SnapToGroup", &ScrollSlider::SnapToGroup)
        .Operation("CalcualteGroupAnchoredPosition", &ScrollSlider::CalcualteGroupAnchoredPosition)
        .Operation("EnableCurrentPointer", &ScrollSlider::EnableCurrentPointer)
        .Operation("DisableCurrentPointer", &ScrollSlider::DisableCurrentPointer)
        .Operation("EnableNextButton", &ScrollSlider::EnableNextButton)
        .Operation("DisableNextButton", &ScrollSlider::DisableNextButton)
        .Operation("EnablePreviousButton", &ScrollSlider::EnablePreviousButton)
        .Operation("DisablePreviousButton", &ScrollSlider::DisablePreviousButton)
        .Operation("EnableLerping", &ScrollSlider::EnableLerping)
        .Operation("DisableLerping", &ScrollSlider::DisableLerping);
}

void ScrollSlider::OnCreate() {
    instance.Claim(*this);
}

void ScrollSlider::OnFrame() {
    const float aspect = CurrentAspect();
    // An exact comparison is enough, since an unchanged screen gives the same quotient; the grids
    // are resized only when the shape of the view changes.
    if (aspect != initialAspectRatio) {
        ComputeGridLayouts();
        initialAspectRatio = aspect;
    }
    // The glide steps before the keys are read, so a key pressed now starts moving the content on
    // the next frame.
    if (isLerping) SnapToGroup();
    const engine::Input& input = world().input();
    if (input.KeyPressed(engine::Key::Right))
        NextGroup();
    else if (input.KeyPressed(engine::Key::Left))
        PreviousGroup();
}

void ScrollSlider::Init() {
    pointers = CollectSorted(Pointer::kTag);
    groups = CollectSorted(Group::kTag);
    scrollRect = gameObject().GetComponent<engine::ScrollView>();
    // Stays null on an object without a rect, and ComputeGridLayouts then leaves the grids alone.
    rectTransform = gameObject().HasRect() ? &gameObject() : nullptr;
    // Recorded here so that the next OnFrame does not size the grids a second time for the same
    // aspect.
    initialAspectRatio = CurrentAspect();
    ComputeGridLayouts();
    isLerping = true;
    if (groups.empty()) engine::Log::Info("No groups found");
    // The first step lays the UI out, so the groups placed by the grid this
    // frame have their positions before the target is computed.
    SnapToGroup();
    // Replaces the target and the glide's start with values read after the layout above.
    GoToCurrentGroup();
    // Has to follow GoToCurrentGroup, which sets the speed back to lerpSpeed.
    tempLerpSpeed = kInitialLerpSpeed;
}

// Cell sizes and gaps are shares of a measured rect. With the default ratios, a view 1000 wide and
// 600 high gets cells of 1000 by 600 with gaps of 300.
void ScrollSlider::ComputeGridLayouts() {
    GameObject* self = rectTransform.TryGet();
    if (!self) return;
    const Vec2 size = engine::RectSize(*self);
    if (auto* grid = groupsGridLayout.TryGet()) {
        grid->spacing = {size.x * groupSpacingRatio, 0};
        grid->cellSize = {size.x * groupWidthRatio, size.y * groupHeightRatio};
    }
    if (auto* grid = pointersGridLayout.TryGet()) {
        // Pointers are measured against their own row, not the slider: a row 1000 wide gives cells
        // 36 wide and gaps of 2 by default.
        const Vec2 row = engine::RectSize(grid->gameObject());
        grid->spacing = {row.x * pointersSpacingRatio, 0};
        grid->cellSize = {row.x * pointersWidthRatio, row.y * pointersHeightRatio};
    }
}

// Covers a fraction t of the remaining distance, so the glide slows as it nears the target. At
// speed 8 and a step of 0.016 seconds t is 0.128, and a content 800 away moves 102.4.
void ScrollSlider::SnapToGroup() {
    if (groups.empty()) return;
    engine::LayoutUi(world());
    float t = tempLerpSpeed * world().time().smoothDeltaTime;
    // Written so that a NaN step leaves the content where it is.
    if (!(t > 0)) t = 0;
    // Keeps a step from overshooting: 256 * 0.016 is 4.096, which becomes 1 and lands exactly on
    // the target.
    if (t > 1) t = 1;
    tempAnchoredPostion.x += (groupAnchoredPosition.x - tempAnchoredPostion.x) * t;
    tempAnchoredPostion.y = 0;
    engine::SetAnchoredPosition(scrollContent.Get(), {tempAnchoredPostion.x, 0});
    // The content's y is pinned at 0, so only x can approach the target: a
    // group centred off the content's middle must still end its glide.
    if (std::fabs(tempAnchoredPostion.x - groupAnchoredPosition.x) <= kArriveDistance)
        isLerping = false;
}

// The common end of every page change. It also runs when the index did not change, which brings
// the content back to its page after a drag; the callback message is sent then too.
void ScrollSlider::GoToCurrentGroup() {
    if (groups.empty()) return;
    // Callers keep the index in range; an index from a stale or hand-made
    // scene is brought into range rather than read past the groups.
    currentGroupIndex = std::clamp(currentGroupIndex, 0, GroupCount() - 1);
    // Ends the fast opening speed that Init sets, so later page changes glide visibly.
    tempLerpSpeed = lerpSpeed;
    // Done before the glide starts, so the target page has its tiles when it comes into view, even
    // after a jump from the last page to the first.
    PopulateNearGroups(currentGroupIndex);

    // A single page has nowhere to go, so both arrows are switched off.
    if (GroupCount() <= 1) {
        DisableNextButton();
        DisablePreviousButton();
    } else if (currentGroupIndex == 0) {
        DisablePreviousButton();
        EnableNextButton();
    } else {
        EnablePreviousButton();
        if (currentGroupIndex == GroupCount() - 1)
            DisableNextButton();
        else
            EnableNextButton();
    }

    if (auto* label = currentGroupText.TryGet())
        label->text = std::to_string(currentGroupIndex + 1) + "/" + std::to_string(GroupCount());

    // Stops speed left over from a drag, which would otherwise go on moving the content against
    // the glide.
    scrollRect->StopMovement();
    CalcualteGroupAnchoredPosition(&groups[currentGroupIndex].Get());
    // The glide starts from where the content really is, since a drag moves it without updating
    // tempAnchoredPostion.
    const Vec2 content = scrollContent->rect().anchoredPosition;
    tempAnchoredPostion = {content.x, content.y, 0};
    EnableCurrentPointer();
    isLerping = true;

    // Sent last, so the receiver finds the index, label, pointer and target already up to date. An
    // empty callback name turns the message off.
    if (GameObject* holder = callBackHolder.TryGet(); holder && !changeGroupCallBack.empty())
        holder->SendMessage(changeGroupCallBack, engine::Value(currentGroupIndex), false);
}

// Takes the offset from group to content in the view's space and adds half the view's width. With
// the content at -400, the group at 400 and a width of 800 the target is -400 - 400 + 400 = -400.
// Scrolling shifts content and group alike, so the result does not depend on the current scroll
// position.
void ScrollSlider::CalcualteGroupAnchoredPosition(GameObject* group) {
    if (!group) throw engine::MissingReference("no group to centre");
    const GameObject& view = scrollRect->gameObject();
    const Vec3 a = view.InverseTransformPoint(scrollContent->position());
    const Vec3 b = view.InverseTransformPoint(group->position());
    const float width = engine::RectSize(rectTransform.Get()).x;
    groupAnchoredPosition = {a.x - b.x + width * 0.5f, a.y - b.y, 0};
}

// From the last page it wraps to index 0 with loop set and otherwise keeps the index. With five
// groups, index 4 becomes 0 or stays 4.
void ScrollSlider::NextGroup() {
    if (groups.empty()) return;
    if (currentGroupIndex + 1 < GroupCount()) {
        // Must come before the index changes, or the new page's pointer would be dimmed and the
        // old one left lit.
        DisableCurrentPointer();
        currentGroupIndex += 1;
    } else if (loop) {
        DisableCurrentPointer();
        currentGroupIndex = 0;
    }
    GoToCurrentGroup();
}

// Mirrors NextGroup: from index 0 it wraps to the last group with loop set, and otherwise goes
// back to the same page.
void ScrollSlider::PreviousGroup() {
    if (groups.empty()) return;
    if (currentGroupIndex >= 1) {
        DisableCurrentPointer();
        currentGroupIndex -= 1;
    } else if (loop) {
        DisableCurrentPointer();
        currentGroupIndex = GroupCount() - 1;
    }
    GoToCurrentGroup();
}

void ScrollSlider::OnDragBegin() {
    // Stops the glide from pulling the content away from the finger; OnDragEnd starts it again
    // through GoToCurrentGroup.
    isLerping = false;
}

void ScrollSlider::OnDragEnd() {
    if (groups.empty()) return;
    const float velocity = scrollRect->velocity.x;
    // Content moving left brings in the next page, so -400 flips forward and 400 flips back;
    // exactly 350 either way settles on the nearest page instead.
    if (velocity < -kFlipVelocity) {
        NextGroup();
    } else if (velocity > kFlipVelocity) {
        PreviousGroup();
    } else {
        // The nearest group by its place in `groups`, the numbering every other
        // operation uses (its Group.Index agrees in a well-formed album).
        const float x = gameObject().position().x;
        // A negative value means no live group has been seen yet, so the first one is taken
        // whatever its distance and the initial best is never compared.
        int nearest = -1;
        float best = 0;
        for (int i = 0; i < GroupCount(); ++i) {
            GameObject* group = groups[i].TryGet();
            if (!group) continue;
            const float distance = std::fabs(group->position().x - x);
            // The strict comparison lets the lower index win when two groups are equally far away.
            if (nearest < 0 || distance < best) {
                nearest = i;
                best = distance;
            }
        }
        if (nearest < 0) return;
        DisableCurrentPointer();
        currentGroupIndex = nearest;
        GoToCurrentGroup();
    }
}

// Switches the children on or off and leaves the group objects themselves alone. For index 3,
// groups 2, 3 and 4 show their tiles; at index 0 only groups 0 and 1 do, as neighbours do not
// wrap.
void ScrollSlider::PopulateNearGroups(int groupIndex) {
    if (groupIndex < 0 || groupIndex >= GroupCount()) return;
    for (int i = 0; i < GroupCount(); ++i) {
        GameObject* group = groups[i].TryGet();
        if (!group) continue;
        const bool near = i >= groupIndex - 1 && i <= groupIndex + 1;
        for (GameObject* child : group->children()) child->SetActive(near);
    }
}

void ScrollSlider::SetCurrentPointer(bool lit) {
    if (pointers.empty()) return;
    // Pointers are collected separately from groups, so there may be fewer of them; a page without
    // one simply lights nothing.
    if (currentGroupIndex < 0 || currentGroupIndex >= static_cast<int>(pointers.size())) return;
    GameObject* pointer = pointers[currentGroupIndex].TryGet();
    auto* image = pointer ? pointer->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    // Alpha changes along with the sprite, and the image's colour channels are left as they were.
    image->color.a = lit ? 1.0f : 0.3f;
    image->sprite = lit ? pointerEnabled : pointerDisabled;
}

void ScrollSlider::EnableCurrentPointer() {
    SetCurrentPointer(true);
}
void ScrollSlider::DisableCurrentPointer() {
    SetCurrentPointer(false);
}
void ScrollSlider::EnableNextButton() {
    SetInteractable(nextButton, true);
}
void ScrollSlider::DisableNextButton() {
    SetInteractable(nextButton, false);
}
void ScrollSlider::EnablePreviousButton() {
    SetInteractable(previousButton, true);
}
void ScrollSlider::DisablePreviousButton() {
    SetInteractable(previousButton, false);
}

float ScrollSlider::CurrentAspect() const {
    if (const engine::Camera* camera = world().MainCamera()) return camera->Aspect();
    // Without a camera the screen's own ratio is what a camera would report.
    const engine::World& w = world();
    // Both sizes are cast before dividing to keep the fraction: 900 by 1600 gives 0.5625, where
    // whole numbers would give 0.
    return static_cast<float>(w.ScreenWidth()) / static_cast<float>(w.ScreenHeight());
}

// Registers the slider together with the two scripts whose tagged objects Init collects.
void RegisterSliderScripts() {
    engine::Registry& registry = engine::Registry::Get();
    registry.Register<ScrollSlider>("ScrollSlider");
    registry.Register<Group>("Group");
    registry.Register<Pointer>("Pointer");
}
