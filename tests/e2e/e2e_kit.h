#pragma once
// Runs of the whole app, in this process through app::Run or as the real
// binary, fed pointer events along the stroke models and read back from the
// run's JSON dump. Shared by the end-to-end tests and the app benchmarks.
//
// A model point reaches the screen in three steps: the generator's own layout
// (shapegen::ShapeLayout::ToTemplate: the model minus the shape's origin,
// times the template units per model unit), the placed shape's transform read
// from a dump (its ancestors' local positions, z turns and scales composed),
// and the main camera (orthographic size, screen size; pixels from the
// lower-left corner, y up).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/kit/stroke_models.h"

namespace e2e {

using nlohmann::json;
using shapegen::Point;

// --- stroke models ---

// The catalogue's shapes in order (testkit::CatalogueNames).
const std::vector<std::string>& ShapeNames();
// Position of the shape in ShapeNames (its catalogue ID); -1 when it is not there.
int ShapeId(const std::string& name);
// The stroke models and the layout the generator made each template from.
using testkit::Layout;
using testkit::Model;
using testkit::Models;

// --- runs ---

struct PointerEvent {
    int frame = 0;
    std::string type;  // "down", "move", "up", or "key" (the back key)
    Point screen;
};

struct RunPlan {
    std::string scene = "Game";
    int frames = 10;
    int selectedShape = 0;  // preset before the run (in-process runs only)
    std::vector<PointerEvent> events;
    int width = 1280, height = 720;
    float dpi = 0;              // 0: the app's default
    std::string assetsDir;      // empty: the build's assets
    std::string screenshotDir;  // set: frames are drawn offscreen
    std::string prefsPath;      // the store file; empty: in memory
    bool offline = false;       // binary runs: no internet
    std::string sheetsDir;      // where practice sheets go; empty: the app's choice
};

struct RunResult {
    int exitCode = -1;
    json dump;  // null when the run wrote none
};

// A fresh file path under this process's own temporary folder.
std::string TempPath(const std::string& name);
// The replay file's JSON for the events.
json ReplayJson(const std::vector<PointerEvent>& events);
// app::Run in this process, with the store in memory (or the plan's file) and
// the log cleared first.
RunResult RunInProcess(const RunPlan& plan);
// The kidsapp binary of this build, with --headless, --prefs :memory:, a
// replay of the events and a dump (selectedShape is not used: the binary
// opens on its first shape).
RunResult RunBinary(const RunPlan& plan);

// --- the dump ---

const json* FindObject(const json& dump, const std::string& path);
const json* FindComponent(const json& object, const std::string& type);
// The live shape: the object carrying a "Shape" script whose name is `name`; null when none.
const json* FindShape(const json& dump, const std::string& name);
// The centre of an object's screen rectangle ("worldRect"; pixels on an overlay canvas).
bool RectCentre(const json& object, Point& out);
// The album tile of the shape (an object "Shape-<id>" with a TableShape script); null when none.
const json* FindTile(const json& dump, int id);
// The first object of that name (the last part of its path) with a Button; null when none.
const json* FindButton(const json& dump, const std::string& name);
// The text of the first object of that name with a Text; "" when none.
std::string TextOf(const json& dump, const std::string& name);
// The Image of the stroke's fill ("<shape>/Paths/<path>/Fill") on the live shape; null when
// missing.
const json* StrokeFill(const json& dump, const std::string& shape, const std::string& path);
// Starts of the clip called `clip` on any source (one-shot sounds play on a source of their own).
int ClipStarts(const json& dump, const std::string& clip);
// The log lines that report errors.
std::vector<std::string> ErrorLines(const json& dump);

// --- model points on the screen ---

// z-turn, uniform or not scale and offset in the plane: world = M * local + t.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Point Apply(Point p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Affine Then(const Affine& local) const;  // this * local
};

class ScreenMap {
  public:
    // From a dump of the screen with the shape on it; false with the reason when
    // the shape or the camera is missing or the shape is turned out of the plane.
    bool Read(const json& dump, const shapegen::ShapeLayout& layout, std::string& error);

    Point TemplateToWorld(Point templatePoint) const { return root_.Apply(templatePoint); }
    Point ModelToWorld(Point model) const { return TemplateToWorld(layout_.ToTemplate(model)); }
    Point WorldToScreen(Point world) const;
    Point ModelToScreen(Point model) const { return WorldToScreen(ModelToWorld(model)); }
    // Screen pixels per model unit (for step sizes).
    double PixelsPerModel() const;
    // The root's world position as the dump gives it, and as composed here.
    Point DumpedRoot() const { return dumpedRoot_; }
    Point ComposedRoot() const { return {root_.tx, root_.ty}; }
    const std::string& RootPath() const { return rootPath_; }

  private:
    shapegen::ShapeLayout layout_;
    Affine root_;
    Point dumpedRoot_;
    std::string rootPath_;
    Point camera_;
    double orthographicSize_ = 5;
    double width_ = 1, height_ = 1;
};

// The tracing screen on one shape, before any input: its dump and where its strokes are.
struct Placed {
    json dump;
    ScreenMap map;
};
// The first frame a press may come in: the shape is built and its first stroke marked.
constexpr int kFirstPress = 6;
// Runs `base` (its scene, assets and size) on the shape until just before
// kFirstPress; throws with the reason when the screen or the shape is missing.
Placed Place(const std::string& name, RunPlan base);

// --- pointer scripts along the strokes ---

// Frames of the album before a tap (its table is built in its second frame),
// and frames a scene change or a new shape is given before the next press.
constexpr int kAlbumTap = 5;
constexpr int kLoadFrames = 20;
// Frames after a shape's last lift until its last stroke has filled up.
constexpr int kSettleFrames = 70;

struct TraceSettings {
    double stepModel = 0.02;  // most model units between two moves
    int gapFrames = 2;        // frames between lifting and the next press
};

// Presses on the stroke's start at `frame`, moves along it one step a frame
// and lifts at its end; returns the first frame after the lift.
int AppendStroke(std::vector<PointerEvent>& events, const ScreenMap& map,
                 const shapegen::Stroke& stroke, int frame, const TraceSettings& settings = {});
// Every stroke of the model in order; returns the frame after the last lift.
int AppendShape(std::vector<PointerEvent>& events, const ScreenMap& map,
                const shapegen::ShapeModel& model, int frame, const TraceSettings& settings = {});
// A press and a lift at the point on two frames running; returns the frame after the lift.
int AppendTap(std::vector<PointerEvent>& events, Point screen, int frame);
// Moves from the last event's place to `to` in steps of at most stepPixels, one a frame.
int AppendMoves(std::vector<PointerEvent>& events, Point to, int frame, double stepPixels);

// A child's way through the app from the album: a tap on the first tile, then
// the first `count` shapes traced one after another, the next button tapped
// between them. The places come from runs of the album and of each shape
// with `base`'s assets and size; throws when one is missing.
struct FlowScript {
    std::vector<PointerEvent> events;
    int frames = 0;  // the run's length, the last shape settled
};
FlowScript AlbumThroughShapes(int count, const RunPlan& base);

}  // namespace e2e
