// The one-shot players, object switches and small triggers through a small
// scene file: each plays its own clip on its own source over what that source
// already plays, switches its object the way its name says, and does nothing
// until an operation is called.
#include <gtest/gtest.h>

#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/log.h"
#include "tests/shell/shell_fixture.h"

namespace {

using shelltest::AnimatorComponent;
using shelltest::Clip;

// A one-shot player as placed in the scene: on an object named after its
// type, with its source on "<type>Src", which loops a clip of its own.
struct Player {
    // Also the name of the object that carries the script, and with "Src" added the name of its
    // source object.
    const char* type;
    // The script's field for its source, which differs between the types.
    const char* sourceField;
    std::vector<std::pair<const char*, const char*>> clips;  // field, clip name
};

const std::vector<Player> kPlayers = {
    {"Music_control", "SourceMusic", {{"MusicGame", "music"}}},
    {"FaidSound", "EffectSound", {{"FaidEffectSound", "fade1"}, {"FaidEffectSound2", "fade2"}}},
    {"NewFaidSound", "EffectSound", {{"FaidEffectSound", "fade1"}, {"FaidEffectSound2", "fade2"}}},
    {"PlaySoundMenu", "AudioMenu", {{"Drop1", "drop"}}},
    {"EffectSoundToPlay",
     "AudioSourceEffect",
     {{"EffectSoundToPLay", "e1"}, {"EffectSoundToPLay2", "e2"}, {"EffectSoundToPLay3", "e3"}}},
    {"PlayNextSound", "AudioSourceEffect", {{"NextSound", "next"}}},
    {"PlaySound", "AudioS", {{"BlowingUp", "blow"}, {"BallonPop", "pop"}}},
    {"WinSound", "AudioS", {{"OkWinSound", "win"}, {"StarsSound", "stars"}}},
};

// No clip in the table above has this name, so a play of it can only come from a source itself.
constexpr const char* kBed = "no";  // what every player's source already plays

// Writes two objects for each table row, the player and its source. Every object ends with a
// comma, so the caller must add at least one more after them.
std::string PlayerObjects() {
    std::string out;
    for (const Player& p : kPlayers) {
        const std::string source = std::string(p.type) + "Src";
        std::string fields =
            std::string(R"(")") + p.sourceField + R"(": {"object": ")" + source + R"("})";
        for (const auto& [field, clip] : p.clips)
            fields += std::string(R"(, ")") + field + R"(": )" + Clip(clip);
        out += std::string(R"({"name": ")") + p.type + R"(", "components": [{"type": ")" + p.type +
               R"(", "fields": {)" + fields + "}}]},";
        // The loop keeps this clip running through all the steps of a test, so a player that cut
        // it off would be noticed.
        out += R"({"name": ")" + source +
               R"(", "components": [{"type": "AudioSource", "loop": true, "playOnAwake": true,
                "clip": )" +
               Clip(kBed) + "}]},";
    }
    return out;
}

class OneShotsAndSwitches : public shelltest::ShellFixture {
  protected:
    // Each switch has a target of its own, so a wrong wiring shows up on another target. Empty
    // carries the three switch scripts without any field, and Kid's animation script points back
    // at its own object.
    OneShotsAndSwitches() {
        Load(R"({"objects": [)" + PlayerObjects() + R"(
            {"name": "SwOff", "components": [{"type": "SetOff", "fields": {"Mobject": {"object": "TargetA"}}}]},
            {"name": "SwRev", "components": [{"type": "SetOffRev", "fields": {"Mobject": {"object": "TargetB"}}}]},
            {"name": "Ender", "components": [{"type": "End_Disable", "fields": {"ToDisable": {"object": "TargetC"}}}]},
            {"name": "Empty", "components": [{"type": "SetOff"}, {"type": "SetOffRev"}, {"type": "End_Disable"}]},
            {"name": "Kid", "components": [)" +
             AnimatorComponent() +
             R"(, {"type": "PlayKidAnim", "fields": {"KidAnimtor": {"object": "Kid"}}}]},
            {"name": "TargetA"}, {"name": "TargetB"}, {"name": "TargetC"}]})");
    }
    // The script of that registered type on the object at path.
    engine::Script& ScriptOf(const std::string& path, const std::string& type) {
        // Goes by the registered type name, because Empty holds several scripts. The result is a
        // reference, so a missing script throws and fails the test instead of giving null.
        for (const auto& c : Find(path).components())
            if (auto* s = dynamic_cast<engine::Script*>(c.get()); s && s->TypeName() == type)
                return *s;
        throw std::runtime_error("no " + type + " on " + path);
    }
    bool BedPlaying(const std::string& source) {
        return Find(source).GetComponent<engine::AudioSource>()->isPlaying();
    }
};

