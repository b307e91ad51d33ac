#pragma once
// A child's way through the whole app, step by step, as replays of the
// kidsapp binary: each look at the screen runs the binary from its start up
// to the current frame and reads its dump, and each tap goes where that dump
// shows the object. Every run starts from the same store file (a copy of
// it), so the way can be walked again from the top as often as needed.
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/e2e_kit.h"

namespace e2e {

class Journey {
  public:
    // Starts from a copy of the store file `store`; empty: a fresh install.
    explicit Journey(std::string store = "", bool offline = false);

    // The dump at the current frame (runs the binary when the frame moved on).
    const json& Now();
    // The scene shown now.
    std::string Scene() { return Now().value("scene", ""); }
    void Wait(int frames) { frame_ += frames; }
    // Taps the centre of the object at path, which must be shown now; the place
    // is looked up once per scene and path. Throws with the reason when it is
    // not on screen.
    void Tap(const std::string& path);
    void BackKey();
    // Waits until the scene is `scene` (at most `frames` frames); false when
    // it never came.
    bool WaitForScene(const std::string& scene, int frames = 180);
    // The store file the last run left behind (for a later journey).
    const std::string& StoreAfter() const { return lastStore_; }
    int frame() const { return frame_; }
    // The replay so far, for a last run of its own (benchmarks).
    const std::vector<PointerEvent>& events() const { return events_; }

  private:
    RunResult Run();

    std::string store_;
    bool offline_;
    std::vector<PointerEvent> events_;
    int frame_ = 0;
    int dumpFrame_ = -1;
    json dump_;
    std::string lastStore_;
    std::map<std::string, Point> places_;  // scene + "|" + path
};

// The first object whose path starts with `prefix` and ends with `suffix`; "" when none.
std::string FindPath(const json& dump, const std::string& prefix, const std::string& suffix);
// Frames before the house interstitial shows its close button, and a little more.
constexpr int kAdCloseDelay = 330;
// The close button of the interstitial that is up ("" when none is); it
// shows once kAdCloseDelay has passed.
std::string InterstitialClose(const json& dump);

// An object of the dump by path; throws naming the path when it is missing.
const json& Object(const json& dump, const std::string& path);
// Its own active flag / whether it shows (active in the hierarchy).
bool IsActive(const json& dump, const std::string& path);
bool IsShown(const json& dump, const std::string& path);
// The state of the Animator on the object; "" when none.
std::string AnimatorState(const json& dump, const std::string& path);
// An integer of the store in the dump; fallback when the key is missing.
int StoredInt(const json& dump, const std::string& key, int fallback = 0);

// The open parental gate's answer, read from its question in the dump; -1
// when no gate is up.
int GateAnswer(const json& dump);
// The path of the first object whose path ends in the name (a whole last
// part, e.g. a gate key "GateDigit7"); "" when none.
std::string GatePath(const json& dump, const std::string& name);

// Frames from the start to the menu: the start screen's five seconds and the load.
constexpr int kToMenu = 320;
// Frames a fade-and-load takes after the tap that starts it.
constexpr int kFadeFrames = 75;

}  // namespace e2e
