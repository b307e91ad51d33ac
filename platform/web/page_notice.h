#pragma once
// Messages from the app to the page around it (platform/web/shell/index.html
// shows them over or under the canvas).
#include <string>

namespace platform {

enum class PageNotice {
    Ready,        // the first scene is up: the loading screen goes
    Fatal,        // the game cannot go on: shown instead of the canvas
    AssetFailed,  // a file of the game could not be read: shown over the game
    NotKept,      // progress cannot be stored on this device: a quiet line
    Scene,        // the scene now shown, by name (the page and its tests follow it)
};

// Hands the notice to the page; a page without the handler ignores it.
void NotifyPage(PageNotice kind, const std::string& text);

}  // namespace platform
