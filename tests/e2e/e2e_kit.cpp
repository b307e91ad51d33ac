/*
 * Plays scripted input into the app, in this process or as the kidsapp binary, and reads back the
 * JSON dump the run leaves. The finders return pointers into a dump, so the dump has to outlive
 * them. ScreenMap turns the dumped transforms and camera into a mapping from model points to
 * screen pixels, and Place gets one from a short run that ends before the first press. The Append
 * functions write events at such points, each taking the first free frame and returning the next,
 * so calls chain. AlbumThroughShapes joins these steps into one script.
 */
#include "tests/e2e/e2e_kit.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "app/options.h"
#include "app/runner.h"
#include "engine/log.h"
#include "tracing_base/shapes_manager.h"

// POSIX leaves this declaration to the program; RunBinary passes it on so the child gets this
// process's environment, including variables a test has set.
extern char** environ;

namespace e2e {

namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.14159265358979323846;

// One folder per process, removed when the process ends.
class TempFolder {
  public:
    TempFolder() : path_(fs::temp_directory_path() / ("kids-e2e-" + std::to_string(::getpid()))) {
        fs::create_directories(path_);
    }
    ~TempFolder() {
        // The error_code form does not throw on a failed removal; an exception leaving a
        // destructor would end the process.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

const fs::path& Folder() {
    static TempFolder folder;
    return folder.path();
}

json ReadJsonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    // With exceptions off, text that does not parse gives a discarded value, turned into null
    // here. A missing file gives null too, so callers have one case to test after a run that left
    // no usable dump.
    json j = json::parse(in, nullptr, false);
    return j.is_discarded() ? json(nullptr) : j;
}

void WriteReplay(const std::string& path, const std::vector<PointerEvent>& events) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << ReplayJson(events).dump() << "\n";
    if (!out) throw std::runtime_error("cannot write the replay " + path);
}

Point Vec2Of(const json& v) {
    return {v.at(0).get<double>(), v.at(1).get<double>()};
}

// The object's own transform in its parent: move, then z turn, then scale.
Affine LocalOf(const json& object) {
    const json& p = object.at("localPosition");
    const json& s = object.at("scale");
    // The dump holds degrees. For a turn of 90 and a scale of 2 by 3, a and d come out as about 0,
    // b as -3 and c as 2, so the point (1, 0) goes to (0, 2) before the move is added.
    const double z = object.at("rotation").at(2).get<double>() * kPi / 180;
    const double sx = s.at(0).get<double>(), sy = s.at(1).get<double>();
    Affine m;
    m.a = std::cos(z) * sx;
    m.b = -std::sin(z) * sy;
    m.c = std::sin(z) * sx;
    m.d = std::cos(z) * sy;
    m.tx = p.at(0).get<double>();
    m.ty = p.at(1).get<double>();
    return m;
}

// LocalOf uses only the z turn, so an object turned about x or y by more than 1e-4 degrees has no
// correct 2D matrix; ScreenMap::Read refuses it.
bool TurnedOutOfPlane(const json& object) {
    const json& r = object.at("rotation");
    return std::fabs(r.at(0).get<double>()) > 1e-4 || std::fabs(r.at(1).get<double>()) > 1e-4;
}

}  // namespace

// ---------------------------------------------------------------- models

const std::vector<std::string>& ShapeNames() {
    return testkit::CatalogueNames();
}

int ShapeId(const std::string& name) {
    const auto& names = ShapeNames();
    const auto at = std::find(names.begin(), names.end(), name);
    return at == names.end() ? -1 : static_cast<int>(at - names.begin());
}

// ---------------------------------------------------------------- runs

std::string TempPath(const std::string& name) {
    // The count goes in front of the name, so two runs asking for "dump.json" get 1-dump.json and
    // 2-dump.json and do not overwrite each other.
    static std::atomic<int> counter{0};
    return (Folder() / (std::to_string(++counter) + "-" + name)).string();
}

json ReplayJson(const std::vector<PointerEvent>& events) {
    json list = json::array();
    for (const PointerEvent& e : events) {
        if (e.type == "key")
            list.push_back({{"frame", e.frame}, {"type", "key"}, {"key", "back"}});
        else
            list.push_back(
                {{"frame", e.frame}, {"type", e.type}, {"x", e.screen.x}, {"y", e.screen.y}});
    }
    return {{"events", std::move(list)}};
}

