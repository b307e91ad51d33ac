#pragma once
// A whole tracing screen built in code, with everything the shape operations
// reach: the timer feeding the star rating, the win dialog, the app's own win
// panel, the reset confirmation with its message, the next button's animator,
// the overlay, the sound holder and a preferences store in memory.
//
// Shapes are point strokes side by side along y = 2 (x = -3, -2, ...), so a
// press on a stroke's start traces it at once.
#include <memory>
#include <string>
#include <vector>

#include "album/progress.h"
#include "album/timer.h"
#include "engine/anim/animator.h"
#include "engine/audio/recording_mixer.h"
#include "engine/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/kit/world_fixture.h"
#include "tracing/game_manager.h"
#include "tracing_base/shapes_manager.h"

class Dialog;
class WinDialog;

namespace completion_test {

// One catalogue entry: a template of point strokes, its clip and star period.
struct Entry {
    std::string templateName;          // e.g. "A-letter"
    std::vector<std::string> strokes;  // stroke object names, e.g. "Path-0-1"
    std::string clip;                  // spoken name; none when empty
    int starsTimePeriod = 1;
    bool hasTemplate = true;
    bool hasShapeScript = true;
};

// Three letters A, B, C of two, three and two strokes, each with its clip.
std::vector<Entry> ThreeLetters();

class CompletionScreen : public testkit::WorldFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Registers the catalogue and builds the screen; the controller's first run
    // has not happened yet (so selectedShapeID may still be set).
    void Build(const std::vector<Entry>& entries = ThreeLetters());
    // Build, then runs the first frames: the shape of selectedShapeID is on screen.
    void Open(const std::vector<Entry>& entries = ThreeLetters());

    // Presses and lifts on every untraced stroke of the live shape, in order.
    void TraceRemaining();
    // Presses and lifts on the start of stroke i of the live shape.
    void TraceStroke(int i);

    // --- what is on screen ---
    Shape* LiveShape() const;  // null when there is none
    Path& PathAt(int i) const;
    engine::Animator& ShapeAnimator() const;
    bool StartEnabled(int i) const;
    // One-shot clip names played since the mixer was last cleared.
    std::vector<std::string> OneShots() const;
    // Clip names the speech source (the second one of "AudioSources") started.
    std::vector<std::string> Spoken() const;
    // Trigger or bool flag of an animator (they share one flag).
    static bool Flag(const engine::Animator& animator, const std::string& name);

    // --- the store ---
    bool Stored(const std::string& key) const { return world.prefs().HasKey(key); }
    int StoredInt(const std::string& key) const { return world.prefs().GetInt(key); }
    std::string StoredText(const std::string& key) const { return world.prefs().GetString(key); }
    int Saves() const { return backend->SaveCount(); }
    // Keys of the store that start with the text.
    std::vector<std::string> KeysStartingWith(const std::string& prefix) const;

    std::shared_ptr<engine::MemoryPrefsBackend> backend;
    std::shared_ptr<engine::RecordingMixer> mixer;
    std::vector<engine::GameObject*> templates;
    GameManager* controller = nullptr;
    Timer* timer = nullptr;
    Progress* rating = nullptr;
    WinDialog* winDialog = nullptr;
    Dialog* resetDialog = nullptr;
    engine::Text* resetMessage = nullptr;
    engine::Text* shapeOrder = nullptr;
    engine::Text* writeText = nullptr;
    engine::GameObject* tavoPanel = nullptr;
    engine::GameObject* winEffect = nullptr;
    engine::GameObject* shapes = nullptr;
    engine::GameObject* hand = nullptr;
    engine::Animator* nextButton = nullptr;
    engine::Animator* overlay = nullptr;
    engine::Animator* winDialogAnimator = nullptr;
    engine::Animator* resetDialogAnimator = nullptr;
    Pencil* pencil = nullptr;
    std::shared_ptr<engine::AudioClip> completed, locked;
    const engine::Vec2 kFirstStroke{-3, 2};
    const float kStrokeStep = 1;
};

}  // namespace completion_test
