// The sound routing between a source and the mixer: categories by asset
// folder, category switches that silence only their own clips, the clip a
// voice line is swapped for, and the notice of a voice line starting.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/sound_routing.h"
#include "engine/frame_steps.h"
#include "engine/log.h"
#include "engine/world.h"

namespace {
using engine::SoundCategory;

// 4000 frames at 8000 Hz make half a second, which the timing test counts on. The category is
// looked up from databasePath, so the path is set there as well as in the clip's name.
std::shared_ptr<engine::AudioClip> ClipAt(const std::string& path) {
    auto clip = engine::MakeConstant(1000, 4000, 8000, path);
    clip->databasePath = path;
    return clip;
}

// The mixer, the routing and the category switches belong to the engine, not to the test, so the
// constructor installs them and the destructor puts them back. The recorder stands in for a real
// mixer and keeps the start events that the tests read.
class SoundRoutingTest : public ::testing::Test {
  protected:
    SoundRoutingTest() {
        engine::Log::Clear();
        engine::SetMixer(recorder);
        engine::InstallFrameSteps(world);
        // Entries match as plain prefixes of the path: "effects/music" has no closing slash, so it
        // also takes in effects/music_loop.wav.
        routing.folders = {{"voices/", SoundCategory::Voice},
                           {"effects/music", SoundCategory::Music},
                           {"effects/", SoundCategory::Effect}};
        engine::SetSoundRouting(routing);
        source = &world.CreateObject("Speaker").AddComponent<engine::AudioSource>();
        // Leaves only the plays a test asks for in the recorder, even when the world steps.
        source->SetPlayOnAwake(false);
    }
    ~SoundRoutingTest() override {
        // Drops the callbacks first: one of them refers to a local of a test body that has already
        // finished.
        engine::SetSoundRouting({});
        // A test may end with a category still off, as the silenced voice test does, and that
        // would mute later tests.
        for (SoundCategory c : kAll) engine::SetCategoryOn(c, true);
        engine::SetMixer(nullptr);
    }
    // The loudness each of a voice, an effect and a music clip starts at.
    std::vector<float> PlayOneOfEach() {
        // Forgets earlier plays, so the result holds just the three started here.
        recorder->Clear();
        for (const char* path :
             {"voices/letter_A.wav", "effects/pop.wav", "effects/music_loop.wav"})
            source->PlayOneShot(ClipAt(path));
        std::vector<float> volumes;
        for (const engine::AudioEvent& e : recorder->Plays()) volumes.push_back(e.volume);
        return volumes;
    }

