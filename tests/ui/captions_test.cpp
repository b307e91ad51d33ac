// The caption strip: a voice line's words on screen from its start until it
// has played or its source stopped, a fixed height in millimetres, never in
// the way of the child's taps.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/ui/captions.h"
#include "tests/ui/ui_fixture.h"

namespace {

using engine::Captions;

class CaptionsTest : public uitest::UiFixture {
  protected:
    CaptionsTest() {
        engine::SetMixer(std::make_shared<engine::RecordingMixer>());
        source = &world.CreateObject("Voice").AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        Step();
    }
    ~CaptionsTest() override { engine::SetMixer(nullptr); }
    // Plays a clip of the given length and shows its words, as the app's routing does.
    void Say(const std::string& words, float seconds) {
        auto clip = engine::MakeConstant(1, static_cast<size_t>(seconds * 8000), 8000, words);
        source->PlayOneShot(clip);
        Captions::Get(world).Show(*source, words, clip->Length());
    }
    std::string Shown() {
        Captions* c = Captions::Find(world);
        return c ? c->ShownText() : "";
    }

    engine::AudioSource* source = nullptr;
};

TEST_F(CaptionsTest, ALineShowsWhileItsVoicePlaysAndGoesWhenItEnds) {
    EXPECT_EQ(Captions::Find(world), nullptr) << "no strip before the first line";
    Say("Apple", 0.5f);
    EXPECT_EQ(Shown(), "Apple");
    StepUntil(world.time().time + 0.4);
    EXPECT_EQ(Shown(), "Apple");
    StepUntil(world.time().time + 0.2);
    EXPECT_EQ(Shown(), "");
}

TEST_F(CaptionsTest, AStoppedVoiceTakesItsLineWithIt) {
    Say("Banana", 2);
    Step();
    source->Stop();
    Step();
    EXPECT_EQ(Shown(), "");
}

TEST_F(CaptionsTest, ANewLineReplacesTheOneShowing) {
    Say("Cat", 1);
    Step();
    Say("Dog", 0.25f);
    EXPECT_EQ(Shown(), "Dog");
    // The strip follows the line on screen: it goes with the short one.
    StepUntil(world.time().time + 0.3);
    EXPECT_EQ(Shown(), "");
}

TEST_F(CaptionsTest, LettersKeepTheirHeightInMillimetresOnAnyScreen) {
    for (float dpi : {160.0f, 320.0f, 480.0f}) {
        world.SetScreenDpi(dpi);
        Say("Egg", 1);
        Step();
        const engine::GameObject* text =
            world.FindPath(std::string(Captions::kRootName) + "/" + Captions::kBandName + "/" +
                           Captions::kTextName);
        ASSERT_NE(text, nullptr);
        // The strip's canvas draws one unit per screen pixel.
        const float pixels = static_cast<float>(text->GetComponent<engine::Text>()->fontSize);
        const float capitalMm = pixels * 0.73f / world.PixelsPerMillimetre();
        EXPECT_NEAR(capitalMm, Captions::kLetterHeightMm, 0.1f) << dpi << " dpi";
        EXPECT_GE(Captions::kLetterHeightMm, 5.0f);
    }
}

TEST_F(CaptionsTest, TapsGoThroughTheStripToTheScene) {
    int clicks = 0;
    engine::GameObject& b = AddBox("Below", {400, 40}, {800, 80});
    b.AddComponent<engine::Button>().AddListener([&clicks] { ++clicks; });
    Say("Fish", 2);
    Step();
    Tap(400, 40);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Shown(), "Fish");
}

}  // namespace
