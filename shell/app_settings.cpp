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

struct State {
    bool voiceOn = true, effectsOn = true, captionsOn = true;
    std::string language = kEnglish;
    // Missing clips and words files already reported, so each warns once.
    std::set<std::string> warned;
};

State& Live() {
    static State state;
    return state;
}

// The one table of which clips are which: voices are spoken lines, the music
// loop sits among the effects under its own name, the rest are effects.
const std::vector<engine::ClipFolder>& ClipFolders() {
    static const std::vector<engine::ClipFolder> folders = {
        {kVoicesFolder, engine::SoundCategory::Voice},
        {"baked/effects/music", engine::SoundCategory::Music},
        {"baked/effects/", engine::SoundCategory::Effect}};
    return folders;
}

const LanguageChoice* FindLanguage(const std::string& code) {
    for (const LanguageChoice& l : kLanguages)
        if (code == l.code) return &l;
    return nullptr;
}

bool IsEnglish() {
    return Live().language == kEnglish;
}

void Warn(const std::string& what, const std::string& detail) {
    if (Live().warned.insert(what).second) engine::Log::Info("warning: " + what + detail);
}

// The folder of a language's voices, inside the voices folder.
std::string FolderOf(const std::string& language) {
    return language == kEnglish ? kVoicesFolder : kVoicesFolder + language + "/";
}

std::shared_ptr<engine::StringTable> WordsOf(const std::string& language) {
    engine::SceneManager* scenes = engine::SceneManager::Current();
    if (!scenes) return nullptr;
    const std::string path = FolderOf(language) + "words.json";
    std::string error;
    auto table = std::dynamic_pointer_cast<engine::StringTable>(
        scenes->assets().Load(engine::StringTable::kAssetType, path, error));
    if (!table) Warn("no words for '" + language + "'", ": " + error);
    return table;
}

// "baked/voices/lessons/days/monday_word.wav" -> "lessons/days/monday_word".
std::string LineKey(const std::string& path) {
    const std::string folder = kVoicesFolder;
    if (path.compare(0, folder.size(), folder) != 0) return {};
    std::string key = path.substr(folder.size());
    const size_t dot = key.rfind('.');
    if (dot != std::string::npos && key.find('/', dot) == std::string::npos) key.resize(dot);
    return key;
}

std::shared_ptr<engine::AudioClip> Localize(const std::shared_ptr<engine::AudioClip>& asked) {
    engine::SceneManager* scenes = engine::SceneManager::Current();
    const std::string folder = kVoicesFolder;
    if (IsEnglish() || !scenes || asked->path.compare(0, folder.size(), folder) != 0) return asked;
    const std::string path = FolderOf(Live().language) + asked->path.substr(folder.size());
    std::string error;
    auto clip = std::dynamic_pointer_cast<engine::AudioClip>(
        scenes->assets().Load(engine::AudioClip::kAssetType, path, error));
    if (!clip) {
        Warn("voice line " + path + " missing", ", the English one plays (" + error + ")");
        return asked;
    }
    return clip;
}

void ShowCaption(engine::AudioSource& source, const engine::AudioClip& asked,
                 const engine::AudioClip& played) {
    if (!Live().captionsOn) return;
    const std::string text = AppSettings::CaptionOf(asked);
    engine::GameObject* owner = source.Owner();
    if (text.empty() || !owner) return;
    engine::Captions::Get(owner->world()).Show(source, text, played.Length());
}

void Apply() {
    engine::SetCategoryOn(engine::SoundCategory::Voice, Live().voiceOn);
    engine::SetCategoryOn(engine::SoundCategory::Effect, Live().effectsOn);
}

}  // namespace

void AppSettings::Install(engine::World& world) {
    const engine::Prefs& prefs = world.prefs();
    State& s = Live();
    s = State{};
    s.voiceOn = prefs.GetInt(kVoiceOffKey) != 1;
    s.effectsOn = prefs.GetInt(kEffectsOffKey) != 1;
    s.captionsOn = prefs.GetInt(kCaptionsOffKey) != 1;
    const std::string stored = prefs.GetString(kLanguageKey, kEnglish);
    if (FindLanguage(stored))
        s.language = stored;
    else
        engine::Log::Info("warning: stored language '" + stored + "' is not one we speak, English");
    engine::SoundRouting routing;
    routing.folders = ClipFolders();
    routing.localizeVoice = Localize;
    routing.onVoiceLine = ShowCaption;
    engine::SetSoundRouting(std::move(routing));
    engine::SetTextTranslator(Shown);
    Apply();
}

void AppSettings::Uninstall() {
    engine::SetSoundRouting({});
    engine::SetTextTranslator(nullptr);
    Live() = State{};
    for (auto category : {engine::SoundCategory::Voice, engine::SoundCategory::Effect,
                          engine::SoundCategory::Music})
        engine::SetCategoryOn(category, true);
}

bool AppSettings::VoiceOn() {
    return Live().voiceOn;
}
bool AppSettings::EffectsOn() {
    return Live().effectsOn;
}
bool AppSettings::CaptionsOn() {
    return Live().captionsOn;
}
const std::string& AppSettings::Language() {
    return Live().language;
}

void AppSettings::SetVoiceOn(engine::World& world, bool on) {
    Live().voiceOn = on;
    StoreInt(world.prefs(), kVoiceOffKey, on ? 0 : 1);
    Apply();
}

void AppSettings::SetEffectsOn(engine::World& world, bool on) {
    Live().effectsOn = on;
    StoreInt(world.prefs(), kEffectsOffKey, on ? 0 : 1);
    Apply();
}

void AppSettings::SetCaptionsOn(engine::World& world, bool on) {
    Live().captionsOn = on;
    StoreInt(world.prefs(), kCaptionsOffKey, on ? 0 : 1);
    if (!on)
        if (engine::Captions* c = engine::Captions::Find(world)) c->Hide();
}

bool AppSettings::SetLanguage(engine::World& world, const std::string& code) {
    if (!FindLanguage(code)) return false;
    Live().language = code;
    StoreString(world.prefs(), kLanguageKey, code);
    return true;
}

std::string AppSettings::Shown(const std::string& english) {
    if (IsEnglish()) return english;
    auto table = WordsOf(Live().language);
    const std::string* shown = table ? table->Find("shown", english) : nullptr;
    return shown ? *shown : english;
}

std::string AppSettings::CaptionOf(const engine::AudioClip& asked) {
    const std::string key = LineKey(asked.path);
    if (key.empty()) return {};
    if (!IsEnglish())
        if (auto table = WordsOf(Live().language))
            if (const std::string* text = table->Find("captions", key)) return *text;
    auto english = WordsOf(kEnglish);
    const std::string* text = english ? english->Find("captions", key) : nullptr;
    return text ? *text : std::string();
}

}  // namespace shell
