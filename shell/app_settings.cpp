/*
 * Keeps the parents' choices in one process-wide state and gives the engine hooks that read it:
 * one swaps a voice clip for its translation, one captions the line being played, one translates
 * on-screen text. Install fills the state from the store before it sets the hooks; the setters
 * then change the state and store the choice. Since the hooks look at the state on each call, a
 * new language needs no reinstall. Translated clips and words load through the current scene
 * manager and fall back to English when they can't be had.
 */
#include "shell/app_settings.h"

#include <map>
#include <memory>
#include <set>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_routing.h"
#include "engine/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/string_table.h"
#include "engine/ui/captions.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "shell/store_keys.h"

namespace shell {
namespace {

// The defaults here are what holds before Install and after Uninstall: everything on, in English.
struct SettingsState {
    bool voiceOn = true, effectsOn = true, captionsOn = true;
    std::string language = kEnglish;
    // Missing clips and words files already reported, so each warns once.
    std::set<std::string> warned;
};

SettingsState& LiveSettings() {
    static SettingsState state;
    return state;
}

// The one table of which clips are which: voices are spoken lines, the music
// loop sits among the effects under its own name, the rest are effects.
const std::vector<engine::ClipFolder>& ClipFolders() {
    // A music path also begins with "baked/effects/", so the narrower prefix is listed ahead of
    // the broader one.
    static const std::vector<engine::ClipFolder> folders = {
        {kVoicesFolder, engine::SoundCategory::Voice},
        {"baked/effects/music", engine::SoundCategory::Music},
        {"baked/effects/", engine::SoundCategory::Effect}};
    return folders;
}

// Matches the code exactly, so "FR" is not found. The pointer leads into the constant table and
// stays valid for the whole run.
const LanguageChoice* FindLanguage(const std::string& code) {
    for (const LanguageChoice& l : kLanguages)
        if (code == l.code) return &l;
    return nullptr;
}

bool IsEnglish() {
    return LiveSettings().language == kEnglish;
}

void WarnOnce(const std::string& what, const std::string& detail) {
    // Only what decides whether a warning is new; detail may differ between calls without causing
    // a second line. Install and Uninstall empty the set, so warnings can appear again after them.
    if (LiveSettings().warned.insert(what).second) engine::Log::Info("warning: " + what + detail);
}

// The folder of a language's voices, inside the voices folder.
std::string VoicesFolderOf(const std::string& language) {
    // English lives in the voices folder itself, the others one level down: "en" gives
    // "baked/voices/", "fr" gives "baked/voices/fr/".
    return language == kEnglish ? kVoicesFolder : kVoicesFolder + language + "/";
}

// Null when there is no scene manager, which passes silently, or when the load yields no string
// table, which warns once per language. Callers must check the result.
std::shared_ptr<engine::StringTable> WordsTableOf(const std::string& language) {
    engine::SceneManager* scenes = engine::SceneManager::Current();
    if (!scenes) return nullptr;
    const std::string path = VoicesFolderOf(language) + "words.json";
    std::string error;
    auto table = std::dynamic_pointer_cast<engine::StringTable>(
        scenes->assets().Load(engine::StringTable::kAssetType, path, error));
    if (!table) WarnOnce("no words for '" + language + "'", ": " + error);
    return table;
}

// "baked/voices/lessons/days/monday_word.ogg" -> "lessons/days/monday_word".
std::string LineKey(const std::string& path) {
    const std::string folder = kVoicesFolder;
    if (path.compare(0, folder.size(), folder) != 0) return {};
    std::string key = path.substr(folder.size());
    const size_t dot = key.rfind('.');
    // A dot counts as the start of an extension only when no slash follows it, so a dot in a
    // folder name doesn't cut the key short.
    if (dot != std::string::npos && key.find('/', dot) == std::string::npos) key.resize(dot);
    return key;
}

std::shared_ptr<engine::AudioClip> LocalizeVoice(const std::shared_ptr<engine::AudioClip>& asked) {
    engine::SceneManager* scenes = engine::SceneManager::Current();
    const std::string folder = kVoicesFolder;
    // Clips outside the voices folder pass through untouched. Past the first two tests the clip's
    // path is read, so asked must not be null.
    if (IsEnglish() || !scenes || asked->databasePath.compare(0, folder.size(), folder) != 0)
        return asked;
    const std::string path =
        VoicesFolderOf(LiveSettings().language) + asked->databasePath.substr(folder.size());
    std::string error;
    auto clip = std::dynamic_pointer_cast<engine::AudioClip>(
        scenes->assets().Load(engine::AudioClip::kAssetType, path, error));
    if (!clip) {
        WarnOnce("voice line " + path + " missing", ", the English one plays (" + error + ")");
        return asked;
    }
    return clip;
}

void ShowVoiceCaption(engine::AudioSource& source, const engine::AudioClip& asked,
                      const engine::AudioClip& played) {
    if (!LiveSettings().captionsOn) return;
    // The text is looked up by the clip asked for, because the caption keys carry no language
    // folder: the French clip's path would give "fr/letter_A" instead of "letter_A". The time on
    // screen comes from the clip played, as a translation may run longer or shorter.
    const std::string text = AppSettings::CaptionOf(asked);
    engine::GameObject* owner = source.Owner();
    if (text.empty() || !owner) return;
    engine::Captions::Get(owner->world()).Show(source, text, played.Length());
}

// Leaves the music category alone, since its switch is not among these settings.
void ApplySwitches() {
    engine::SetCategoryOn(engine::SoundCategory::Voice, LiveSettings().voiceOn);
    engine::SetCategoryOn(engine::SoundCategory::Effect, LiveSettings().effectsOn);
}

}  // namespace

void AppSettings::Install(engine::World& world) {
    const engine::Prefs& prefs = world.prefs();
    SettingsState& s = LiveSettings();
    s = SettingsState{};
    // The store holds "off" flags, so any value other than 1 leaves the setting on.
    s.voiceOn = prefs.GetInt(kVoiceOffKey) != 1;
    s.effectsOn = prefs.GetInt(kEffectsOffKey) != 1;
    s.captionsOn = prefs.GetInt(kCaptionsOffKey) != 1;
    // An unknown code leaves the default English in the state; the stored value is not rewritten.
    const std::string stored = prefs.GetString(kLanguageKey, kEnglish);
    if (FindLanguage(stored))
        s.language = stored;
    else
        engine::Log::Info("warning: stored language '" + stored + "' is not one we speak, English");
    engine::SoundRouting routing;
    routing.folders = ClipFolders();
    routing.localizeVoice = LocalizeVoice;
    routing.onVoiceLine = ShowVoiceCaption;
    engine::SetSoundRouting(std::move(routing));
    engine::SetTextTranslator(Shown);
    ApplySwitches();
}

void AppSettings::Uninstall() {
    engine::SetSoundRouting({});
    engine::SetTextTranslator(nullptr);
    LiveSettings() = SettingsState{};
    // Music is switched back on here too, although nothing else in this code changes it.
    for (auto category : {engine::SoundCategory::Voice, engine::SoundCategory::Effect,
                          engine::SoundCategory::Music})
        engine::SetCategoryOn(category, true);
}

bool AppSettings::VoiceOn() {
    return LiveSettings().voiceOn;
}
bool AppSettings::EffectsOn() {
    return LiveSettings().effectsOn;
}
bool AppSettings::CaptionsOn() {
    return LiveSettings().captionsOn;
}
const std::string& AppSettings::Language() {
    return LiveSettings().language;
}

void AppSettings::SetVoiceOn(engine::World& world, bool on) {
    LiveSettings().voiceOn = on;
    StoreInt(world.prefs(), kVoiceOffKey, on ? 0 : 1);
    ApplySwitches();
}

void AppSettings::SetEffectsOn(engine::World& world, bool on) {
    LiveSettings().effectsOn = on;
    StoreInt(world.prefs(), kEffectsOffKey, on ? 0 : 1);
    ApplySwitches();
}

void AppSettings::SetCaptionsOn(engine::World& world, bool on) {
    LiveSettings().captionsOn = on;
    StoreInt(world.prefs(), kCaptionsOffKey, on ? 0 : 1);
    // A caption already on screen would otherwise stay up, as the flag is tested only when a voice
    // line starts.
    if (!on)
        if (engine::Captions* c = engine::Captions::Find(world)) c->Hide();
}

bool AppSettings::SetLanguage(engine::World& world, const std::string& code) {
    if (!FindLanguage(code)) return false;
    LiveSettings().language = code;
    StoreString(world.prefs(), kLanguageKey, code);
    return true;
}

std::string AppSettings::Shown(const std::string& english) {
    if (IsEnglish()) return english;
    auto table = WordsTableOf(LiveSettings().language);
    // English text is itself the key, so a missing table or entry simply shows the text unchanged.
    const std::string* shown = table ? table->Find("shown", english) : nullptr;
    return shown ? *shown : english;
}

std::string AppSettings::CaptionOf(const engine::AudioClip& asked) {
    const std::string key = LineKey(asked.databasePath);
    if (key.empty()) return {};
    // Tries the chosen language, then English, whose captions also come from a words file. An
    // entry that exists but is empty is returned as it is, without the fallback, and then no
    // caption shows.
    if (!IsEnglish())
        if (auto table = WordsTableOf(LiveSettings().language))
            if (const std::string* text = table->Find("captions", key)) return *text;
    auto english = WordsTableOf(kEnglish);
    const std::string* text = english ? english->Find("captions", key) : nullptr;
    return text ? *text : std::string();
}

}  // namespace shell