RunResult RunInProcess(const RunPlan& plan) {
    app::Options o;
    o.headless = true;
    o.memoryPrefs = plan.prefsPath.empty();
    o.prefsPath = plan.prefsPath;
    o.scene = plan.scene;
    o.frames = plan.frames;
    o.width = plan.width;
    o.height = plan.height;
    o.dpi = plan.dpi;
    o.assetsDir = plan.assetsDir;
    o.screenshotDir = plan.screenshotDir;
    o.sheetsDir = plan.sheetsDir;
    // Gate questions repeat, as in binary runs.
    o.seed = 1;
    o.dumpFile = TempPath("dump.json");
    if (!plan.events.empty()) {
        o.replayFile = TempPath("replay.json");
        WriteReplay(o.replayFile, plan.events);
    }
    // The log and the selected shape are static and outlast a run, so both are set before each
    // one. RunBinary has no argument for selectedShape; offline, in turn, is read only there.
    engine::Log::Clear();
    ShapesManager::Shape::selectedShapeID = plan.selectedShape;
    RunResult result;
    result.exitCode = app::Run(o);
    result.dump = ReadJsonFile(o.dumpFile);
    return result;
}

RunResult RunBinary(const RunPlan& plan) {
    const std::string dump = TempPath("dump.json");
    std::vector<std::string> args = {
        KIDS_APP_BINARY, "--headless", "--prefs",
        plan.prefsPath.empty() ? ":memory:" : plan.prefsPath, "--scene", plan.scene, "--frames",
        std::to_string(plan.frames), "--size",
        std::to_string(plan.width) + "x" + std::to_string(plan.height), "--dump", dump,
        // Gate questions repeat, so a replay finds its keys again.
        "--seed", "1"};
    if (!plan.assetsDir.empty()) args.insert(args.end(), {"--assets", plan.assetsDir});
    if (plan.dpi > 0) args.insert(args.end(), {"--dpi", std::to_string(plan.dpi)});
    if (plan.offline) args.push_back("--offline");
    if (!plan.screenshotDir.empty()) args.insert(args.end(), {"--screenshot", plan.screenshotDir});
    if (!plan.sheetsDir.empty()) args.insert(args.end(), {"--sheets", plan.sheetsDir});
    if (!plan.events.empty()) {
        const std::string replay = TempPath("replay.json");
        WriteReplay(replay, plan.events);
        args.insert(args.end(), {"--replay", replay});
    }
    // argv points into the strings of args, so args must be finished by here: a later insert could
    // move them. The list ends with a null pointer, as posix_spawn requires.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    RunResult result;
    pid_t pid = 0;
    // posix_spawn takes argv[0] as a path and does not search PATH. If the start or the wait
    // fails, the result goes back with its initial values and no dump is read.
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return result;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return result;
    // Only a normal exit has an exit status; a child ended by a signal gives -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.dump = ReadJsonFile(dump);
    return result;
}

// ---------------------------------------------------------------- the dump

const json* FindObject(const json& dump, const std::string& path) {
    if (!dump.is_object() || !dump.contains("objects")) return nullptr;
    for (const json& o : dump["objects"])
        if (o.value("path", "") == path) return &o;
    return nullptr;
}

