/*
 * Moves one stroke's fill image up or down over time and switches the child objects that mark the
 * stroke as the next to trace. Child objects are looked up afresh on each call instead of being
 * cached. AutoFill and Reset only start coroutines, so the fill changes over later frames, while
 * marks and visibility change at once. A missing start collider, badge holder or fill image is
 * reported through ReportFault and the work depending on it is skipped; missing arrows are passed
 * over silently.
 */
#include "tracing/path.h"

#include "engine/anim/animator.h"
#include "engine/log.h"
#include "engine/physics2d.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "tracing_base/common_util.h"
#include "tracing_base/scene_contract.h"

namespace {
constexpr float kFillStep = 0.02f;
// Shorter than any frame: one step a frame.
constexpr float kAutoFillWait = 0.001f;
constexpr float kReleaseWait = 0.005f;
constexpr float kDimmedBadgeAlpha = 0.3f;
}  // namespace

// The coroutine names given here are the strings AutoFill and Reset pass to StartCoroutine, so a
// rename has to change both places.
void Path::Reflect(engine::TypeBuilder<Path>& t) {
    t.Field("flip", &Path::flip)
        .Field("completed", &Path::completed)
        .Field("fillMethod", &Path::fillMethod, {{"Radial", 0}, {"Linear", 1}, {"Point", 2}})
        .Field("type", &Path::type, {{"Horizontal", 0}, {"Vertical", 1}})
        .Field("offset", &Path::offset)
        .Field("completeOffset", &Path::completeOffset)
        .Field("quarterRestriction", &Path::quarterRestriction)
        .Field("radialAngleOffset", &Path::radialAngleOffset)
        .Operation("AutoFill", &Path::AutoFill)
        .Operation("Reset", &Path::Reset)
        .Operation("SetNumbersStatus", &Path::SetNumbersStatus)
        .Operation("SetNumbersVisibility", &Path::SetNumbersVisibility)
        .Operation("SetArrowsVisibility", &Path::SetArrowsVisibility)
        .Operation("EnableStartCollider", &Path::EnableStartCollider)
        .Operation("DisableStartCollider", &Path::DisableStartCollider)
        .CoroutineNamed("AutoFillCoroutine", &Path::AutoFillCoroutine)
        .CoroutineNamed("ReleaseCoroutine", &Path::ReleaseCoroutine);
}

void Path::ReportFault(Fault fault, const std::string& what) {
    // Each Fault value is its own bit, so one kind does not silence another: after kNoStart (1)
    // and kNoFill (4) the mask is 5 and kNoNumbers (2) still gets through. Methods that share a
    // kind also share its single report, whichever text comes first.
    if (reportedFaults_ & fault) return;
    reportedFaults_ |= fault;
    engine::Log::Error("path " + gameObject().Path() + ": " + what);
}

void Path::AutoFill() {
    StartCoroutine("AutoFillCoroutine");
}

// The flag is cleared at once while the image still empties, so for a while completed is false
// with a partly full image. The marking (start collider, brightness, arrows) is left as it was.
void Path::Reset() {
    SetNumbersVisibility(true);
    completed = false;
    StartCoroutine("ReleaseCoroutine");
}

// Only the first tagged child is considered: if it has no image, the result is null even when a
// later one has.
engine::Image* Path::FillImage() const {
    engine::GameObject* fill = CommonUtil::FindChildByTag(&gameObject(), contract::kFillTag);
    return fill ? fill->GetComponent<engine::Image>() : nullptr;
}

engine::Collider2D* Path::StartCollider() {
    engine::GameObject* start = gameObject().FindChild(contract::kStartObject);
    engine::Collider2D* collider = start ? start->GetComponent<engine::Collider2D>() : nullptr;
    if (!collider)
        ReportFault(kNoStart, "no child \"Start\" with a 2D collider; start not switched");
    return collider;
}

void Path::SetNumbersStatus(bool status) {
    // Marking passes through here on every route (first stroke, next stroke,
    // reset, none after the last), so the arrows follow the mark.
    SetArrowsVisibility(status);
    // The arrows are already switched by now, so they follow the mark even when the missing badge
    // holder ends the call here.
    engine::GameObject* numbers = gameObject().FindChild(contract::kNumbersObject);
    if (!numbers) {
        ReportFault(kNoNumbers, "no child \"Numbers\"; badges not marked");
        return;
    }
    bool startSwitched = false;
    for (engine::GameObject* badge : CommonUtil::FindChildrenByTag(numbers, contract::kNumberTag)) {
        // The start collider follows the badges: a path without badges keeps it as it was.
        if (!startSwitched) {
            startSwitched = true;
            if (engine::Collider2D* start = StartCollider()) start->enabled = status;
        }
        if (auto* animator = badge->GetComponent<engine::Animator>())
            animator->SetBool(contract::kSelectParameter, status);
        // The disc is reset to white with this alpha, whereas a label keeps its own colour and
        // changes only in alpha.
        const float alpha = status ? 1.0f : kDimmedBadgeAlpha;
        if (auto* image = badge->GetComponent<engine::Image>()) image->color = {1, 1, 1, alpha};
        // The number dims with its disc, so only the next stroke's number stands out.
        for (engine::GameObject* child : badge->children())
            if (auto* label = child->GetComponent<engine::Text>()) label->color.a = alpha;
    }
}

void Path::SetNumbersVisibility(bool visible) {
    engine::GameObject* numbers = gameObject().FindChild(contract::kNumbersObject);
    if (!numbers) {
        ReportFault(kNoNumbers, "no child \"Numbers\"; badges not shown or hidden");
        return;
    }
    for (engine::GameObject* badge : CommonUtil::FindChildrenByTag(numbers, contract::kNumberTag))
        badge->SetActive(visible);
}

void Path::SetArrowsVisibility(bool visible) {
    if (engine::GameObject* arrows = gameObject().FindChild(contract::kArrowsObject))
        arrows->SetActive(visible);
}

// Switches the collider alone, without touching badges or arrows as SetNumbersStatus does.
void Path::EnableStartCollider() {
    if (engine::Collider2D* start = StartCollider()) start->enabled = true;
}

void Path::DisableStartCollider() {
    if (engine::Collider2D* start = StartCollider()) start->enabled = false;
}

// Fills the picture only; completed is not set here.
engine::Coroutine Path::AutoFillCoroutine() {
    // Held as a Ref because the image may be destroyed during a wait: TryGet asks again before
    // each step, and a null result ends the loop. That also covers an image missing from the
    // start.
    engine::Ref<engine::Image> image = FillImage();
    if (!image) ReportFault(kNoFill, "no child tagged \"Fill\" with an image; nothing filled");
    while (engine::Image* fill = image.TryGet()) {
        // Tested before stepping, so a full image is left alone. From 0.85 it takes 8 steps, the
        // last asking for about 1.01.
        if (fill->FillAmount() >= 1) break;
        fill->SetFillAmount(fill->FillAmount() + kFillStep);
        co_await engine::WaitSeconds{kAutoFillWait};
    }
}

engine::Coroutine Path::ReleaseCoroutine() {
    engine::Ref<engine::Image> image = FillImage();
    if (!image) ReportFault(kNoFill, "no child tagged \"Fill\" with an image; nothing released");
    while (engine::Image* fill = image.TryGet()) {
        // The mirror of the filling loop: from 0.85 it takes 43 steps, the last asking for about
        // -0.01, with waits adding up to at least 0.2 seconds.
        if (fill->FillAmount() <= 0) break;
        fill->SetFillAmount(fill->FillAmount() - kFillStep);
        co_await engine::WaitSeconds{kReleaseWait};
    }
}
