// AudioSource as scripts use it, seen through the recording mixer: what played
// on which object, when in engine time, and when it stopped.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/frame_steps.h"
#include "engine/log.h"
#include "engine/world.h"

namespace {
using engine::AudioEventKind;
using engine::AudioSource;

// Drives an AudioSource through frame steps and reads back the events a RecordingMixer kept. The
// fixture installs the recorder as the global mixer, and MakeSource puts a source with the
// half-second clip on Canvas/Button. Time moves only through Step, so a test plays, steps and
// compares event times with the frames taken. isPlaying follows the main clip, while HasVoices
// also counts one-shots and paused sounds. Starts, pauses, resumes, stops and volume changes are
// recorded; a sound that reaches its own end leaves no stop event.
class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSourceTest() {
        // Some tests count log messages, so those of earlier tests must go first.
        engine::Log::Clear();
        engine::SetMixer(recorder);
        engine::InstallFrameSteps(world);
        // Half a second at a rate that keeps every time exact in binary.
        clip = engine::MakeConstant(1000, 4000, 8000, "half");
        // 2000 samples at 8000 a second last 0.25 s, two frames.
        beep = engine::MakeConstant(2000, 2000, 8000, "beep");
    }
    // Takes the recorder out of the global mixer before the members, the world among them, are
    // destroyed.
    ~AudioSourceTest() override { engine::SetMixer(nullptr); }

    // A source on Canvas/Button, not playing on awake unless asked.
    AudioSource& MakeSource(bool playOnAwake = false) {
        auto& canvas = world.CreateObject("Canvas");
        auto& button = world.CreateObject("Button", &canvas);
        auto& s = button.AddComponent<AudioSource>();
        s.SetClip(clip);
        s.SetPlayOnAwake(playOnAwake);
        return s;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
    double Now() const { return world.time().time; }
    std::vector<engine::AudioEvent> Events(AudioEventKind kind) const {
        return recorder->EventsOf(kind);
    }

    std::shared_ptr<engine::RecordingMixer> recorder = std::make_shared<engine::RecordingMixer>();
    engine::World world;
    std::shared_ptr<engine::AudioClip> clip, beep;
    // One eighth is exact in binary, so sums of frames are exact and times can be compared as
    // doubles. Four frames make up the half-second clip.
    const float dt = 0.125f;
};

TEST_F(AudioSourceTest, PlayRecordsSourcePathTimeAndSettings) {
    AudioSource& s = MakeSource();
    s.SetVolume(0.75f);
    Step(2);
    s.Play();
    auto plays = recorder->Plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].path, "Canvas/Button");
    EXPECT_EQ(plays[0].clip, "half");
    EXPECT_DOUBLE_EQ(plays[0].time, 0.25);
    EXPECT_DOUBLE_EQ(plays[0].clipLength, 0.5);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.75f);
    EXPECT_FALSE(plays[0].oneShot);
    EXPECT_FALSE(plays[0].muted);
    EXPECT_TRUE(s.isPlaying());
}

struct EndCase {
    const char* name;
    bool loop;
};

class AudioSourceEnds : public AudioSourceTest, public ::testing::WithParamInterface<EndCase> {};

// Three frames after the start the clip is 0.375 in; five frames after it would be 0.625 in. By
// then the single play is over, and the looped one has wrapped round to 0.625 - 0.5 = 0.125.
TEST_P(AudioSourceEnds, IsPlayingEndsAfterClipLengthUnlessLooped) {
    AudioSource& s = MakeSource();
    s.SetLoop(GetParam().loop);
    Step();
    s.Play();  // at 0.125; the clip lasts 0.5
    Step(3);   // 0.5
    EXPECT_TRUE(s.isPlaying());
    EXPECT_DOUBLE_EQ(s.time(), 0.375);
    Step(2);  // 0.75
    EXPECT_EQ(s.isPlaying(), GetParam().loop);
    if (GetParam().loop) {
        EXPECT_DOUBLE_EQ(s.time(), 0.125);
    }
    Step(16);  // 2.75
    EXPECT_EQ(s.isPlaying(), GetParam().loop);
    // Wrapping round is not a new start: the looped source still has its one play after several
    // rounds.
    EXPECT_EQ(recorder->Plays().size(), 1u);
    EXPECT_EQ(recorder->Plays()[0].loop, GetParam().loop);
    EXPECT_TRUE(Events(AudioEventKind::Stop).empty()) << "ending by itself is not a stop";
}

