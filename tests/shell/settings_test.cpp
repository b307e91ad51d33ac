// The parents' settings: reached only through the parental gate; the voice,
// effects and captions switches and the language are stored under our keys
// and read again by the next run; the language picks the clip a voice line
// plays, its caption and the words a scene shows, English standing in (with
// a warning) where a language lacks a clip.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/sound_routing.h"
#include "engine/ui/button.h"
#include "engine/ui/captions.h"
#include "engine/ui/parental_gate.h"
#include "engine/ui/text.h"
#include "shell/app_settings.h"
#include "shell/music_switch.h"
#include "shell/settings_panel.h"
#include "shell/store_keys.h"
#include "tests/audio/wav_bytes.h"
#include "tests/shell/shell_fixture.h"

namespace {

using shell::AppSettings;

void WriteAsset(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Half a second of sound.
std::string HalfSecondOfSound() {
    using namespace audiotest;
    const Bytes bytes = Riff({Chunk("fmt ", FmtBody(1, 1, 8000, 16)),
                              Chunk("data", Pcm16(std::vector<int16_t>(4000, 100)))});
    return std::string(bytes.begin(), bytes.end());
}

// The menu of these tests: a word on screen, a voice line, a praise line (not
// baked in French), an effect, and the grown-ups button.
constexpr const char* kMenu = R"({"objects": [
    {"name": "Speaker", "components": [{"type": "AudioSource", "playOnAwake": false}]},
    {"name": "Letter", "components": [{"type": "PlaySoundMenu", "fields": {
        "AudioMenu": {"object": "Speaker"}, "Drop1": {"clip": "baked/voices/letter_A.wav"}}}]},
    {"name": "Praise", "components": [{"type": "PlaySoundMenu", "fields": {
        "AudioMenu": {"object": "Speaker"}, "Drop1": {"clip": "baked/voices/praise_great.wav"}}}]},
    {"name": "Effect", "components": [{"type": "PlaySoundMenu", "fields": {
        "AudioMenu": {"object": "Speaker"}, "Drop1": {"clip": "baked/effects/pop.wav"}}}]},
    {"name": "Settings", "components": [{"type": "SettingsButton"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Word", "components": [{"type": "Text", "text": "Apple"}]},
        {"name": "Other", "components": [{"type": "Text", "text": "Not in the tables"}]}]}]})";

class Settings : public shelltest::ShellFixture {
  protected:
    Settings() {
        for (const char* clip :
             {"voices/letter_A", "voices/fr/letter_A", "voices/praise_great", "effects/pop"})
            WriteAsset(dir.File(std::string("baked/") + clip + ".wav"), HalfSecondOfSound());
        WriteAsset(dir.File("baked/voices/words.json"),
                   R"({"captions": {"letter_A": "A", "praise_great": "Great!"}, "shown": {}})");
        WriteAsset(
            dir.File("baked/voices/fr/words.json"),
            R"({"captions": {"letter_A": "A"}, "shown": {"Apple": "Pomme", "Voice": "Voix"}})");
        WriteAsset(dir.File("scenes/Menu.json"), kMenu);
        world.SetPrefs(std::make_shared<engine::Prefs>(store));
        NewRun();
    }
    ~Settings() override { AppSettings::Uninstall(); }

    // What a fresh start of the app does: the stored settings, then the menu.
    void NewRun() {
        world.SetPrefs(std::make_shared<engine::Prefs>(store));
        AppSettings::Install(world);
        ASSERT_TRUE(scenes->LoadNow("Menu"));
        Step();
    }
    // Plays the line of a scene object; the path of the clip that played.
    std::string Play(const std::string& object) {
        mixer->Clear();
        Script<PlaySoundMenu>(object).StarDrop1();
        const auto plays = mixer->Plays();
        return plays.empty() ? "" : plays.back().clipPath;
    }
    float Loudness(const std::string& object) {
        Play(object);
        return mixer->Plays().back().volume;
    }
    std::string WordShown() { return Find("Canvas/Word").GetComponent<engine::Text>()->text; }
    std::string Caption() {
        engine::Captions* c = engine::Captions::Find(world);
        return c ? c->ShownText() : "";
    }
    // Through the menu's button and the gate, answered right.
    SettingsPanel& OpenPanel() {
        Script<SettingsButton>("Settings").CallOperation("OpenSettings");
        engine::ParentalGate* gate = engine::ParentalGate::Find(world);
        if (!gate) throw std::runtime_error("no gate");
        const int answer = gate->question().answer;
        gate->PressDigit(answer / 10);
        gate->PressDigit(answer % 10);
        Step();
        SettingsPanel* panel = SettingsPanel::Find(world);
        if (!panel) throw std::runtime_error("no panel after the right answer");
        return *panel;
    }
    void Press(const std::string& button) {
        engine::GameObject* b = world.FindByName(button);
        ASSERT_NE(b, nullptr) << button;
        b->GetComponent<engine::Button>()->Click();
        Step();
    }

    std::shared_ptr<engine::MemoryPrefsBackend> store =
        std::make_shared<engine::MemoryPrefsBackend>();
};

