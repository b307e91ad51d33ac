/*
 * Builds the grown-ups' settings panel as a modal overlay in code and keeps it in step with the
 * settings. SettingsButton goes through the parental gate to Open, which creates the objects,
 * wires the buttons and lets Refresh fill in words and colours. Each toggle changes its setting
 * first and calls Refresh after, so the panel holds no copy of the values. Refresh finds objects
 * by path, so the names used in Open and in Refresh have to agree.
 */
#include "shell/settings_panel.h"

#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/overlay.h"
#include "engine/ui/overlay_kit.h"
#include "engine/ui/parental_gate.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "shell/app_settings.h"
#include "shell/music_switch.h"

namespace {

// In the overlay's 1280x720 design units.
constexpr engine::Vec2 kSettingsPanelSize{940, 668};
constexpr engine::Vec2 kSettingsSwitchSize{200, 64};
constexpr engine::Vec2 kSettingsLanguageSize{200, 64};
// Four switch rows land at y 190, 116, 42 and -32, the language label at -106, its buttons at -174
// and Done at -288. A fifth switch would push the language buttons to -248, into Done.
constexpr float kSettingsRowsTop = 190, kSettingsRowStep = 74;
constexpr engine::Color kSettingsDim{0, 0, 0, 0.65f};
constexpr engine::Color kSettingsPanel{0.97f, 0.97f, 0.94f, 1};
constexpr engine::Color kSettingsInk{0.15f, 0.15f, 0.2f, 1};
constexpr engine::Color kSettingsOn{0.2f, 0.66f, 0.33f, 1};
constexpr engine::Color kSettingsOff{0.62f, 0.62f, 0.62f, 1};
constexpr engine::Color kSettingsChosen{0.27f, 0.51f, 0.85f, 1};
constexpr engine::Color kSettingsDone{0.27f, 0.51f, 0.85f, 1};

// One switch row. The name is both the button's object name and the stem of its row and text
// names, so it must be unique within the box. isOn is a plain function because the states are read
// from statics, while toggle needs the panel to refresh it.
struct SettingsSwitch {
    const char* name;
    const char* label;
    void (SettingsPanel::*toggle)();
    bool (*isOn)();
};

// The panel's words, in the chosen language where its table has them.
constexpr const char* kTitle = "Settings for grown-ups";
constexpr const char* kLanguageLabel = "Language";
constexpr const char* kDoneLabel = "Done";
constexpr const char* kOnLabel = "On";
constexpr const char* kOffLabel = "Off";

// A path that is not found is skipped silently, so a renamed object simply keeps its old words. An
// object that is found must carry a Text. The English wording is what Shown looks up.
void SetLabel(engine::GameObject& root, const std::string& path, const std::string& english) {
    if (engine::GameObject* o = root.FindPath(path))
        o->GetComponent<engine::Text>()->text = shell::AppSettings::Shown(english);
}

bool MusicIsOn() {
    return Sound_Control::SoundCon == Sound_Control::kMusicOn;
}

// The order here is the order of the rows from top to bottom.
const SettingsSwitch kSettingsSwitches[] = {
    {SettingsPanel::kVoiceName, "Voice", &SettingsPanel::ToggleVoice, shell::AppSettings::VoiceOn},
    {SettingsPanel::kEffectsName, "Sound effects", &SettingsPanel::ToggleEffects,
     shell::AppSettings::EffectsOn},
    {SettingsPanel::kMusicName, "Music", &SettingsPanel::ToggleMusic, MusicIsOn},
    {SettingsPanel::kCaptionsName, "Captions", &SettingsPanel::ToggleCaptions,
     shell::AppSettings::CaptionsOn}};

}  // namespace

// Checks root objects only, which is where Open puts the panel. A closed one is passed over even
// if its object is still among the roots, so a new panel can be opened straight after Close.
SettingsPanel* SettingsPanel::Find(const engine::World& world) {
    for (engine::GameObject* root : world.Roots())
        if (auto* panel = root->GetComponent<SettingsPanel>())
            if (!panel->closed_ && root->activeInHierarchy()) return panel;
    return nullptr;
}

