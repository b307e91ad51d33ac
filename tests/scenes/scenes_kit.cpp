/*
 * Drives the app in this process and turns its dump into JSON that tests can query. RunApp writes
 * any replay events to a temporary file, runs the app, then parses the dump file it asked for. The
 * finders walk the dump's object list and return pointers into it, so the dump must outlive them.
 * AddTap and AddStraightStrokes append to an event array and return the next frame to use, which
 * lets calls be chained; stroke replays need a dump from an earlier run to know where the strokes
 * lie.
 */
#include "tests/scenes/scenes_kit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "app/runner.h"
#include "engine/log.h"
#include "tracing_base/shapes_manager.h"

namespace scenes {

namespace {

// The process id separates test processes running side by side and the counter separates calls
// within one, so a run's replay and dump files never share a name.
std::string TempPath(const std::string& name) {
    static int counter = 0;
    return ::testing::TempDir() + "scenes_" + std::to_string(getpid()) + "_" +
           std::to_string(++counter) + "_" + name;
}

// "A/B/Start" gives "Start"; a path without a slash comes back whole.
std::string LastPart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

json RunApp(const Run& run) {
    // A fresh process starts with nothing logged and the first shape selected;
    // runs in one test process must too.
    engine::Log::Clear();
    ShapesManager::Shape::selectedShapeID = 0;

    app::Options options;
    options.headless = true;
    options.scene = run.scene;
    options.frames = run.frames;
    options.width = run.width;
    options.height = run.height;
    options.dpi = run.dpi;
    if (run.prefsPath.empty())
        options.memoryPrefs = true;
    else
        options.prefsPath = run.prefsPath;
    // Without events replayFile stays empty, which the cleanup below also uses to know there is
    // nothing to remove.
    if (!run.events.empty()) {
        options.replayFile = TempPath("replay.json");
        // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
        // closed before the app opens it.
        std::ofstream(options.replayFile) << json{{"events", run.events}}.dump();
    }
    options.dumpFile = TempPath("dump.json");
    const int code = app::Run(options);
    EXPECT_EQ(code, 0) << "kidsapp run of " << run.scene << " failed";
    if (code != 0) return nullptr;
    std::ifstream in(options.dumpFile);
    // The last argument turns exceptions off: bad or missing JSON yields a discarded value, which
    // is reported below and returned as null.
    json dump = json::parse(in, nullptr, false);
    std::remove(options.dumpFile.c_str());
    if (!options.replayFile.empty()) std::remove(options.replayFile.c_str());
    EXPECT_FALSE(dump.is_discarded()) << "unreadable dump";
    return dump.is_discarded() ? json(nullptr) : dump;
}

// For frame 10 the press is at 10, the release at 12, and 13 is returned.
int AddTap(json& events, Point at, int frame) {
    events.push_back({{"frame", frame}, {"type", "down"}, {"x", at.x}, {"y", at.y}});
    events.push_back({{"frame", frame + 2}, {"type", "up"}, {"x", at.x}, {"y", at.y}});
    return frame + 3;
}

// The dump must hold an objects array, because indexing a const json does not create a missing
// key; a null result of RunApp cannot be searched.
const json* FindPath(const json& dump, const std::string& path) {
    for (const json& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

const json* FindNamed(const json& dump, const std::string& name) {
    for (const json& o : dump["objects"])
        if (LastPart(o["path"].get<std::string>()) == name) return &o;
    return nullptr;
}

std::vector<const json*> FindAllNamed(const json& dump, const std::string& name) {
    std::vector<const json*> out;
    for (const json& o : dump["objects"])
        if (LastPart(o["path"].get<std::string>()) == name) out.push_back(&o);
    return out;
}

const json* FindComponent(const json& object, const std::string& type) {
    for (const json& c : object["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

int CountComponents(const json& object, const std::string& type) {
    int n = 0;
    for (const json& c : object["components"])
        if (c["type"] == type) ++n;
    return n;
}

// A missing object, an object without a Text component and a component without a text key all end
// as "".
std::string TextOf(const json& dump, const std::string& name) {
    const json* object = FindNamed(dump, name);
    const json* text = object ? FindComponent(*object, "Text") : nullptr;
    return text ? text->value("text", "") : "";
}

// worldRect is x, y, width, height: {100, 50, 40, 20} gives (120, 60).
Point Centre(const json& object) {
    const json& r = object["worldRect"];
    return {r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2};
}

std::vector<std::string> ErrorLines(const json& dump) {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the start, so "error:" later in a line
    // does not count.
    for (const json& line : dump["log"])
        if (line.get<std::string>().rfind("error:", 0) == 0) out.push_back(line);
    return out;
}

int AddStraightStrokes(json& events, const json& dump, int strokes, int frame) {
    const json& camera = dump["camera"];
    const float width = camera["screen"][0], height = camera["screen"][1];
    // orthographicSize is half the visible height in world units: 720 pixels at size 5 make 72
    // pixels per unit.
    const float pixelsPerUnit = height / (2 * camera["orthographicSize"].get<float>());
    const float cx = camera["position"][0], cy = camera["position"][1];
    auto screen = [&](float x, float y) {
        return Point{(x - cx) * pixelsPerUnit + width / 2, (y - cy) * pixelsPerUnit + height / 2};
    };
    int done = 0;
    for (const json& o : dump["objects"]) {
        if (done == strokes) break;
        // Skipped objects do not count towards strokes, so fewer are traced when the dump has too
        // few that qualify.
        if (o["tag"] != "Path" || !FindComponent(o, "Path")) continue;
        const json* start = FindPath(dump, o["path"].get<std::string>() + "/Start");
        if (!start) continue;
        const Point s = screen(start->at("position")[0], start->at("position")[1]);
        const Point c = screen(o["position"][0], o["position"][1]);
        // Mirrors the start through the centre: start (100, 160) and centre (100, 100) give the
        // end (100, 40). This holds only where the path's position is the stroke's midpoint.
        const Point e{2 * c.x - s.x, 2 * c.y - s.y};
        events.push_back({{"frame", frame++}, {"type", "down"}, {"x", s.x}, {"y", s.y}});
        constexpr int kSteps = 24;
        for (int k = 1; k <= kSteps; ++k) {
            const float t = static_cast<float>(k) / kSteps;
            events.push_back({{"frame", frame++},
                              {"type", "move"},
                              {"x", s.x + (e.x - s.x) * t},
                              {"y", s.y + (e.y - s.y) * t}});
        }
        // From frame 0 the press is at 0, the moves at 1 to 24 and the release at 25; the next
        // stroke starts at 35, leaving a gap after each release.
        events.push_back({{"frame", frame}, {"type", "up"}, {"x", e.x}, {"y", e.y}});
        frame += 10;
        ++done;
    }
    return frame;
}

}  // namespace scenes
