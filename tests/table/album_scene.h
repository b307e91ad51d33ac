#pragma once
// An album scene built in code: a camera, a canvas holding the slider (its
// content is the groups' parent), the pointer row, the stars label, the
// loading indicator and the highlight; the tile, group and pointer templates;
// two-stroke shape templates; a catalogue; the screen events; and a scene
// manager whose build list holds small "Album" and "Game" scene files.
#include <memory>
#include <string>
#include <vector>

#include "album/scroll_slider.h"
#include "album/shapes_table.h"
#include "album/ui_events.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui.h"
#include "tests/kit/world_fixture.h"
#include "tracing_base/shapes_manager.h"

namespace tabletest {

// Stored progress of one shape; a field left at kAbsent writes no key.
constexpr int kAbsent = -100;

class AlbumScene : public testkit::WorldFixture {
  protected:
    AlbumScene();
    ~AlbumScene() override;

    // A traceable shape template: Shape script and animator on the root,
    // "TracingHand" (with an animator), "Collider" and "Paths" holding
    // Path-0-1, Path-1-2, ... (strokes of them), each with "Start", a child
    // tagged "Fill" with an image (empty, grey) and "Numbers" holding two
    // badges tagged "Number" with animators.
    engine::GameObject& ShapeTemplate(const std::string& name, int strokes = 2);
    // Registers a catalogue of count entries, all showing one two-stroke
    // template; the entries in newPages begin album pages of their own.
    void RegisterCatalogue(int count, int strokes = 2, const std::vector<int>& newPages = {});
    // The album scene around a ShapesTable whose first frame has not run.
    ShapesTable& BuildAlbum();
    // Runs the table's first frame and its build frame.
    void RunBuild() { Step(2); }

    // --- stored progress ---
    void SetStars(int id, int stars);
    void SetLock(int id, int lock);
    // Shapes 0 .. n-1 completed as the tracing screen stores it: stars, and
    // the next shape's lock key written as unlocked.
    void CompleteFirst(int n, int stars = 3);

    // --- the built table ---
    engine::GameObject& Tile(int id);
    engine::GameObject& Thumbnail(int id);
    engine::GameObject& PathOf(int id, const std::string& pathName);
    engine::Image& StarImage(int id, int star);
    std::vector<std::string> ChildNames(const engine::GameObject& parent) const;

    engine::Prefs& prefs() { return world.prefs(); }

    std::shared_ptr<engine::Sprite> starOn, starOff, lit, unlit;
    engine::Color templateFill{0.5f, 0.5f, 0.5f, 1};

    engine::GameObject* canvas = nullptr;
    engine::GameObject* sliderObject = nullptr;
    engine::GameObject* groups = nullptr;
    engine::GameObject* pointers = nullptr;
    engine::GameObject* label = nullptr;
    engine::GameObject* loading = nullptr;
    engine::GameObject* bright = nullptr;
    engine::GameObject* tileTemplate = nullptr;
    engine::GameObject* groupTemplate = nullptr;
    engine::GameObject* pointerTemplate = nullptr;
    engine::GameObject* shapeTemplate = nullptr;
    ScrollSlider* slider = nullptr;
    UIEvents* events = nullptr;
    ShapesTable* table = nullptr;

    std::string assetRoot;
    std::unique_ptr<engine::SceneManager> scenes;
};

}  // namespace tabletest
