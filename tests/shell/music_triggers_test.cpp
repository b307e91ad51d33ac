// The music switch and the small triggers through a small scene file.
#include <gtest/gtest.h>

#include "shell/music_switch.h"
#include "shell/small_triggers.h"
#include "tests/shell/shell_fixture.h"

namespace {

using shelltest::Clip;
using shelltest::SourceComponent;

// Two music switches steer one Music source, and a Sounds object holds the small triggers. The
// tests call the operations by name and read back the mute state, the shown objects and the
// mixer's events.
class MusicAndTriggers : public shelltest::ShellFixture {
  protected:
    MusicAndTriggers() {
        // The flag is static and outlives the world, so a test that paused the music would
        // otherwise hand that on to the next one.
        Sound_Control::SoundCon = Sound_Control::kMusicOn;
        std::string switches;
        // Both switches share Music but have their own On and Off objects. On starts hidden and
        // Off shown, the opposite of music playing, so the first frame must set them right.
        for (int i = 1; i <= 2; ++i)
            switches += R"({"name": "Switch)" + std::to_string(i) +
                        R"(", "components": [{"type": "Sound_Control",
                "fields": {"Music": {"object": "Music"}, "Sound_On": {"object": "On)" +
                        std::to_string(i) + R"("}, "Sound_Off": {"object": "Off)" +
                        std::to_string(i) + R"("}}}]},
                {"name": "On)" +
                        std::to_string(i) + R"(", "active": false}, {"name": "Off)" +
                        std::to_string(i) + R"("},)";
        // Animation_Sound gets two clips but a source only for the second, which leaves
        // StratSound1 with nothing to play on.
        Load(R"({"objects": [)" + switches + R"({"name": "Music", "components": [)" +
             SourceComponent() + R"(]},
            {"name": "Src1", "components": [)" +
             SourceComponent() + R"(]},
            {"name": "Src2", "components": [)" +
             SourceComponent() + R"(]},
            {"name": "Sounds", "components": [{"type": "Animation_Sound", "fields": {
                "SourceSound2": {"object": "Src2"}, "Sound1": )" +
             Clip("s1") + R"(, "Sound2": )" + Clip("s2") + R"(}},
              {"type": "PlaySound", "fields": {"AudioS": {"object": "Src1"}, "BallonPop": )" +
             Clip("pop") + R"(}},
              {"type": "Hide_Box", "fields": {"Button_Box": {"object": "Box"}}}]},
            {"name": "Box"}]})");
    }
    bool Muted() { return Find("Music").GetComponent<engine::AudioSource>()->mute(); }
};

TEST_F(MusicAndTriggers, TheMusicFlagIsSharedByEverySwitchAndAppliedOnTheNextFrame) {
    Step();
    EXPECT_FALSE(Muted());
    EXPECT_TRUE(Active("On1") && Active("On2"));
    EXPECT_FALSE(Active("Off1") || Active("Off2"));
    // The call comes from one switch and the one that undoes it from the other, so neither may
    // keep a state of its own.
    Script<Sound_Control>("Switch1").CallOperation("MusicPause");
    EXPECT_FALSE(Muted()) << "only the flag changes at once";
    Step();
    EXPECT_TRUE(Muted());
    EXPECT_TRUE(Active("Off1") && Active("Off2"));
    EXPECT_FALSE(Active("On1") || Active("On2"));
    Script<Sound_Control>("Switch2").CallOperation("MusicPlay");
    Step();
    EXPECT_FALSE(Muted());
    EXPECT_TRUE(Active("On1") && Active("On2"));
}

TEST_F(MusicAndTriggers, RestartingSoundsStopTheirSourceAndOneShotsLayer) {
    auto& sounds = Script<Animation_Sound>("Sounds");
    sounds.CallOperation("StratSound1");  // no source: nothing, though the clip is set
    sounds.CallOperation("StratSound2");
    Step();
    // The clip is still on its source when it is started again. The source is stopped and the clip
    // played anew, which gives two plays and one stop.
    sounds.CallOperation("StratSound2");
    Step();
    EXPECT_EQ(Sounds("Src2"), (std::vector<std::string>{"s2", "s2"}));
    EXPECT_EQ(mixer->EventsOf(engine::AudioEventKind::Stop, "Src2").size(), 1u);
    // Src1 belongs to PlaySound, so the call without a source must not have landed there either.
    EXPECT_TRUE(Sounds("Src1").empty());
    EXPECT_EQ(ErrorCount(), 0);

    // Two calls without a frame between them must overlap: both plays are recorded and Src1 is
    // never stopped, unlike the restart above.
    Script<PlaySound>("Sounds").CallOperation("StarBallonPop");
    Script<PlaySound>("Sounds").CallOperation("StarBallonPop");
    EXPECT_EQ(Sounds("Src1"), (std::vector<std::string>{"pop", "pop"}));
    EXPECT_TRUE(mixer->EventsOf(engine::AudioEventKind::Stop, "Src1").empty());
}

TEST_F(MusicAndTriggers, HideBoxHidesItsObjectAgainOnTheNextFrame) {
    Step();
    EXPECT_FALSE(Active("Box"));
    // Shown again by hand, to tell hiding on every frame from hiding once at the start.
    Find("Box").SetActive(true);
    Step();
    EXPECT_FALSE(Active("Box"));
}

}  // namespace
