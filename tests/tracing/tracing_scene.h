#pragma once
// A tracing screen built in code: a camera showing world x -4..4 and y -3..3
// on an 800 x 600 screen (100 pixels a unit, world origin at pixel 400, 300),
// the controller with its hand cursor, buttons, labels and sounds, a
// catalogue of shape templates, and pointer helpers in world units.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/recording_mixer.h"
#include "engine/physics2d.h"
#include "engine/ui/image.h"
#include "tests/kit/world_fixture.h"
#include "tracing/game_manager.h"
#include "tracing_base/shapes_manager.h"

namespace tracing_test {

// One stroke of a shape template.
struct Stroke {
    std::string name;  // Path-from-to
    FillMethod method = FillMethod::Radial;
    ShapeType type = ShapeType::Vertical;
    engine::Vec2 centre{};
    engine::Vec2 size{2, 2};  // rectangle size (linear fill)
    engine::Vec2 start{};     // start collider, in world units
    float startRadius = 0.2f;
    engine::Vec2 bodySize{0, 0};  // box collider tagged "Collider" at the centre; none when 0
    bool flip = false;
    int badges = 2;          // number badges under "Numbers"
    bool hasStart = true;    // child "Start" with its collider
    bool hasNumbers = true;  // child "Numbers"
    int arrows = 0;  // direction arrows (0.1 across) under "Arrows", switched off as generated
    bool fillClockwise = true;
    int fillOrigin = 0;
    engine::Color fillColor{0.5f, 0.5f, 0.5f, 1};
    float zRotation = 0;
};

// Radial around (-2, 0) from its bottom, linear from (1, 1) down to (1, -1),
// and a point whose start sits on the linear stroke's lower end.
std::vector<Stroke> ThreeStrokes();
// n point strokes side by side along y = 2.
std::vector<Stroke> PointStrokes(int n);

class TracingScene : public testkit::WorldFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A shape template named name, with an animator whose triggers are the
    // shape's name, each stroke's hand name and "Completed".
    engine::GameObject& BuildShapeTemplate(const std::string& name,
                                           const std::vector<Stroke>& strokes);
    // Registers a catalogue holding the templates (one frame runs).
    void RegisterCatalogue(const std::vector<engine::GameObject*>& templates);
    // The controller and everything it needs; its first frame has not run.
    GameManager& BuildController();

    // --- pointer in world units ---
    engine::Vec2 Screen(engine::Vec2 worldPoint) const;
    void PressAt(engine::Vec2 p) { world.input().PointerDown(Screen(p)); }
    void MoveTo(engine::Vec2 p) { world.input().PointerMove(Screen(p)); }
    void ReleaseAt(engine::Vec2 p) { world.input().PointerUp(Screen(p)); }

    // --- the live shape ---
    Shape& LiveShape() const;
    Path& PathAt(int index) const;
    engine::Image& FillOf(int index) const;
    engine::Animator& ShapeAnimator() const;
    engine::Collider2D& StartOf(int index) const;
    // One-shot clip names played since the mixer was last cleared, in order.
    std::vector<std::string> OneShots() const;

    std::shared_ptr<engine::RecordingMixer> mixer;
    GameManager* controller = nullptr;
    engine::GameObject* hand = nullptr;
    engine::GameObject* nextButton = nullptr;
    engine::GameObject* homeButton = nullptr;
    engine::GameObject* shapes = nullptr;
    Pencil* pencil = nullptr;
    std::shared_ptr<engine::AudioClip> correct, wrong, perf, great, goodWork, funTa, amay, work;
};

}  // namespace tracing_test
