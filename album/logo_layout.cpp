/*
 * Compares the current screen key with the last one laid out on each frame, and rescales the named
 * parts only when the two differ. One factor k, measured from the canvas width less a margin on
 * both sides, drives every part, and a part that is not found is skipped.
 */
#include "album/logo_layout.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_layout.h"
#include "engine/world.h"

namespace {
constexpr float kDesignWidth = 900;  // the widest row: title and subtitle
constexpr float kLogoMargin = 20;
constexpr engine::Vec2 kPencilAt{425, 40};
}  // namespace

void LogoLayout::Reflect(engine::TypeBuilder<LogoLayout>& t) {
    t.Operation("Arrange", &LogoLayout::Arrange);
}

void LogoLayout::OnFrame() {
    if (screen::KeyOf(world()) != laidOutFor_) Arrange();
}

void LogoLayout::Arrange() {
    // Stored before the canvas check, so an object without a canvas is tried once per screen
    // change, not on every frame.
    laidOutFor_ = screen::KeyOf(world());
    const auto* canvas = gameObject().GetComponent<engine::Canvas>();
    if (!canvas) return;
    const screen::CanvasSpace space = screen::Measure(*canvas, world());
    const float k = screen::FitScale({kDesignWidth, 1}, {space.width - 2 * kLogoMargin, 1});
    // The title bobs by its own scale, so its frame takes the fit.
    for (const char* name : {"TitleFrame", "Subtitle", "Blocks"})
        if (engine::GameObject* part = gameObject().FindChild(name)) part->SetLocalScale({k, k, 1});
    if (engine::GameObject* pencil = gameObject().FindChild("Pencil")) {
        pencil->SetLocalScale({k, k, 1});
        // Only x follows the scale: at k = 0.5 the pencil sits at x 212.5 while y stays 40.
        engine::SetAnchoredPosition(*pencil, {kPencilAt.x * k, kPencilAt.y});
    }
}
