// What is switched off draws nothing; the same switches left on do draw.
#include "tests/render/render_fixture.h"

namespace rendertest {
namespace {

// Each way of hiding part of a UI tree is tried on the same small scene: a red image on an item
// inside a panel inside a canvas, with a green text label as the item's child. For each row of the
// table the scene is built anew, rendered with everything on, changed through the pointers Build
// returned, and rendered again, when no pixel may differ from black.
struct Scene {
    engine::GameObject* canvas;
    engine::GameObject* panel;
    engine::GameObject* item;
    engine::Image* image;
    engine::Text* text;
};

struct HideCase {
    const char* name;
    void (*hide)(Scene&);
};

const HideCase kHideCases[] = {
    {"object inactive", [](Scene& s) { s.item->SetActive(false); }},
    {"parent inactive", [](Scene& s) { s.panel->SetActive(false); }},
    {"canvas object inactive", [](Scene& s) { s.canvas->SetActive(false); }},
    {"canvas disabled",
     [](Scene& s) { s.canvas->GetComponent<engine::Canvas>()->enabled = false; }},
    {"image and text disabled",
     [](Scene& s) {
         s.image->enabled = false;
         // The text sits on a child object and has a switch of its own, so both are turned off.
         s.text->enabled = false;
     }},
    {"image and text transparent",
     [](Scene& s) {
         s.image->color.a = 0;
         s.text->color.a = 0;
     }},
};

class VisibilityTest : public RenderFixture {
  protected:
    Scene Build() {
        Scene s;
        s.canvas = &MakeCanvas();
        s.panel = &AddFull(*s.canvas, "Panel");
        s.item = &AddFull(*s.panel, "Item");
        s.image = &AddImage(*s.item, {1, 0, 0, 1});
        engine::GameObject& label = AddFull(*s.item, "Label");
        s.text = &label.AddComponent<engine::Text>();
        s.text->text = "Hi";
        s.text->fontSize = 40;
        s.text->color = {0, 1, 0, 1};
        return s;
    }
};

TEST_F(VisibilityTest, HiddenThingsDrawNothing) {
    for (const HideCase& c : kHideCases) {
        SCOPED_TRACE(c.name);
        world.FlushEndOfFrame();
        // The last row's objects go first; otherwise their colours could satisfy or spoil this
        // row's counts.
        for (engine::GameObject* root : world.Roots()) world.Destroy(*root);
        world.FlushEndOfFrame();
        Scene s = Build();
        Frame shown = Render(120, 80);
        // Without this check a scene that never draws would pass the black test below.
        EXPECT_GT(shown.Count([](int, int, Rgba px) { return px == kRed; }), 0);
        EXPECT_GT(shown.Count([](int, int, Rgba px) { return px == kGreen; }), 0);
        c.hide(s);
        Frame hidden = Render(120, 80);
        EXPECT_EQ(hidden.Count([](int, int, Rgba px) { return px != kBlack; }), 0);
    }
}

}  // namespace
}  // namespace rendertest
