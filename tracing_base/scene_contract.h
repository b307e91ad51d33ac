#pragma once
// The names the tracing screens, the album and the shape generator agree on:
// tags, object names, animator parameters and script types written into the
// scene and template files, and the rules that read and build stroke names
// and the guiding hand's parameter. Plain strings, no engine: the generator
// builds the templates with the same names the scripts look up.
#include <optional>
#include <string>

namespace contract {

// ---- tags --------------------------------------------------------------
inline constexpr const char* kPathTag = "Path";          // a stroke object
inline constexpr const char* kFillTag = "Fill";          // a stroke's fill image
inline constexpr const char* kStartTag = "Start";        // a stroke's start collider
inline constexpr const char* kNumberTag = "Number";      // a stroke's order badge
inline constexpr const char* kColliderTag = "Collider";  // a stroke's body colliders
inline constexpr const char* kMessageTag = "Message";    // the reset question's text

// ---- object names --------------------------------------------------------
// Inside a shape template.
inline constexpr const char* kPathsObject = "Paths";
inline constexpr const char* kFillObject = "Fill";
inline constexpr const char* kStartObject = "Start";
inline constexpr const char* kNumbersObject = "Numbers";
inline constexpr const char* kBodyObject = "Body";
// A stroke's direction arrows, shown while the stroke is the marked one.
inline constexpr const char* kArrowsObject = "Arrows";
inline constexpr const char* kGuideObject = "Guide";
inline constexpr const char* kTracingHandObject = "TracingHand";
inline constexpr const char* kShapeColliderObject = "Collider";
// Inside a tracing scene.
inline constexpr const char* kAudioSourcesObject = "AudioSources";
inline constexpr const char* kResetConfirmDialogObject = "ResetConfirmDialog";
inline constexpr const char* kNextButtonObject = "NextButton";
inline constexpr const char* kWhiteAreaObject = "WhiteArea";
inline constexpr const char* kTimeObject = "Time";

// ---- animator parameters --------------------------------------------------
inline constexpr const char* kSelectParameter = "Select";        // badges, next button
inline constexpr const char* kRunningParameter = "Running";      // win panels, area, stars
inline constexpr const char* kCompletedParameter = "Completed";  // the shape's pulse
inline constexpr const char* kOnParameter = "On";                // dialogs
inline constexpr const char* kOffParameter = "Off";

// ---- script types ---------------------------------------------------------
inline constexpr const char* kShapeScript = "Shape";
inline constexpr const char* kPathScript = "Path";

// ---- stroke names ---------------------------------------------------------
// A stroke is named "Path-<from>-<to>" after the two ends of its model; the
// progress store keys its colour by the same two numbers.
struct StrokeEnds {
    int from = 0;
    int to = 0;
};

// "Path-<from>-<to>".
std::string StrokeName(int from, int to);

// The two numbers after the first two "-" of name (Path-3-4 gives 3 and 4;
// parts after a third "-" are ignored). Each must be plain decimal digits, no
// sign: a name the generator could not have written reads as no numbers, so
// the tracing screen never stores a colour under a key the album does not read.
std::optional<StrokeEnds> ParseStrokeName(const std::string& name);

// The shape object's name up to its first "-" (the whole name without one).
std::string ShapeTitle(const std::string& shapeName);

// The guiding hand's animator parameter of a stroke: the stroke's name with
// every "Path" replaced by the shape's title (A-1-2 for Path-1-2 of A).
std::string HandParameter(const std::string& shapeName, const std::string& strokeName);

}  // namespace contract
