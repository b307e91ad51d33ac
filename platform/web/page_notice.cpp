/*
 * Turns a notice's kind into a short word and passes it with the text to Module.kidsNotice,
 * provided the page has set that to a function.
 */
#include "platform/web/page_notice.h"

#include <emscripten/emscripten.h>

namespace {
// clang-format off
EM_JS(void, kids_notify_page, (const char* kind, const char* text), {
    if (typeof Module.kidsNotice === "function")
        Module.kidsNotice(UTF8ToString(kind), UTF8ToString(text));
});
// clang-format on

const char* KindName(platform::PageNotice kind) {
    switch (kind) {
        case platform::PageNotice::Ready:
            return "ready";
        case platform::PageNotice::Fatal:
            return "fatal";
        case platform::PageNotice::AssetFailed:
            return "asset";
        case platform::PageNotice::NotKept:
            return "not-kept";
        case platform::PageNotice::Scene:
            return "scene";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // about a kind left out.
    return "fatal";
}
}  // namespace

namespace platform {

void NotifyPage(PageNotice kind, const std::string& text) {
    kids_notify_page(KindName(kind), text.c_str());
}

}  // namespace platform
