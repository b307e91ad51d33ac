#include "platform/web/web_app_services.h"

#include <emscripten/emscripten.h>

#include "engine/log.h"

namespace {
// clang-format off
EM_JS(int, kids_open_url, (const char* url), {
    // noopener: the opened page gets no handle back to the game.
    var w = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return w === null ? 0 : 1;
});
// The lock is let go by the browser when the page is hidden; it is asked for
// again when the page comes back while the app still wants it.
EM_JS(void, kids_keep_awake, (int on), {
    var page = Module.kidsWake || (Module.kidsWake = {want: false, lock: null});
    page.want = !!on;
    function take() {
        if (!page.want || page.lock || !("wakeLock" in navigator) ||
            document.visibilityState !== "visible") return;
        navigator.wakeLock.request("screen").then(function(lock) {
            page.lock = lock;
            lock.addEventListener("release", function() { page.lock = null; });
            if (!page.want) lock.release();
        }).catch(function(e) { console.info("no wake lock: " + e); });
    }
    if (!page.listening) {
        page.listening = true;
        document.addEventListener("visibilitychange", take);
    }
    if (page.want) take();
    else if (page.lock) page.lock.release();
});
// 0: offline, 1: on a mobile network, 2: on another network.
EM_JS(int, kids_reachability, (), {
    if (!navigator.onLine) return 0;
    var c = navigator.connection;
    return c && c.type === "cellular" ? 1 : 2;
});
EM_JS(int, kids_is_mobile, (), {
    return (navigator.maxTouchPoints > 0 && matchMedia("(pointer: coarse)").matches) ? 1 : 0;
});
// clang-format on
}  // namespace

namespace platform {

WebAppServices::WebAppServices() : mobile_(kids_is_mobile() != 0) {}

bool WebAppServices::OpenUrl(const std::string& url) {
    if (!engine::IsAllowedUrl(url)) {
        engine::LogRefusedUrl(url);
        return false;
    }
    if (!kids_open_url(url.c_str())) {
        engine::Log::Error("the browser blocked opening " + engine::UrlForLog(url));
        return false;
    }
    return true;
}

void WebAppServices::SetKeepAwake(bool keepAwake) {
    if (keepAwake == keepAwake_) return;
    keepAwake_ = keepAwake;
    kids_keep_awake(keepAwake ? 1 : 0);
}

engine::Reachability WebAppServices::GetReachability() const {
    return static_cast<engine::Reachability>(kids_reachability());
}

}  // namespace platform