    // In the same order as the paths in PlayOneOfEach, so the category at index i governs the
    // volume at index i.
    static constexpr SoundCategory kAll[] = {SoundCategory::Voice, SoundCategory::Effect,
                                             SoundCategory::Music};
    std::shared_ptr<engine::RecordingMixer> recorder = std::make_shared<engine::RecordingMixer>();
    engine::World world;
    engine::SoundRouting routing;
    engine::AudioSource* source = nullptr;
};

// effects/music_loop.wav matches both "effects/" and the longer "effects/music", and the longer
// one decides. A path that no folder matches, even an empty one, counts as an effect.
TEST_F(SoundRoutingTest, TheLongestMatchingFolderNamesTheCategory) {
    const std::pair<const char*, SoundCategory> cases[] = {
        {"voices/letter_A.wav", SoundCategory::Voice},
        {"voices/fr/lessons/days/monday_word.wav", SoundCategory::Voice},
        {"effects/music_loop.wav", SoundCategory::Music},
        {"effects/pop.wav", SoundCategory::Effect},
        {"sounds/elsewhere.wav", SoundCategory::Effect},
        {"", SoundCategory::Effect},
        // A folder's name inside another path is no match.
        {"old/voices/letter_A.wav", SoundCategory::Effect}};
    for (const auto& [path, category] : cases)
        EXPECT_EQ(engine::CategoryOfPath(path), category) << path;
}

TEST_F(SoundRoutingTest, EachSwitchSilencesOnlyItsOwnCategory) {
    EXPECT_EQ(PlayOneOfEach(), (std::vector<float>{1, 1, 1}));
    for (size_t off = 0; off < 3; ++off) {
        engine::SetCategoryOn(kAll[off], false);
        std::vector<float> expected{1, 1, 1};
        // A silenced clip is still started, at volume 0, so the list keeps three entries.
        expected[off] = 0;
        EXPECT_EQ(PlayOneOfEach(), expected) << engine::SoundCategoryName(kAll[off]) << " off";
        engine::SetCategoryOn(kAll[off], true);
    }
}

// The clip lasts 0.5 seconds: after 0.25 it must still be playing, and after 0.55 it must be over.
// Skipping the start of a silenced voice would end the wait of such scripts at once.
TEST_F(SoundRoutingTest, ASilencedVoiceStillRunsItsLength) {
    engine::SetCategoryOn(SoundCategory::Voice, false);
    source->SetClip(ClipAt("voices/letter_A.wav"));
    source->Play();
    world.Step(0.25f);
    EXPECT_TRUE(source->isPlaying()) << "scripts that wait for the voice still wait";
    ASSERT_EQ(recorder->Plays().size(), 1u);
    EXPECT_EQ(recorder->Plays()[0].volume, 0);
    world.Step(0.3f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SoundRoutingTest, OnlyVoiceLinesAreSwappedAndAnnounced) {
    std::vector<std::string> announced;
    routing.localizeVoice = [](const std::shared_ptr<engine::AudioClip>& asked) {
        // Cuts the seven characters of "voices/", so voices/letter_A.wav becomes
        // voices/fr/letter_A.wav.
        return ClipAt("voices/fr/" + asked->databasePath.substr(7));
    };
    routing.onVoiceLine = [&](engine::AudioSource&, const engine::AudioClip& asked,
                              const engine::AudioClip& played) {
        announced.push_back(asked.databasePath + " as " + played.databasePath);
    };
    // Installed again because the constructor did so before these callbacks were set.
    engine::SetSoundRouting(routing);
    PlayOneOfEach();
    const auto plays = recorder->Plays();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].clipPath, "voices/fr/letter_A.wav");
    EXPECT_EQ(plays[1].clipPath, "effects/pop.wav");
    EXPECT_EQ(plays[2].clipPath, "effects/music_loop.wav");
    // One notice for three plays, carrying both the clip asked for and the one that sounds.
    EXPECT_EQ(announced,
              (std::vector<std::string>{"voices/letter_A.wav as voices/fr/letter_A.wav"}));
}

// Both callbacks throw, and neither may keep the voice line from sounding: the lookup falls back
// to the original clip, the notice is given up, and each error leaves one log line.
TEST_F(SoundRoutingTest, AFailingLookupPlaysTheClipAskedFor) {
    routing.localizeVoice =
        [](const std::shared_ptr<engine::AudioClip>&) -> std::shared_ptr<engine::AudioClip> {
        throw std::runtime_error("table broken");
    };
    routing.onVoiceLine = [](engine::AudioSource&, const engine::AudioClip&,
                             const engine::AudioClip&) { throw std::runtime_error("no captions"); };
    engine::SetSoundRouting(routing);
    source->PlayOneShot(ClipAt("voices/letter_A.wav"));
    ASSERT_EQ(recorder->Plays().size(), 1u);
    EXPECT_EQ(recorder->Plays()[0].clipPath, "voices/letter_A.wav");
    EXPECT_EQ(engine::Log::Count("table broken"), 1);
    EXPECT_EQ(engine::Log::Count("no captions"), 1);
}

// The lookup succeeds here and returns a real clip object, but one without samples. Checking for
// null alone would accept it and the line would be lost, so the original has to play.
TEST_F(SoundRoutingTest, AnUnplayableStandInIsNotUsed) {
    routing.localizeVoice = [](const std::shared_ptr<engine::AudioClip>&) {
        auto empty = engine::MakeClip("empty", 8000, 1, {});
        empty->databasePath = "voices/fr/letter_A.wav";
        return empty;
    };
    engine::SetSoundRouting(routing);
    source->PlayOneShot(ClipAt("voices/letter_A.wav"));
    ASSERT_EQ(recorder->Plays().size(), 1u);
    EXPECT_EQ(recorder->Plays()[0].clipPath, "voices/letter_A.wav");
}

}  // namespace