TEST_F(Settings, ThePanelIsReachedOnlyThroughTheGate) {
    auto& button = Script<SettingsButton>("Settings");
    // Cancelled, then answered wrong: no panel either time.
    button.CallOperation("OpenSettings");
    ASSERT_NE(engine::ParentalGate::Find(world), nullptr);
    EXPECT_EQ(SettingsPanel::Find(world), nullptr) << "the gate comes first";
    engine::ParentalGate::Find(world)->Cancel();
    Step();
    EXPECT_EQ(SettingsPanel::Find(world), nullptr);
    button.CallOperation("OpenSettings");
    engine::ParentalGate* gate = engine::ParentalGate::Find(world);
    ASSERT_NE(gate, nullptr);
    const int wrong = gate->question().answer == 99 ? 98 : gate->question().answer + 1;
    gate->PressDigit(wrong / 10);
    gate->PressDigit(wrong % 10);
    Step();
    EXPECT_EQ(SettingsPanel::Find(world), nullptr);
    // The right answer opens it; the back key closes it.
    OpenPanel();
    world.input().PressKey(engine::Key::Back);
    Step(2);
    EXPECT_EQ(SettingsPanel::Find(world), nullptr);
}

TEST_F(Settings, TheLanguagePersistsAndPicksTheClipsAndTheWords) {
    EXPECT_EQ(AppSettings::Language(), "en");
    EXPECT_EQ(Play("Letter"), "baked/voices/letter_A.wav");
    EXPECT_EQ(WordShown(), "Apple");

    OpenPanel();
    Press(std::string(SettingsPanel::kLanguagePrefix) + "fr");
    EXPECT_EQ(AppSettings::Language(), "fr");
    EXPECT_EQ(std::get<std::string>(store->Saved().at(shell::kLanguageKey)), "fr");
    // The scene behind was built again in French, the panel still up.
    EXPECT_EQ(WordShown(), "Pomme");
    EXPECT_EQ(Find("Canvas/Other").GetComponent<engine::Text>()->text, "Not in the tables");
    EXPECT_NE(SettingsPanel::Find(world), nullptr);
    EXPECT_EQ(world.FindPath("SettingsPanel/SettingsBox/SettingsVoiceRow/SettingsVoiceText")
                  ->GetComponent<engine::Text>()
                  ->text,
              "Voix")
        << "the panel speaks the language it was just set to";
    EXPECT_EQ(Play("Letter"), "baked/voices/fr/letter_A.wav");

    NewRun();
    EXPECT_EQ(AppSettings::Language(), "fr");
    EXPECT_EQ(WordShown(), "Pomme");
    EXPECT_EQ(Play("Letter"), "baked/voices/fr/letter_A.wav");
}

TEST_F(Settings, AMissingClipOfTheLanguagePlaysTheEnglishOneWithOneWarning) {
    ASSERT_TRUE(AppSettings::SetLanguage(world, "fr"));
    EXPECT_EQ(Play("Praise"), "baked/voices/praise_great.wav");
    EXPECT_EQ(Play("Praise"), "baked/voices/praise_great.wav");
    EXPECT_EQ(LogCount("warning: voice line baked/voices/fr/praise_great.wav missing"), 1);
    // Its caption comes from the English words, as its sound does.
    EXPECT_EQ(Caption(), "Great!");
}

TEST_F(Settings, EachSwitchIsStoredAndSilencesOnlyItsOwnSounds) {
    OpenPanel();
    Press(SettingsPanel::kVoiceName);
    EXPECT_FALSE(AppSettings::VoiceOn());
    EXPECT_EQ(Loudness("Letter"), 0);
    EXPECT_EQ(Loudness("Effect"), 1);
    Press(SettingsPanel::kVoiceName);
    Press(SettingsPanel::kEffectsName);
    EXPECT_EQ(Loudness("Letter"), 1);
    EXPECT_EQ(Loudness("Effect"), 0);
    EXPECT_EQ(store->Saved().at(shell::kEffectsOffKey), engine::PrefValue(1));
    EXPECT_EQ(store->Saved().at(shell::kVoiceOffKey), engine::PrefValue(0));

    NewRun();
    EXPECT_TRUE(AppSettings::VoiceOn());
    EXPECT_FALSE(AppSettings::EffectsOn());
    EXPECT_EQ(Loudness("Effect"), 0);
}

TEST_F(Settings, TheMusicSwitchOfThePanelIsTheRunsMusicFlag) {
    Sound_Control::SoundCon = Sound_Control::kMusicOn;
    OpenPanel();
    Press(SettingsPanel::kMusicName);
    EXPECT_EQ(Sound_Control::SoundCon, Sound_Control::kMusicOff);
    EXPECT_TRUE(store->Saved().empty()) << "the music flag is not stored";
    Press(SettingsPanel::kMusicName);
    EXPECT_EQ(Sound_Control::SoundCon, Sound_Control::kMusicOn);
}

TEST_F(Settings, CaptionsShowTheLinesWordsWhileItPlaysAndHaveTheirOwnSwitch) {
    Play("Letter");
    EXPECT_EQ(Caption(), "A");
    StepUntil(world.time().time + 0.6);
    EXPECT_EQ(Caption(), "");
    // A silenced voice still shows its words.
    AppSettings::SetVoiceOn(world, false);
    Play("Letter");
    EXPECT_EQ(Caption(), "A");
    AppSettings::SetCaptionsOn(world, false);
    EXPECT_EQ(Caption(), "") << "switching captions off takes the line away";
    Play("Letter");
    EXPECT_EQ(Caption(), "");
    Play("Effect");
    EXPECT_EQ(Caption(), "") << "effects have no captions";
}

TEST_F(Settings, AStoredLanguageWeDoNotSpeakStartsInEnglish) {
    engine::Prefs prefs(store);
    prefs.SetString(shell::kLanguageKey, "../../etc");
    prefs.Save();
    NewRun();
    EXPECT_EQ(AppSettings::Language(), "en");
    EXPECT_FALSE(AppSettings::SetLanguage(world, "xx"));
    EXPECT_EQ(Play("Letter"), "baked/voices/letter_A.wav");
    EXPECT_EQ(WordShown(), "Apple");
}

}  // namespace
