/*
 * Builds up one growing list of input events and a current frame, and learns what the app shows by
 * replaying the whole list in a new process. Taps, keys and waits only append events or advance
 * the frame; the next look at the dump pays for the replay, and further looks at the same frame
 * reuse it. The free functions below read such dumps by object path.
 */
#include "tests/e2e/journey.h"

#include <filesystem>
#include <stdexcept>

#include "engine/ui/parental_gate.h"

namespace e2e {

namespace fs = std::filesystem;

Journey::Journey(std::string store, bool offline) : store_(std::move(store)), offline_(offline) {}

RunResult Journey::Run() {
    RunPlan plan;
    plan.scene = "";
    plan.frames = frame_;
    plan.events = events_;
    plan.offline = offline_;
    // A new path for each run keeps the starting store unchanged, so every replay begins from the
    // same state.
    plan.prefsPath = TempPath("store.db");
    // The store and its write-ahead log, as the earlier run left them.
    if (!store_.empty())
        for (const char* suffix : {"", "-wal"}) {
            std::error_code ec;
            if (fs::exists(store_ + suffix, ec))
                fs::copy_file(store_ + suffix, plan.prefsPath + suffix,
                              fs::copy_options::overwrite_existing, ec);
        }
    RunResult result = RunBinary(plan);
    if (result.exitCode != 0 || result.dump.is_null())
        throw std::runtime_error("the app run to frame " + std::to_string(frame_) + " failed");
    lastStore_ = plan.prefsPath;
    return result;
}

// The reference is to the cached dump, which the next look at a later frame overwrites, so keep no
// pointers into it across a Tap or Wait.
const json& Journey::Now() {
    if (dumpFrame_ != frame_) {
        dump_ = Run().dump;
        dumpFrame_ = frame_;
    }
    return dump_;
}

void Journey::Tap(const std::string& path) {
    // This brings the dump up to the current frame, so the lookups below need no second run.
    const std::string scene = Scene();
    const std::string key = scene + "|" + path;
    auto place = places_.find(key);
    if (place == places_.end()) {
        if (!IsShown(Now(), path))
            throw std::runtime_error(path + " is not shown in " + scene + " at frame " +
                                     std::to_string(frame_));
        Point centre;
        if (!RectCentre(Object(Now(), path), centre))
            throw std::runtime_error(path + " has no rectangle");
        place = places_.emplace(key, centre).first;
    }
    frame_ = AppendTap(events_, place->second, frame_ + 1);
}

void Journey::BackKey() {
    events_.push_back({frame_ + 1, "key", {}});
    frame_ += 2;
}

// Looks every 15 frames, each look after a wait being a full replay. The limit rounds up to a
// multiple of 15: with 20 frames it can wait 30.
bool Journey::WaitForScene(const std::string& scene, int frames) {
    for (int waited = 0; waited < frames; waited += 15) {
        if (Scene() == scene) return true;
        Wait(15);
    }
    return Scene() == scene;
}

std::string FindPath(const json& dump, const std::string& prefix, const std::string& suffix) {
    for (const json& o : dump["objects"]) {
        const std::string path = o.value("path", "");
        // Prefix and suffix may overlap: "A/" and "/Close" both match "A/Close", sharing the
        // slash, which InterstitialClose relies on for a direct child.
        if (path.rfind(prefix, 0) == 0 && path.size() >= suffix.size() &&
            path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
            return path;
    }
    return "";
}

std::string InterstitialClose(const json& dump) {
    const std::string ad = FindPath(dump, "HouseInterstitial/", "/Interstitial");
    // Only the ad is tested for showing; the button's path is returned even while it is hidden.
    return !ad.empty() && IsShown(dump, ad) ? FindPath(dump, ad + "/", "/Close") : "";
}

const json& Object(const json& dump, const std::string& path) {
    const json* o = FindObject(dump, path);
    if (!o)
        throw std::runtime_error("no object " + path + " in the " + dump.value("scene", "") +
                                 " scene");
    return *o;
}

bool IsActive(const json& dump, const std::string& path) {
    return Object(dump, path)["active"];
}
bool IsShown(const json& dump, const std::string& path) {
    return Object(dump, path)["activeInHierarchy"];
}

std::string AnimatorState(const json& dump, const std::string& path) {
    const json* animator = FindComponent(Object(dump, path), "Animator");
    return animator ? animator->value("state", "") : "";
}

int StoredInt(const json& dump, const std::string& key, int fallback) {
    const json& prefs = dump.at("prefs");
    // A value that is not an integer also gives the fallback.
    return prefs.contains(key) && prefs[key].is_number_integer() ? prefs[key].get<int>() : fallback;
}

int GateAnswer(const json& dump) {
    for (const json& o : dump["objects"]) {
        const std::string path = o.value("path", "");
        if (path.size() < 16 || path.substr(path.size() - 16) != "GateQuestionText") continue;
        const json* text = FindComponent(o, "Text");
        const std::string words = text ? text->value("text", "") : "";
        // Counts down so that compounds are tried first: a question ending in the words for 21 can
        // also end in the word for 1.
        for (int n = 99; n >= 0; --n) {
            const std::string w = engine::NumberInWords(n);
            if (words.size() >= w.size() && words.substr(words.size() - w.size()) == w) return n;
        }
    }
    return -1;
}

std::string GatePath(const json& dump, const std::string& name) {
    for (const json& o : dump["objects"]) {
        const std::string path = o.value("path", "");
        // The character before the name must be a slash, unless the name is the whole path; the
        // size test first keeps that index from wrapping below zero.
        if (path.size() >= name.size() && path.substr(path.size() - name.size()) == name &&
            (path.size() == name.size() || path[path.size() - name.size() - 1] == '/'))
            return path;
    }
    return "";
}

}  // namespace e2e