const json* FindComponent(const json& object, const std::string& type) {
    for (const json& c : object.at("components"))
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

bool RectCentre(const json& object, Point& out) {
    if (!object.contains("worldRect")) return false;
    // worldRect is x, y, width, height: 10, 20, 100, 40 has its centre at (60, 40). For an object
    // without a rectangle, out is left as it was.
    const json& r = object["worldRect"];
    out = {r.at(0).get<double>() + r.at(2).get<double>() / 2,
           r.at(1).get<double>() + r.at(3).get<double>() / 2};
    return true;
}

namespace {
const json* FindNamedWith(const json& dump, const std::string& name, const std::string& type) {
    if (!dump.is_object() || !dump.contains("objects")) return nullptr;
    for (const json& o : dump["objects"]) {
        const std::string path = o.value("path", "");
        // For a path without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path
        // is compared. The component is asked for as well because objects of another kind may
        // share the name.
        if (path.substr(path.rfind('/') + 1) == name && FindComponent(o, type)) return &o;
    }
    return nullptr;
}
}  // namespace

const json* FindShape(const json& dump, const std::string& name) {
    return FindNamedWith(dump, name, "Shape");
}

const json* FindTile(const json& dump, int id) {
    return FindNamedWith(dump, "Shape-" + std::to_string(id), "TableShape");
}

const json* FindButton(const json& dump, const std::string& name) {
    return FindNamedWith(dump, name, "Button");
}

std::string TextOf(const json& dump, const std::string& name) {
    const json* object = FindNamedWith(dump, name, "Text");
    return object ? FindComponent(*object, "Text")->value("text", "") : "";
}

const json* StrokeFill(const json& dump, const std::string& shape, const std::string& path) {
    const json* root = FindShape(dump, shape);
    if (!root) return nullptr;
    const json* fill =
        FindObject(dump, root->at("path").get<std::string>() + "/Paths/" + path + "/Fill");
    return fill ? FindComponent(*fill, "Image") : nullptr;
}

int ClipStarts(const json& dump, const std::string& clip) {
    int n = 0;
    if (dump.is_object() && dump.contains("sounds"))
        for (const json& s : dump["sounds"])
            if (s.value("event", "") == "start" && s.value("clip", "") == clip) ++n;
    return n;
}

std::vector<std::string> ErrorLines(const json& dump) {
    std::vector<std::string> lines;
    if (dump.is_object() && dump.contains("log"))
        for (const json& line : dump["log"]) {
            const std::string text = line.get<std::string>();
            // rfind from position 0 can match only at the start, so this is a prefix test; "error"
            // further on in a line does not count.
            if (text.rfind("error", 0) == 0) lines.push_back(text);
        }
    return lines;
}

// ---------------------------------------------------------------- screen map

Affine Affine::Then(const Affine& l) const {
    // The result applies l first and this one after it, so a parent stands on the left. With a
    // parent that scales by 2 and moves by 10, a child at x 3 lands at 2 * 3 + 10 = 16.
    Affine m;
    m.a = a * l.a + b * l.c;
    m.b = a * l.b + b * l.d;
    m.c = c * l.a + d * l.c;
    m.d = c * l.b + d * l.d;
    m.tx = a * l.tx + b * l.ty + tx;
    m.ty = c * l.tx + d * l.ty + ty;
    return m;
}

bool ScreenMap::Read(const json& dump, const shapegen::ShapeLayout& layout, std::string& error) {
    // The fields are filled as the dump is read, so after a false return the map may be half set
    // and must not be used.
    layout_ = layout;
    if (!dump.is_object() || !dump.contains("camera") || !dump["camera"].is_object()) {
        error = "the dump has no main camera";
        return false;
    }
    const json& camera = dump["camera"];
    camera_ = Vec2Of(camera.at("position"));
    orthographicSize_ = camera.at("orthographicSize").get<double>();
    width_ = camera.at("screen").at(0).get<double>();
    height_ = camera.at("screen").at(1).get<double>();

    const json* root = FindShape(dump, layout.name);
    if (!root) {
        error = "no shape object named " + layout.name + " in the dump";
        return false;
    }
    rootPath_ = root->at("path").get<std::string>();
    dumpedRoot_ = Vec2Of(root->at("position"));
    // Compose from the top: every ancestor is listed by its path.
    std::vector<std::string> chain;
    // Root/Group/Star gives Root/Group/Star, Root/Group and Root, in that order; the loop below
    // runs through them backwards so that the topmost parent is multiplied in first.
    for (std::string p = rootPath_;;) {
        chain.push_back(p);
        const size_t slash = p.rfind('/');
        if (slash == std::string::npos) break;
        p = p.substr(0, slash);
    }
    root_ = Affine{};
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const json* object = FindObject(dump, *it);
        if (!object) {
            error = "no object " + *it + " in the dump";
            return false;
        }
        if (TurnedOutOfPlane(*object)) {
            error = *it + " is turned out of the screen's plane";
            return false;
        }
        root_ = root_.Then(LocalOf(*object));
    }
    return true;
}

Point ScreenMap::WorldToScreen(Point w) const {
    // orthographicSize is half the visible height in world units; the width follows from the
    // screen's proportions. At size 5 on 1280 by 720, halfW is about 8.89; a point at the camera
    // lands on (640, 360) and one 5 units above it on y 720, so y grows upwards.
    const double halfH = orthographicSize_;
    const double halfW = halfH * width_ / height_;
    return {((w.x - camera_.x) / halfW + 1) * 0.5 * width_,
            ((w.y - camera_.y) / halfH + 1) * 0.5 * height_};
}

