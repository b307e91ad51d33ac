/*
 * Keeps the tracing order of a shape's strokes and cues the guiding hand. No current index is
 * stored: it is worked out from the paths' completed flags on each request, so setting a flag is
 * enough to move on to the next stroke. Marking is separate and changes only when ShowPathNumbers
 * is called.
 */
#include "tracing/shape.h"

#include "engine/anim/animator.h"
#include "tracing/animator_flags.h"
#include "tracing_base/scene_contract.h"

namespace {
constexpr float kFirstHandDelay = 0.2f;
}

void Shape::Reflect(engine::TypeBuilder<Shape>& t) {
    t.Field("completed", &Shape::completed)
        .Field("paths", &Shape::paths)
        .Field("strokeWidth", &Shape::strokeWidth)
        .Field("startRadius", &Shape::startRadius)
        .Field("bandRadius", &Shape::bandRadius)
        .Field("contentMin", &Shape::contentMin)
        .Field("contentMax", &Shape::contentMax)
        .Operation("ShowPathNumbers", &Shape::ShowPathNumbers)
        .Operation("EnableTracingHand", &Shape::EnableTracingHand)
        .Operation("DisableTracingHand", &Shape::DisableTracingHand);
}

void Shape::OnFirstFrame() {
    if (paths.empty()) return;
    // Called by its registered name after the delay, so the hand's path is chosen then and not
    // now.
    Invoke("EnableTracingHand", kFirstHandDelay);
    ShowPathNumbers(0);
}

void Shape::ShowPathNumbers(int index) {
    for (size_t i = 0; i < paths.size(); ++i)
        if (Path* path = paths[i].TryGet()) path->SetNumbersStatus(static_cast<int>(i) == index);
}

int Shape::GetCurrentPathIndex() const {
    for (size_t i = 0; i < paths.size(); ++i) {
        // An entry that no longer resolves is skipped but keeps its position: completed, empty,
        // open gives 2.
        const Path* path = paths[i].TryGet();
        if (path && !path->completed) return static_cast<int>(i);
    }
    return -1;
}

bool Shape::IsCurrentPath(const Path* path) const {
    if (!path) return false;
    size_t at = 0;
    while (at < paths.size() && paths[at].TryGet() != path) ++at;
    // A path not in the list has nothing before it.
    if (at == paths.size()) return true;
    // Only earlier paths count: with path 0 completed and path 1 open, path 1 passes and path 2
    // does not. A path that is itself completed can still pass.
    for (size_t i = 0; i < at; ++i) {
        const Path* before = paths[i].TryGet();
        if (before && !before->completed) return false;
    }
    return true;
}

void Shape::EnableTracingHand() {
    const int i = GetCurrentPathIndex();
    if (i < 0) return;
    auto* animator = gameObject().GetComponent<engine::Animator>();
    if (!animator) return;
    animator->SetTrigger(gameObject().name());
    animator->SetTrigger(HandName(*paths[static_cast<size_t>(i)]));
}

void Shape::DisableTracingHand() {
    const int i = GetCurrentPathIndex();
    if (i < 0) return;
    auto* animator = gameObject().GetComponent<engine::Animator>();
    if (!animator) return;
    // The flag cleared belongs to the path current at this moment, so call this before setting
    // completed; afterwards the name would be that of the next path.
    ClearAnimatorFlag(*animator, HandName(*paths[static_cast<size_t>(i)]));
}

std::string Shape::GetTitle() const {
    return contract::ShapeTitle(gameObject().name());
}

std::string Shape::HandName(const Path& path) const {
    return contract::HandParameter(gameObject().name(), path.gameObject().name());
}
