#pragma once
// Command line of the app binary.
#include <optional>
#include <string>

#include "engine/print/page_document.h"

namespace app {

struct Options {
    bool headless = false;
    std::string scene;        // first scene by name; empty: the build list's first
    int frames = -1;          // headless: frames to run (-1: until quit, window only)
    float dt = 1.0f / 60.0f;  // fixed step of headless runs
    std::string replayFile;
    std::string prefsPath;     // empty: the user's data directory
    bool memoryPrefs = false;  // --prefs :memory:
    std::string dumpFile;
    bool offline = false;
    std::string screenshotDir;
    int screenshotEvery = 0;  // 0: only at the end
    int width = 1280, height = 720;
    // Screen pixels per inch. Headless runs use this (default 160, the usual
    // baseline phone density); windowed runs take the display's own unless
    // --dpi is given.
    float dpi = 0;  // 0: not given
    bool stats = false;
    std::string assetsDir;  // empty: the build's assets folder
    int seed = -1;          // from 0: the parental gate's questions repeat (replays)
    // Practice sheets: the paper (unset: the locale's), the folder they go to
    // (empty: the user's documents folder), and a file to write one to at the
    // end of the run (from the progress then stored).
    std::optional<engine::PaperSize> paper;
    std::string sheetsDir;
    std::string practiceSheetFile;
    bool help = false;
};

// Parses argv; on failure returns nullopt and sets error to a message for the user.
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error);

const char* UsageText();

}  // namespace app
