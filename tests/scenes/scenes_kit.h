#pragma once
// Runs the app headless on one scene of the build list (the real setup:
// registration, asset mounts, scene manager) and reads the JSON dump back.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace scenes {

using nlohmann::json;

struct Point {
    float x = 0, y = 0;
};

// A screen size the scenes are run at.
struct Screen {
    int width, height;
};

struct Run {
    Run(std::string sceneName, int frameCount = 60, int screenWidth = 1280, int screenHeight = 720)
        : scene(std::move(sceneName)),
          frames(frameCount),
          width(screenWidth),
          height(screenHeight) {}

    std::string scene;  // empty: the build list's first
    int frames;
    int width, height;
    json events = json::array();  // replay events
    std::string prefsPath;        // empty: in memory
    float dpi = 0;                // 0: the app's default
};

// Runs and returns the dump; fails the calling test (and returns null) when
// the app does not exit cleanly.
json RunApp(const Run& run);

// Adds a tap (down, then up two frames later) at frame; returns the frame after it.
int AddTap(json& events, Point at, int frame);

// The object whose path is path, or whose last path part is name (first match).
const json* FindPath(const json& dump, const std::string& path);
const json* FindNamed(const json& dump, const std::string& name);
// All objects whose last path part is name.
std::vector<const json*> FindAllNamed(const json& dump, const std::string& name);
// The first component of the type on the object; null when none.
const json* FindComponent(const json& object, const std::string& type);
int CountComponents(const json& object, const std::string& type);
// The text of the Text component on the named object ("" when none).
std::string TextOf(const json& dump, const std::string& name);
// Centre of a UI object's worldRect (screen pixels, origin lower-left).
Point Centre(const json& object);
// Lines of the log that are errors.
std::vector<std::string> ErrorLines(const json& dump);

// A replay tracing the first `strokes` straight strokes of the shape on
// screen, each from its start collider through the path's centre to the far
// end, starting at frame; returns the frame after the last one.
int AddStraightStrokes(json& events, const json& dump, int strokes, int frame);

}  // namespace scenes