TEST_F(OneShotsAndSwitches, NothingPlaysOrSwitchesBeforeAnOperationIsCalled) {
    Step(3);
    for (const auto& e : mixer->Plays()) {
        EXPECT_EQ(e.clip, kBed) << e.path;
        EXPECT_FALSE(e.oneShot) << e.path;
    }
    // One play for each source, so the repeats of a looping clip do not count as new plays.
    EXPECT_EQ(mixer->Plays().size(), kPlayers.size()) << "only the sources' own clips";
    for (const char* target : {"TargetA", "TargetB", "TargetC"}) EXPECT_TRUE(Active(target));
    EXPECT_TRUE(Played("Kid").empty());
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(OneShotsAndSwitches, EachOperationLayersItsClipOnItsSourceOverWhatPlaysThere) {
    struct Case {
        const char* type;
        const char* operation;
        const char* clip;
    } cases[] = {
        {"Music_control", "StratMusicGame", "music"},
        {"FaidSound", "StarFaidSound", "fade1"},
        {"FaidSound", "StarFaidSound2", "fade2"},
        {"NewFaidSound", "StarFaidSound", "fade1"},
        {"NewFaidSound", "StarFaidSound2", "fade2"},
        {"PlaySoundMenu", "StarDrop1", "drop"},
        {"EffectSoundToPlay", "StartEffectSound", "e1"},
        {"EffectSoundToPlay", "StartEffectSound2", "e2"},
        {"EffectSoundToPlay", "StartEffectSound3", "e3"},
        {"PlayNextSound", "StartNextSound", "next"},
        {"PlaySound", "StarBlowingUp", "blow"},
        {"WinSound", "StartOkWinSound", "win"},
        {"WinSound", "StartStarsSound", "stars"},
    };
    // Lets the sources start their own clips before the first case relies on them.
    Step(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.operation);
        const std::string source = std::string(c.type) + "Src";
        ASSERT_TRUE(BedPlaying(source));
        // Forgets the starts of the looping clips and the previous case's plays, so exactly two
        // events are left to find.
        mixer->Clear();
        // Two quick calls: two copies at once, the second not cutting the first.
        engine::Script& script = ScriptOf(c.type, c.type);
        // True says that the script knows the operation, not that something played: the switches
        // without an object return true as well.
        ASSERT_TRUE(script.CallOperation(c.operation));
        ASSERT_TRUE(script.CallOperation(c.operation));
        Step();
        const auto plays = mixer->Plays();
        ASSERT_EQ(plays.size(), 2u);
        for (const auto& e : plays) {
            EXPECT_EQ(e.path, source);
            EXPECT_EQ(e.clip, c.clip);
            EXPECT_TRUE(e.oneShot);
        }
        // Looks at every source and not just this one, so a player that stopped another's clip
        // would fail too.
        EXPECT_TRUE(mixer->EventsOf(engine::AudioEventKind::Stop).empty());
        EXPECT_TRUE(BedPlaying(source)) << "the source's own clip plays on";
    }
    EXPECT_EQ(ErrorCount(), 0);
}

// SetOff hides on SetMOff and shows on SetMOn, while SetOffRev does the reverse with the same
// operation names. Rows with equal before and after check that a repeated call sets the state and
// does not toggle it.
TEST_F(OneShotsAndSwitches, SwitchesSetTheirObjectTheWayTheirNameSays) {
    struct Case {
        const char* path;
        const char* type;
        const char* operation;
        const char* target;
        bool before, after;
    } cases[] = {
        {"SwOff", "SetOff", "SetMOff", "TargetA", true, false},
        {"SwOff", "SetOff", "SetMOn", "TargetA", false, true},
        {"SwOff", "SetOff", "SetMOn", "TargetA", true, true},
        {"SwRev", "SetOffRev", "SetMOff", "TargetB", false, true},
        {"SwRev", "SetOffRev", "SetMOn", "TargetB", true, false},
        {"SwRev", "SetOffRev", "SetMOff", "TargetB", true, true},
        {"Ender", "End_Disable", "Disable_Me", "TargetC", true, false},
        {"Ender", "End_Disable", "Disable_Me", "TargetC", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.operation + " from " +
                     (c.before ? "shown" : "hidden"));
        // Each row sets its own starting state, so the rows do not depend on their order.
        Find(c.target).SetActive(c.before);
        ASSERT_TRUE(ScriptOf(c.path, c.type).CallOperation(c.operation));
        // The switch works within the call; the check after the frames then shows that it holds.
        EXPECT_EQ(Active(c.target), c.after);
        Step(2);
        EXPECT_EQ(Active(c.target), c.after) << "no frame step undoes it";
    }
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(OneShotsAndSwitches, SwitchesWithoutTheirObjectDoNothing) {
    // One target is hidden and two are shown, so a stray call would be seen whether it shows or
    // hides.
    Find("TargetB").SetActive(false);
    const std::pair<const char*, const char*> calls[] = {{"SetOff", "SetMOff"},
                                                         {"SetOff", "SetMOn"},
                                                         {"SetOffRev", "SetMOff"},
                                                         {"SetOffRev", "SetMOn"},
                                                         {"End_Disable", "Disable_Me"}};
    for (const auto& [type, operation] : calls)
        EXPECT_TRUE(ScriptOf("Empty", type).CallOperation(operation)) << type << "." << operation;
    Step();
    EXPECT_TRUE(Active("TargetA") && Active("TargetC"));
    EXPECT_FALSE(Active("TargetB"));
    // An unset field must not fall back to the object that carries the script.
    EXPECT_TRUE(Active("Empty"));
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(OneShotsAndSwitches, TheKidAnimationPlaysTheTalkingStateEachCall) {
    Step();
    ScriptOf("Kid", "PlayKidAnim").CallOperation("StarKidAnim");
    Step();
    EXPECT_EQ(Played("Kid"), (std::vector<std::string>{"KidTalking"}));
    // The state is asked for a second time with no other in between, and it must be played again
    // instead of being skipped as already current.
    ScriptOf("Kid", "PlayKidAnim").CallOperation("StarKidAnim");
    Step();
    EXPECT_EQ(Played("Kid"), (std::vector<std::string>{"KidTalking", "KidTalking"}));
    EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
