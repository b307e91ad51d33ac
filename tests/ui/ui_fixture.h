#pragma once
// A world (with the fixture's frame steps), an 800x600 screen and an overlay canvas
// (one UI unit per pixel), with helpers to add UI objects and tap the screen.
#include "engine/ui/ui.h"
#include "tests/kit/world_fixture.h"

namespace uitest {

struct Placement {
    engine::Vec2 anchorMin{0.5f, 0.5f};
    engine::Vec2 anchorMax{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec2 anchoredPosition{};
    engine::Vec2 sizeDelta{100, 100};
};

class UiFixture : public testkit::WorldFixture {
  protected:
    UiFixture() {
        world.SetScreenSize(800, 600);
        canvasObject = &world.CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<engine::Canvas>();
    }

    engine::GameObject& AddUi(const std::string& name, engine::GameObject* parent,
                              const Placement& p = {}) {
        engine::GameObject& o = world.CreateObject(name, parent ? parent : canvasObject);
        engine::RectData& r = o.rect();
        r.anchorMin = p.anchorMin;
        r.anchorMax = p.anchorMax;
        r.pivot = p.pivot;
        r.anchoredPosition = p.anchoredPosition;
        r.sizeDelta = p.sizeDelta;
        return o;
    }
    // A UI object with an Image, centred at the screen point, of the size.
    engine::GameObject& AddBox(const std::string& name, engine::Vec2 centre, engine::Vec2 size,
                               engine::GameObject* parent = nullptr) {
        engine::GameObject& o = AddUi(name, parent, {{0, 0}, {0, 0}, {0.5f, 0.5f}, centre, size});
        o.AddComponent<engine::Image>();
        return o;
    }
    void Tap(float x, float y) {
        PointerDown(x, y);
        Step();
        PointerUp(x, y);
        Step();
    }
    static engine::Rect WorldRect(const engine::GameObject& o) { return o.TryRect()->worldRect; }

    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
