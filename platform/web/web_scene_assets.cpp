#include "platform/web/web_scene_assets.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/log.h"
#include "platform/web/page_notice.h"

namespace {

platform::WebSceneAssets* gAssets = nullptr;

// clang-format off
// Fetches one package beside the page, reporting the bytes as they come, and
// hands the whole of it (or why not) back to the app. A background fetch
// waits for the page to be idle and asks the browser for low priority.
EM_JS(void, kids_fetch_pack, (int pack, const char* url, int background), {
    var where = UTF8ToString(url);
    var fail = function(e) {
        var text = String((e && e.message) || e);
        var size = lengthBytesUTF8(text) + 1;
        var ptr = _malloc(size);
        stringToUTF8(text, ptr, size);
        Module._kids_pack_failed(pack, ptr);
        _free(ptr);
    };
    var arrived = function(parts, got) {
        var ptr = _malloc(Math.max(got, 1));
        var at = 0;
        for (var i = 0; i < parts.length; ++i) {
            HEAPU8.set(parts[i], ptr + at);
            at += parts[i].length;
        }
        Module._kids_pack_arrived(pack, ptr, got);
    };
    var start = function() { return fetch(where, background ? {priority: "low"} : {}); };
    var started = !background ? start() : new Promise(function(resolve) {
        var idle = window.requestIdleCallback || function(f) { setTimeout(f, 200); };
        idle(function() { resolve(start()); }, {timeout: 3000});
    });
    started.then(function(res) {
        if (!res.ok) throw new Error("the server answered " + res.status + " for " + where);
        if (!res.body || !res.body.getReader) {
            return res.arrayBuffer().then(function(b) { arrived([new Uint8Array(b)], b.byteLength); });
        }
        var reader = res.body.getReader(), parts = [], got = 0;
        var pump = function() {
            return reader.read().then(function(step) {
                if (step.done) { arrived(parts, got); return; }
                parts.push(step.value);
                got += step.value.length;
                Module._kids_pack_progress(pack, got);
                return pump();
            });
        };
        return pump();
    }).catch(fail);
});
// A package that came damaged must not stay in the offline copy, or a reload
// would bring the same bytes back.
EM_JS(void, kids_forget_pack, (const char* url), {
    if (!window.caches) return;
    var where = new URL(UTF8ToString(url), location.href).href;
    caches.keys().then(function(keys) {
        keys.forEach(function(k) { caches.open(k).then(function(c) { c.delete(where); }); });
    }).catch(function() {});
});
// The page's bar over the game while a scene's files come in.
EM_JS(void, kids_show_fetch, (double fraction, double megabytes), {
    if (typeof Module.kidsFetch === "function") Module.kidsFetch(fraction, megabytes);
});
EM_JS(void, kids_hide_fetch, (), {
    if (typeof Module.kidsFetch === "function") Module.kidsFetch(-1, 0);
});
// The background fetch is for the offline copy: only once the service worker
// keeps what comes.
EM_JS(int, kids_page_kept, (), {
    return navigator.serviceWorker && navigator.serviceWorker.controller ? 1 : 0;
});
// Whether every package of the chosen language is here (for the page's tests).
EM_JS(void, kids_background_done, (int done), {
    Module.kidsBackgroundDone = !!done;
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void kids_pack_progress(int pack, double received) {
    if (gAssets && pack >= 0) gAssets->OnProgress(size_t(pack), uint64_t(received));
}

extern "C" EMSCRIPTEN_KEEPALIVE void kids_pack_arrived(int pack, uint8_t* data, int size) {
    if (gAssets && pack >= 0) gAssets->OnArrived(size_t(pack), data, size_t(std::max(size, 0)));
    std::free(data);
}

extern "C" EMSCRIPTEN_KEEPALIVE void kids_pack_failed(int pack, const char* why) {
    if (gAssets && pack >= 0) gAssets->OnFailed(size_t(pack), why ? why : "unknown error");
}

namespace platform {

WebSceneAssets::WebSceneAssets(std::string appDir, std::function<std::string()> language)
    : appDir_(std::move(appDir)), language_(std::move(language)) {
    gAssets = this;
}

WebSceneAssets::~WebSceneAssets() {
    if (gAssets == this) gAssets = nullptr;
}

bool WebSceneAssets::LoadIndex(std::string& error) {
    std::ifstream in(appDir_ + "/" + ScenePacks::kIndexFile);
    if (!in) {
        error = "the list of the game's packages is missing";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (!packs_.ParseIndex(text.str(), error)) return false;
    received_.assign(packs_.Packs().size(), 0);
    inFlight_.assign(packs_.Packs().size(), false);
    failedInBackground_.assign(packs_.Packs().size(), false);
    return true;
}

bool WebSceneAssets::IsReady(const std::string& scene) const {
    return packs_.Missing(scene, language_()).empty();
}

void WebSceneAssets::FetchInBackground() {
    if (background_ != kNone || !requests_.empty() || !kids_page_kept()) return;
    for (size_t p : packs_.Pending(language_())) {
        if (inFlight_[p] || failedInBackground_[p]) continue;
        if (backgroundDone_) kids_background_done(0);
        backgroundDone_ = false;
        background_ = p;
        inFlight_[p] = true;
        received_[p] = 0;
        kids_fetch_pack(int(p), packs_.Packs()[p].file.c_str(), 1);
        return;
    }
    if (!backgroundDone_) kids_background_done(1);
    backgroundDone_ = true;
}

bool WebSceneAssets::Asked(size_t pack) const {
    return std::any_of(requests_.begin(), requests_.end(), [&](const Request& r) {
        return std::find(r.packs.begin(), r.packs.end(), pack) != r.packs.end();
    });
}

void WebSceneAssets::Fetch(const std::string& scene, Progress progress, Done done) {
    Request r;
    r.packs = packs_.Missing(scene, language_());
    r.progress = std::move(progress);
    r.done = std::move(done);
    if (r.packs.empty()) {
        if (r.done) r.done(true, "");
        return;
    }
    for (size_t p : r.packs) {
        r.total += packs_.Packs()[p].bytes;
        if (inFlight_[p]) continue;
        inFlight_[p] = true;
        received_[p] = 0;
        kids_fetch_pack(int(p), packs_.Packs()[p].file.c_str(), 0);
    }
    requests_.push_back(std::move(r));
    Report();
}

void WebSceneAssets::Report() {
    uint64_t total = 0, got = 0;
    for (Request& r : requests_) {
        uint64_t mine = 0;
        for (size_t p : r.packs)
            mine += packs_.Packs()[p].here ? packs_.Packs()[p].bytes
                                           : std::min(received_[p], packs_.Packs()[p].bytes);
        if (r.progress) r.progress(r.total ? double(mine) / double(r.total) : 1.0);
        total = std::max(total, r.total);
        got = std::max(got, mine);
    }
    if (requests_.empty())
        kids_hide_fetch();
    else
        kids_show_fetch(total ? double(got) / double(total) : 1.0, double(got) / 1048576.0);
}

void WebSceneAssets::OnProgress(size_t pack, uint64_t received) {
    if (pack >= received_.size()) return;
    received_[pack] = received;
    Report();
}

void WebSceneAssets::OnArrived(size_t pack, const uint8_t* data, size_t size) {
    if (pack >= inFlight_.size()) return;
    inFlight_[pack] = false;
    if (pack == background_) background_ = kNone;
    const std::string& name = packs_.Packs()[pack].name;
    std::vector<std::string> damaged;
    std::string error;
    if (!packs_.Install(pack, data, size, appDir_, damaged, error)) {
        kids_forget_pack(packs_.Packs()[pack].file.c_str());
        OnFailed(pack, "the package '" + name + "' is damaged: " + error);
        return;
    }
    ++installed_;
    if (!damaged.empty()) kids_forget_pack(packs_.Packs()[pack].file.c_str());
    // The scene goes on without a damaged file; the player is told which.
    for (const std::string& d : damaged) {
        engine::Log::Error("package '" + name + "': " + d);
        NotifyPage(PageNotice::AssetFailed, "A file of the game is damaged and was left out: " + d +
                                                ". Reloading the page fetches it again.");
    }
    Finish(true, "", {pack});
}

void WebSceneAssets::OnFailed(size_t pack, const std::string& why) {
    if (pack >= inFlight_.size()) return;
    inFlight_[pack] = false;
    if (pack == background_) background_ = kNone;
    // A background fetch no scene waits for fails quietly (the page may be
    // offline); the package is asked for again when a scene needs it.
    if (!Asked(pack)) {
        failedInBackground_[pack] = true;
        engine::Log::Info("background fetch of '" + packs_.Packs()[pack].name + "': " + why);
        return;
    }
    NotifyPage(PageNotice::AssetFailed,
               "Some of the game's files could not be downloaded (" + why +
                   "). The game stays on this screen; check the connection and try again.");
    Finish(false, why, {pack});
}

// Ends every request the packs settle: a failure ends those that need one of
// them, a success those whose packs are all here now.
void WebSceneAssets::Finish(bool ok, const std::string& error,
                            const std::vector<size_t>& packsDone) {
    std::vector<Request> settled, waiting;
    for (Request& r : requests_) {
        const bool touches = std::any_of(r.packs.begin(), r.packs.end(), [&](size_t p) {
            return std::find(packsDone.begin(), packsDone.end(), p) != packsDone.end();
        });
        const bool allHere = std::all_of(r.packs.begin(), r.packs.end(),
                                         [&](size_t p) { return packs_.Packs()[p].here; });
        if ((!ok && touches) || (ok && allHere))
            settled.push_back(std::move(r));
        else
            waiting.push_back(std::move(r));
    }
    requests_ = std::move(waiting);
    Report();
    // Last, as a done may start the next fetch.
    for (Request& r : settled)
        if (r.done) r.done(ok, error);
}

}  // namespace platform