bool SettingsPanel::Open(engine::World& world) {
    // Keeps to one panel at a time; false means one was already up and nothing was built.
    if (Find(world)) return false;
    engine::GameObject& root = engine::AddOverlay(world, kRootName, engine::OverlayMode::Modal);
    SettingsPanel& panel = root.AddComponent<SettingsPanel>();
    // Capturing the panel by reference works because it sits on the same root object as the
    // Overlay that holds this handler.
    root.GetComponent<engine::Overlay>()->onKey = [&panel](engine::Key k) {
        if (k == engine::Key::Back) panel.Close();
    };
    engine::GameObject& dim = world.CreateObject("SettingsDim", &root);
    // Anchors from corner to corner with no size delta stretch the dim layer over the whole root.
    dim.rect().anchorMin = {0, 0};
    dim.rect().anchorMax = {1, 1};
    dim.rect().sizeDelta = {0, 0};
    dim.AddComponent<engine::Image>().color = kSettingsDim;

    engine::GameObject& box =
        engine::AddRect(world, "SettingsBox", root, {0.5f, 0.5f}, {0, 0}, kSettingsPanelSize);
    box.AddComponent<engine::Image>().color = kSettingsPanel;
    engine::GameObject& title =
        engine::AddRect(world, "SettingsTitle", box, {0.5f, 1}, {0, -48}, {860, 60});
    engine::AddLabel(world, "SettingsTitleText", title, kTitle, 44, kSettingsInk);

    float y = kSettingsRowsTop;
    for (const SettingsSwitch& s : kSettingsSwitches) {
        engine::GameObject& row = engine::AddRect(world, std::string(s.name) + "Row", box,
                                                  {0.5f, 0.5f}, {-170, y}, {420, 64});
        // The text starts empty, here and on the switch buttons, because Refresh supplies it in
        // the current language.
        engine::AddLabel(world, std::string(s.name) + "Text", row, "", 38, kSettingsInk);
        engine::Button& b = engine::AddButton(world, s.name, box, {250, y}, kSettingsSwitchSize,
                                              kSettingsOn, "", 36);
        b.AddListener([&panel, toggle = s.toggle] { (panel.*toggle)(); });
        y -= kSettingsRowStep;
    }
    engine::GameObject& languageRow =
        engine::AddRect(world, "SettingsLanguageRow", box, {0.5f, 0.5f}, {0, y}, {860, 56});
    engine::AddLabel(world, "SettingsLanguageText", languageRow, "", 38, kSettingsInk);
    y -= 68;
    const float step = kSettingsLanguageSize.x + 20;
    // Subtracting 1.5 centres a row of four: with a step of 220 the buttons sit at x -330, -110,
    // 110 and 330. Another number of languages would need a different offset.
    for (size_t i = 0; i < shell::kLanguages.size(); ++i) {
        const std::string code = shell::kLanguages[i].code;
        const float x = (static_cast<float>(i) - 1.5f) * step;
        engine::Button& b =
            engine::AddButton(world, kLanguagePrefix + code, box, {x, y}, kSettingsLanguageSize,
                              kSettingsOff, shell::kLanguages[i].name, 34);
        // The code is captured by value, since the loop's own string is gone by the time the
        // button is pressed.
        b.AddListener([&panel, code] { panel.ChooseLanguage(code); });
    }
    engine::Button& done =
        engine::AddButton(world, kDoneName, box, {0, -kSettingsPanelSize.y / 2 + 46}, {260, 62},
                          kSettingsDone, "", 36);
    done.AddListener([&panel] { panel.Close(); });
    // Has to follow the building of all rows, because Refresh passes over objects it cannot find.
    panel.Refresh();
    // Laid out now, so the buttons can be hit from the very next frame.
    engine::LayoutSubtree(root);
    return true;
}

void SettingsPanel::ToggleVoice() {
    // Flips the value as it stands at the press, so a change made elsewhere is respected.
    shell::AppSettings::SetVoiceOn(Owner()->world(), !shell::AppSettings::VoiceOn());
    Refresh();
}

void SettingsPanel::ToggleEffects() {
    shell::AppSettings::SetEffectsOn(Owner()->world(), !shell::AppSettings::EffectsOn());
    Refresh();
}

void SettingsPanel::ToggleMusic() {
    // The music keeps its per-run flag: the scene's switch shows it next frame.
    Sound_Control::SoundCon = MusicIsOn() ? Sound_Control::kMusicOff : Sound_Control::kMusicOn;
    Refresh();
}

void SettingsPanel::ToggleCaptions() {
    shell::AppSettings::SetCaptionsOn(Owner()->world(), !shell::AppSettings::CaptionsOn());
    Refresh();
}

void SettingsPanel::ChooseLanguage(const std::string& code) {
    // Picking the current language again stops here, which spares the scene a needless reload.
    if (code == shell::AppSettings::Language()) return;
    // If the language is not accepted, neither the panel nor the scene is touched.
    if (!shell::AppSettings::SetLanguage(Owner()->world(), code)) return;
    Refresh();
    // The scene's words were read when it was built: build it again behind
    // the panel, which stays up across the load.
    if (engine::SceneManager* scenes = engine::SceneManager::Current())
        if (!scenes->CurrentName().empty()) scenes->LoadScene(scenes->CurrentName());
}

void SettingsPanel::Close() {
    // Pressing Done and Back in quick succession can call this twice; the flag, set before the
    // removal, lets the overlay be removed once.
    if (closed_) return;
    closed_ = true;
    engine::RemoveOverlay(*Owner());
}

void SettingsPanel::Refresh() {
    engine::GameObject& root = *Owner();
    const std::string box = "SettingsBox/";
    SetLabel(root, box + "SettingsTitle/SettingsTitleText", kTitle);
    SetLabel(root, box + "SettingsLanguageRow/SettingsLanguageText", kLanguageLabel);
    // A button's label is looked up as a child named after the button with "Label" added, as with
    // the switches below.
    SetLabel(root, box + kDoneName + "/" + kDoneName + "Label", kDoneLabel);
    for (const SettingsSwitch& s : kSettingsSwitches) {
        const std::string name = s.name;
        SetLabel(root, box + name + "Row/" + name + "Text", s.label);
        if (engine::GameObject* b = root.FindPath(box + name)) {
            b->GetComponent<engine::Image>()->color = s.isOn() ? kSettingsOn : kSettingsOff;
            SetLabel(root, box + name + "/" + name + "Label", s.isOn() ? kOnLabel : kOffLabel);
        }
    }
    for (const shell::LanguageChoice& l : shell::kLanguages)
        if (engine::GameObject* b = root.FindPath(box + kLanguagePrefix + l.code)) {
            // Only the colour changes: each language button keeps the name it was built with,
            // whatever language is chosen.
            const bool chosen = shell::AppSettings::Language() == l.code;
            b->GetComponent<engine::Image>()->color = chosen ? kSettingsChosen : kSettingsOff;
        }
}

void SettingsButton::Reflect(engine::TypeBuilder<SettingsButton>& type) {
    type.Operation("OpenSettings", &SettingsButton::OpenSettings);
}

void SettingsButton::OpenSettings() {
    // The callback holds the world rather than this script, so it does not rely on the button
    // still existing when the gate is passed. The world itself must still be there.
    engine::World* w = &world();
    engine::ParentalGate::Open(*w, [w] { SettingsPanel::Open(*w); });
}