double ScreenMap::PixelsPerModel() const {
    return Distance(ModelToScreen({0, 0}), ModelToScreen({1, 0}));
}

Placed Place(const std::string& name, RunPlan base) {
    // The shape is selected through the plan, and the run stops a frame before kFirstPress with
    // the base's events dropped, so the dump shows the shape before a stroke is made.
    base.selectedShape = ShapeId(name);
    base.frames = kFirstPress - 1;
    base.events.clear();
    RunResult run = RunInProcess(base);
    if (run.exitCode != 0 || run.dump.is_null())
        throw std::runtime_error("the screen of " + name + " did not run");
    Placed placed{run.dump, {}};
    std::string error;
    if (!placed.map.Read(run.dump, Layout(name), error)) throw std::runtime_error(error);
    return placed;
}

// ---------------------------------------------------------------- scripts

int AppendStroke(std::vector<PointerEvent>& events, const ScreenMap& map,
                 const shapegen::Stroke& stroke, int frame, const TraceSettings& settings) {
    // Rounded up so that no move is longer than stepModel: a length of 1 at 0.3 gives 4 moves of
    // 0.25. A length of 0 still gives one.
    const int steps =
        std::max(1, static_cast<int>(std::ceil(stroke.Length() / settings.stepModel)));
    events.push_back({frame++, "down", map.ModelToScreen(stroke.Start())});
    if (stroke.kind != shapegen::StrokeKind::Dot)
        for (int i = 1; i <= steps; ++i)
            events.push_back(
                {frame++, "move", map.ModelToScreen(stroke.At(static_cast<double>(i) / steps))});
    events.push_back({frame++, "up", map.ModelToScreen(stroke.End())});
    return frame;
}

int AppendShape(std::vector<PointerEvent>& events, const ScreenMap& map,
                const shapegen::ShapeModel& model, int frame, const TraceSettings& settings) {
    for (const shapegen::Stroke& s : model.strokes)
        frame = AppendStroke(events, map, s, frame, settings) + settings.gapFrames;
    return frame;
}

int AppendTap(std::vector<PointerEvent>& events, Point screen, int frame) {
    events.push_back({frame++, "down", screen});
    events.push_back({frame++, "up", screen});
    return frame;
}

int AppendMoves(std::vector<PointerEvent>& events, Point to, int frame, double stepPixels) {
    // Goes on from where the last event left the pointer. Without events, start and end are the
    // same and a single move to the target is written.
    const Point from = events.empty() ? to : events.back().screen;
    const int steps = std::max(1, static_cast<int>(std::ceil(Distance(from, to) / stepPixels)));
    for (int i = 1; i <= steps; ++i)
        events.push_back({frame++, "move", from + (to - from) * (static_cast<double>(i) / steps)});
    return frame;
}

FlowScript AlbumThroughShapes(int count, const RunPlan& base) {
    RunPlan album = base;
    album.scene = "Album";
    album.frames = kAlbumTap - 1;
    album.events.clear();
    const RunResult shown = RunInProcess(album);
    const json* tile = FindTile(shown.dump, 0);
    Point tap;
    if (!tile || !RectCentre(*tile, tap)) throw std::runtime_error("no first tile in the album");

    RunPlan game = base;
    game.scene = "Game";
    FlowScript script;
    int frame = AppendTap(script.events, tap, kAlbumTap) + kLoadFrames;
    for (int id = 0; id < count; ++id) {
        const std::string& name = ShapeNames().at(static_cast<size_t>(id));
        // Each shape's place and its next button come from a separate run that opens Game on that
        // shape. The script relies on the app showing the same layout when the shape is reached
        // through the album or the next button.
        const Placed placed = Place(name, game);
        frame = AppendShape(script.events, placed.map, Model(name), frame);
        // The last shape gets no tap on the next button, so the script ends with that shape still
        // on screen.
        if (id + 1 == count) break;
        const json* next = FindButton(placed.dump, "NextButton");
        Point at;
        if (!next || !RectCentre(*next, at)) throw std::runtime_error("no next button");
        frame = AppendTap(script.events, at, frame + kSettleFrames) + kLoadFrames;
    }
    script.frames = frame + kSettleFrames;
    return script;
}

}  // namespace e2e
