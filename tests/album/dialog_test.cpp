// The confirmation dialog: what Show and Hide tell its two animators, in order.
#include <gtest/gtest.h>

#include "album/dialog.h"
#include "tests/album/album_fixture.h"

namespace {

using albumtest::AlbumFixture;
using albumtest::Calls;
using engine::ParameterType;
using Strings = std::vector<std::string>;

class DialogTest : public AlbumFixture {
  protected:
    // The dialog and the dimming area, each with an animator declaring the
    // parameters the tested operation uses with the types it uses them as.
    Dialog& MakeDialog(const albumtest::Parameters& own, const albumtest::Parameters& area) {
        // The area is made before the step below, so the dialog's first frame can find it.
        engine::GameObject& white = world.CreateObject("WhiteArea");
        areaAnimator = &Animated(white, area);
        engine::GameObject& o = world.CreateObject("ResetConfirmDialog");
        dialogAnimator = &Animated(o, own);
        Dialog& dialog = o.AddComponent<Dialog>();
        Step();  // the first frame looks the animators up
        return dialog;
    }
    engine::Animator* areaAnimator = nullptr;
    engine::Animator* dialogAnimator = nullptr;
};

TEST_F(DialogTest, ShowDimsTheAreaThenClearsOffAndTriggersOn) {
    // Show uses Off as a bool and On as a trigger, while Hide uses them the other way round, so
    // each test declares only the set for its own operation.
    Dialog& dialog = MakeDialog({{"Off", ParameterType::Bool}, {"On", ParameterType::Trigger}},
                                {{"Running", ParameterType::Trigger}});
    EXPECT_FALSE(dialog.visible);
    dialog.Show();
    EXPECT_TRUE(dialog.visible);
    // Each animator keeps its own history, so the order is checked within each, not between the
    // two.
    EXPECT_EQ(Calls(*areaAnimator), (Strings{"SetTrigger Running"}));
    EXPECT_EQ(Calls(*dialogAnimator), (Strings{"SetBool Off false", "SetTrigger On"}));
}

TEST_F(DialogTest, HideUndimsTheAreaThenClearsOnAndTriggersOff) {
    Dialog& dialog = MakeDialog({{"On", ParameterType::Bool}, {"Off", ParameterType::Trigger}},
                                {{"Running", ParameterType::Bool}});
    // Set by hand, because calling Show would use On and Off with types this controller does not
    // declare.
    dialog.visible = true;
    dialog.Hide();
    dialog.Hide();  // a hidden dialog repeats the same changes
    EXPECT_FALSE(dialog.visible);
    EXPECT_EQ(Calls(*areaAnimator), (Strings{"SetBool Running false", "SetBool Running false"}));
    EXPECT_EQ(Calls(*dialogAnimator), (Strings{"SetBool On false", "SetTrigger Off",
                                               "SetBool On false", "SetTrigger Off"}));
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(DialogTest, FirstFrameFillsOnlyEmptyAnimators) {
    engine::GameObject& white = world.CreateObject("WhiteArea");
    // The controllers in this test have no parameters; only which animator each dialog ends up
    // with matters.
    engine::Animator& area = Animated(white, {});
    engine::GameObject& elsewhere = world.CreateObject("Elsewhere");
    engine::Animator& chosen = Animated(elsewhere, {});

    engine::GameObject& a = world.CreateObject("DialogA");
    engine::Animator& ownA = Animated(a, {});
    Dialog& lookedUp = a.AddComponent<Dialog>();
    engine::GameObject& b = world.CreateObject("DialogB");
    // This object has an animator of its own that a lookup could find. If preset still holds
    // chosen after the step, a filled reference was left alone.
    Animated(b, {});
    Dialog& preset = b.AddComponent<Dialog>();
    // Must be set before the step, since the first frame does the lookup.
    preset.animator = &chosen;
    preset.whiteAreaAnimator = &chosen;
    Step();

    EXPECT_EQ(lookedUp.animator.TryGet(), &ownA);
    EXPECT_EQ(lookedUp.whiteAreaAnimator.TryGet(), &area);
    EXPECT_EQ(preset.animator.TryGet(), &chosen);
    EXPECT_EQ(preset.whiteAreaAnimator.TryGet(), &chosen);
}

}  // namespace