INSTANTIATE_TEST_SUITE_P(Loop, AudioSourceEnds,
                         ::testing::Values(EndCase{"Once", false}, EndCase{"Looped", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pause takes 1 s of engine time, which must not count towards the clip. It stops at 0.25,
// goes on from 0.25, and ends once three more frames take it past 0.5.
TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
    AudioSource& s = MakeSource();
    s.Play();  // at 0
    Step(2);   // 0.25 in
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    // A paused voice is still held, which is what lets UnPause go on with it.
    EXPECT_TRUE(s.HasVoices());
    Step(8);  // 1.25: long past the clip's length, but paused
    EXPECT_FALSE(s.isPlaying());
    EXPECT_DOUBLE_EQ(s.time(), 0.25);
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    Step(1);  // 0.375 in
    EXPECT_TRUE(s.isPlaying());
    Step(2);  // 0.625 in
    EXPECT_FALSE(s.isPlaying());

    auto pauses = Events(AudioEventKind::Pause);
    auto resumes = Events(AudioEventKind::Resume);
    ASSERT_EQ(pauses.size(), 1u);
    ASSERT_EQ(resumes.size(), 1u);
    EXPECT_DOUBLE_EQ(pauses[0].time, 0.25);
    EXPECT_DOUBLE_EQ(resumes[0].time, 1.25);
    EXPECT_EQ(pauses[0].path, "Canvas/Button");
}

// Covers each state where a call has nothing to act on: before the first play, while playing
// unpaused, and after the clip ended by itself at 0.5, five frames being 0.625.
TEST_F(AudioSourceTest, PauseAndUnPauseWithNothingToDoAreNotSent) {
    AudioSource& s = MakeSource();
    s.Pause();
    s.UnPause();
    s.Play();
    s.UnPause();  // not paused
    Step(5);      // ended
    s.Pause();
    s.Stop();
    EXPECT_EQ(recorder->Events().size(), 1u) << "only the start";
}

// A one-shot's scale multiplies the source's volume: 0.5 * 0.5 gives 0.25, and with no scale given
// it plays at the source's 0.5. The clip's own voice goes on beneath them.
TEST_F(AudioSourceTest, OneShotPlaysOverTheClipAtScaledVolume) {
    AudioSource& s = MakeSource();
    s.SetVolume(0.5f);
    s.Play();
    Step();
    s.PlayOneShot(beep, 0.5f);
    s.PlayOneShot(beep);  // two one-shots overlap
    EXPECT_TRUE(s.isPlaying());
    auto plays = recorder->Plays("Canvas/Button");
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_FALSE(plays[0].oneShot);
    EXPECT_TRUE(plays[1].oneShot);
    EXPECT_EQ(plays[1].clip, "beep");
    EXPECT_DOUBLE_EQ(plays[1].time, 0.125);
    EXPECT_FLOAT_EQ(plays[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(plays[2].volume, 0.5f);
    EXPECT_FALSE(plays[1].loop);
}

TEST_F(AudioSourceTest, OneShotNeverLoopsAndDoesNotCountAsPlaying) {
    AudioSource& s = MakeSource();
    s.SetLoop(true);
    s.PlayOneShot(beep);  // 0.25 s
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.HasVoices());
    // The source is set to loop, yet the one-shot is recorded without it; a looping one-shot would
    // hold its voice for good.
    EXPECT_FALSE(recorder->Plays()[0].loop);
    Step(1);
    EXPECT_TRUE(s.HasVoices());
    // The voice is gone in the very frame that reaches its length, not one later.
    Step(1);  // 0.25: its length
    EXPECT_FALSE(s.HasVoices());
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheStart) {
    AudioSource& s = MakeSource();
    s.Play();
    Step(3);  // 0.375 in
    s.Play();
    EXPECT_DOUBLE_EQ(s.time(), 0.0);
    // Without the restart this would be 0.75 in, past the end; with it the clip is 0.375 in.
    Step(3);  // would have ended without the restart
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(recorder->Plays().size(), 2u);
}

TEST_F(AudioSourceTest, PlayWhilePausedRestartsUnpausedAndOneShotsStayPaused) {
    AudioSource& s = MakeSource();
    s.Play();
    s.PlayOneShot(beep);
    Step();
    s.Pause();
    // Play replaces only the clip's voice. The one-shot, 0.125 in, stays paused until UnPause.
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    // One second: the restarted clip runs out, while the paused one-shot does not age.
    Step(8);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.HasVoices()) << "the paused one-shot waits";
    s.UnPause();  // the one-shot had 0.125 of its 0.25 left
    // Only the one-shot was still paused, so it alone is resumed, and one frame uses up what it
    // had left.
    ASSERT_EQ(Events(AudioEventKind::Resume).size(), 1u);
    EXPECT_TRUE(s.HasVoices());
    Step(1);
    EXPECT_FALSE(s.HasVoices());
}

TEST_F(AudioSourceTest, StopEndsClipAndOneShotsAtOnce) {
    AudioSource& s = MakeSource();
    s.Play();
    s.PlayOneShot(beep);
    Step();
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FALSE(s.HasVoices());
    EXPECT_DOUBLE_EQ(s.time(), 0.0);
    auto stops = Events(AudioEventKind::Stop);
    // Two voices end, but the source sends a single stop for both. A second Stop finds nothing
    // playing and sends none.
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_DOUBLE_EQ(stops[0].time, 0.125);
    EXPECT_EQ(stops[0].path, "Canvas/Button");
    s.Stop();
    EXPECT_EQ(Events(AudioEventKind::Stop).size(), 1u);
}

TEST_F(AudioSourceTest, VolumeAndMuteApplyToPlayingVoicesAndLaterPlays) {
    AudioSource& s = MakeSource();
    // With no voice playing, settings are only stored; the next Play carries them in its start
    // event.
    s.SetMute(true);
    s.SetVolume(0.5f);
    EXPECT_TRUE(recorder->Events().empty()) << "nothing plays, nothing to tell";
    s.Play();
    EXPECT_TRUE(recorder->Plays()[0].muted);
    EXPECT_FLOAT_EQ(recorder->Plays()[0].volume, 0.5f);
    EXPECT_TRUE(s.isPlaying()) << "muted still plays";
    Step();
    s.SetMute(false);
    // 3.0 becomes 1.0 and is sent as a change from 0.5. The 1.0 after it equals the stored value,
    // so just two changes are recorded, the unmute and this one.
    s.SetVolume(3.0f);  // clamped
    s.SetVolume(1.0f);  // no change after clamping
    EXPECT_FLOAT_EQ(s.volume(), 1.0f);
    auto changes = Events(AudioEventKind::Volume);
    ASSERT_EQ(changes.size(), 2u);
    // A volume event carries both settings, so the unmute also reports the volume of 0.5 then in
    // force.
    EXPECT_FALSE(changes[0].muted);
    EXPECT_FLOAT_EQ(changes[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(changes[1].volume, 1.0f);
    EXPECT_DOUBLE_EQ(changes[1].time, 0.125);
    s.SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(s.volume(), 0.0f);
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsVoices) {
    AudioSource& s = MakeSource();
    // Uses the half-second clip because beep, at 0.25 s, would end by itself in the frame where
    // the stop is expected.
    s.PlayOneShot(clip);
    Step();
    world.Destroy(s.gameObject());
    Step();
    auto stops = Events(AudioEventKind::Stop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].path, "Canvas/Button");
    // Destroy is called at 0.125, but the stop is stamped 0.25: the voices end during the step
    // that follows.
    EXPECT_DOUBLE_EQ(stops[0].time, 0.25);
}

TEST_F(AudioSourceTest, DestroyingAParentStopsSourcesBelowIt) {
    AudioSource& s = MakeSource();
    // Looping keeps the voice alive, so the stop can only come from the destruction.
    s.SetLoop(true);
    s.Play();
    Step();
    world.Destroy(*world.FindPath("Canvas"));
    Step();
    auto stops = Events(AudioEventKind::Stop);
    ASSERT_EQ(stops.size(), 1u);
    // The event still names the full path, although the parent is going away too.
    EXPECT_EQ(stops[0].path, "Canvas/Button");
}

TEST_F(AudioSourceTest, DestroyingAfterTheClipEndedSendsNothing) {
    AudioSource& s = MakeSource();
    s.Play();
    // 0.625 s is past the clip's end, so no voice is left to stop.
    Step(5);
    world.Destroy(*world.FindPath("Canvas"));
    Step();
    EXPECT_TRUE(Events(AudioEventKind::Stop).empty());
}

// Stands outside the fixture because the world has to end inside the test: the inner block
// destroys it while the recorder is still installed and can be read afterwards. The clip lasts
// only 100 / 8000 = 0.0125 s, so it loops to be surely playing at that point.
TEST(AudioSourceWorld, EndingTheWorldStopsWhatPlays) {
    auto recorder = std::make_shared<engine::RecordingMixer>();
    engine::SetMixer(recorder);
    {
        engine::World world;
        auto& s = world.CreateObject("Music").AddComponent<AudioSource>();
        s.SetClip(engine::MakeConstant(1, 100, 8000, "loop"));
        s.SetLoop(true);
        s.Play();
    }
    ASSERT_EQ(recorder->EventsOf(AudioEventKind::Stop).size(), 1u);
    EXPECT_EQ(recorder->EventsOf(AudioEventKind::Stop)[0].path, "Music");
    engine::SetMixer(nullptr);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectIsFirstActive) {
    auto& holder = world.CreateObject("Holder");
    holder.SetActive(false);
    auto& panel = world.CreateObject("Panel", &holder);
    // MakeSource is not used here, and playOnAwake keeps its default, which is on.
    auto& s = panel.AddComponent<AudioSource>();
    s.SetClip(clip);
    Step(2);
    EXPECT_TRUE(recorder->Plays().empty());
    holder.SetActive(true);
    Step();
    ASSERT_EQ(recorder->Plays().size(), 1u);
    EXPECT_EQ(recorder->Plays()[0].path, "Holder/Panel");
    // Two frames pass while the holder is inactive, and the sound starts in the third, at 3 *
    // 0.125.
    EXPECT_DOUBLE_EQ(recorder->Plays()[0].time, 0.375);
    // Twice the clip's length: it ends and must not be started again while the object stays
    // active.
    Step(8);
    EXPECT_EQ(recorder->Plays().size(), 1u) << "once per activation";
}

TEST_F(AudioSourceTest, DeactivatingStopsAndReactivatingPlaysOnAwakeAgain) {
    AudioSource& s = MakeSource(true);
    engine::GameObject& canvas = *world.FindPath("Canvas");
    s.SetLoop(true);
    Step();
    ASSERT_TRUE(s.isPlaying());
    // The parent is switched off, not the source's own object; being active depends on the whole
    // chain above.
    canvas.SetActive(false);
    Step();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(Events(AudioEventKind::Stop).size(), 1u);
    canvas.SetActive(true);
    Step();
    EXPECT_TRUE(s.isPlaying());
    // The stopped loop is not resumed; switching back on makes a new start from playOnAwake.
    EXPECT_EQ(recorder->Plays().size(), 2u);
}

TEST_F(AudioSourceTest, RefusesToPlayOnInactiveObjectOrWithoutClip) {
    AudioSource& s = MakeSource();
    world.FindPath("Canvas")->SetActive(false);
    s.Play();
    s.PlayOneShot(beep);
    // One message from Play and one from PlayOneShot.
    EXPECT_EQ(engine::Log::Count("inactive object Canvas/Button"), 2);
    world.FindPath("Canvas")->SetActive(true);
    s.SetClip(nullptr);
    s.Play();
    s.PlayOneShot(nullptr);
    // A clip that exists but has no samples gets a message of its own, apart from the one for a
    // missing clip.
    s.PlayOneShot(engine::MakeConstant(0, 0, 8000, "empty"));
    EXPECT_EQ(engine::Log::Count("error: AudioSource.Play on Canvas/Button: no clip"), 1);
    EXPECT_EQ(engine::Log::Count("error: AudioSource.PlayOneShot on Canvas/Button: no clip"), 1);
    EXPECT_EQ(engine::Log::Count("'empty' has no playable samples"), 1);
    // Refused plays stop at the source; not one of them reaches the mixer.
    EXPECT_TRUE(recorder->Events().empty());
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, InstantiatedCopyKeepsSettingsButNotVoices) {
    auto& tmpl = world.CreateTemplate("Jingle");
    auto& source = tmpl.AddComponent<AudioSource>();
    source.SetClip(clip);
    source.SetVolume(0.25f);
    source.SetMute(true);
    // Keeps the copies silent until they are told to play, so the first two plays are A's and B's,
    // in that order.
    source.SetPlayOnAwake(false);
    source.SetLoop(true);

    auto& a = world.Instantiate(tmpl);
    // The recorder filters events by object path, so the copies need different names to be told
    // apart.
    a.SetName("A");
    auto& b = world.Instantiate(tmpl);
    b.SetName("B");
    auto* sa = a.GetComponent<AudioSource>();
    auto* sb = b.GetComponent<AudioSource>();
    ASSERT_TRUE(sa && sb);
    EXPECT_EQ(sa->clip(), clip);
    EXPECT_FLOAT_EQ(sa->volume(), 0.25f);
    EXPECT_TRUE(sa->mute());
    EXPECT_TRUE(sa->loop());
    sa->Play();
    sb->Play();
    Step();
    EXPECT_TRUE(recorder->Plays()[0].muted);
    // The copies share one clip but are separate sources to the mixer, so stopping A leaves B
    // playing.
    EXPECT_NE(recorder->Plays()[0].source, recorder->Plays()[1].source);
    sa->Stop();
    EXPECT_FALSE(sa->isPlaying());
    EXPECT_TRUE(sb->isPlaying());
    EXPECT_EQ(recorder->EventsOf(AudioEventKind::Stop, "A").size(), 1u);
    EXPECT_TRUE(recorder->EventsOf(AudioEventKind::Stop, "B").empty());
}

TEST_F(AudioSourceTest, RecorderWritesTheDumpAsJson) {
    AudioSource& s = MakeSource();
    s.PlayOneShot(beep, 0.5f);
    Step();
    // Beep is halfway through here, so the mute reaches a live voice and is recorded as a second
    // event.
    s.SetMute(true);
    const nlohmann::json dump = recorder->ToJson();
    ASSERT_EQ(dump.size(), 2u);
    EXPECT_EQ(dump[0]["event"], "start");
    EXPECT_EQ(dump[0]["source"], "Canvas/Button");
    EXPECT_EQ(dump[0]["clip"], "beep");
    EXPECT_EQ(dump[0]["oneShot"], true);
    EXPECT_DOUBLE_EQ(dump[0]["volume"].get<double>(), 0.5);
    EXPECT_EQ(dump[1]["event"], "volume");
    EXPECT_EQ(dump[1]["muted"], true);
    EXPECT_DOUBLE_EQ(dump[1]["time"].get<double>(), 0.125);
}

}  // namespace
