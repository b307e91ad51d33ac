// The generated templates: every one loads without a log line and holds what
// the tracing scripts and the album look up by name, tag and parameter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>

#include "engine/anim/animator.h"
#include "engine/log.h"
#include "engine/physics2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "tests/shapes/shape_kit.h"
#include "tools/shapegen/template_writer.h"
#include "tracing/shape.h"
#include "tracing_base/common_util.h"
#include "tracing_base/scene_contract.h"

namespace shapes_test {
namespace {

using engine::GameObject;

// Whole lists are compared, so a missing, extra or reordered shape fails, and the message shows
// both lists.
TEST(StrokeModels, AreTheCatalogueShapesInOrderEachWithStrokes) {
    std::vector<std::string> names;
    for (const shapegen::ShapeModel& m : Models().shapes) {
        names.push_back(m.name);
        EXPECT_FALSE(m.strokes.empty()) << m.name;
    }
    EXPECT_EQ(names, ExpectedNames());
}

// "A" and "a" must stay two files on a file system that ignores case.
TEST(StrokeModels, GeneratedFileNamesDifferWhateverTheirCase) {
    for (const char* folder : {"shapes", "anim/shapes"}) {
        // Holds the lower-case names of one folder. "A.json" and "a.json" would both become
        // "a.json", and the second insert would report false.
        std::set<std::string> seen;
        size_t files = 0;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(KIDS_BAKED_DIR) / folder)) {
            std::string name = entry.path().filename().string();
            // tolower is undefined for negative values other than EOF, hence the unsigned char
            // parameter.
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            EXPECT_TRUE(seen.insert(name).second) << folder << ": " << entry.path().filename();
            ++files;
        }
        // An empty folder would pass the loop above with nothing checked. The bound is strict: one
        // entry per shape is not enough.
        EXPECT_GT(files, ExpectedNames().size()) << folder;
    }
}

// Feeds three small documents to the reader. The first spells "from" as "form", and the error has
// to name the bad key. The other two bracket the sweep limit: 400 degrees is refused while a full
// turn of 360 is accepted. All three share m and error, so the last also shows that an earlier
// refusal does not carry over into a good read.
TEST(StrokeModels, ReadingRefusesAMisspeltKeyAndAnOpenSweep) {
    shapegen::ModelSet m;
    std::string error;
    EXPECT_FALSE(shapegen::ReadModels(
        R"({"shapes": [{"name": "L", "strokes": [{"kind": "line", "form": [0, 1], "to": [0, 0]}]}]})",
        m, error));
    EXPECT_NE(error.find("form"), std::string::npos) << error;
    EXPECT_FALSE(shapegen::ReadModels(
        R"({"shapes": [{"name": "O", "strokes": [{"kind": "arc", "centre": [0, 0], "radius": 1,
            "start": 0, "sweep": 400, "direction": "ccw"}]}]})",
        m, error));
    EXPECT_TRUE(shapegen::ReadModels(
        R"({"shapes": [{"name": "O", "strokes": [{"kind": "arc", "centre": [0, 0], "radius": 1,
            "start": 0, "sweep": 360, "direction": "cw"}]}]})",
        m, error))
        << error;
}

// These tests inspect the loaded template itself; no live copy is made and no frame runs.
class TemplateTest : public ShapeWorld, public ::testing::WithParamInterface<std::string> {};

TEST_P(TemplateTest, LoadsWithoutALogLine) {
    // The log is shared by the whole process, so lines from earlier tests and from SetUp are
    // dropped before the load being judged.
    engine::Log::Clear();
    ASSERT_NE(Template(GetParam()), nullptr);
    // Joined up so that a failure prints what was logged, not just that something was.
    std::string lines;
    for (const std::string& line : engine::Log::Lines()) lines += line + "\n";
    EXPECT_TRUE(engine::Log::Lines().empty()) << lines;
}

// Walks one template from the root down: the root's own parts, the animator's parameters, then
// each stroke's object with its fill, start, badges and colliders. ASSERT guards whatever later
// lines dereference or index, and EXPECT covers the rest, so one run reports as many faults as it
// can.
TEST_P(TemplateTest, HoldsThePartsTheScriptsAndTheAlbumLookUp) {
    const std::string name = GetParam();
    GameObject* root = Template(name);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), name);
    ASSERT_NE(root->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_FALSE(root->GetComponent<engine::Canvas>()->IsOverlay());
    for (const char* child : {"TracingHand", "Collider", "Paths", "Guide"})
        EXPECT_NE(root->FindChild(child), nullptr) << child;

    const Shape* shape = root->GetComponent<Shape>();
    ASSERT_NE(shape, nullptr);
    const std::vector<GameObject*> pathObjects =
        CommonUtil::FindChildrenByTag(root->FindChild("Paths"), "Path");
    // Both counts must match before the loop below, which uses one index for the path objects and
    // for shape->paths.
    ASSERT_EQ(pathObjects.size(), Model(name).strokes.size());
    ASSERT_EQ(shape->paths.size(), pathObjects.size());

    const auto* animator = root->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->controller(), nullptr);
    const engine::AnimatorController& controller = *animator->controller();
    auto isOfType = [&controller](const std::string& parameter, engine::ParameterType type) {
        const int i = controller.FindParameter(parameter);
        // FindParameter gives a negative index for an unknown name, so the sign is tested before
        // the cast to size_t. A parameter of the right name but another type fails as well.
        return i >= 0 && controller.parameters[static_cast<size_t>(i)].type == type;
    };
    auto isTrigger = [&](const std::string& p) {
        return isOfType(p, engine::ParameterType::Trigger);
    };
    // A stroke's hand flag is a bool, so clearing it stops the hand at once.
    auto isBool = [&](const std::string& p) { return isOfType(p, engine::ParameterType::Bool); };
    // The controller carries a trigger named after the shape itself, beside the "Completed" one
    // that starts the pulse.
    EXPECT_TRUE(isTrigger(name));
    EXPECT_TRUE(isTrigger("Completed"));

    std::vector<std::string> ends;
    for (size_t i = 0; i < pathObjects.size(); ++i) {
        GameObject& p = *pathObjects[i];
        SCOPED_TRACE(p.Path());
        // The list is the tracing order, which is the order under "Paths".
        EXPECT_EQ(shape->paths[i].TryGet(), p.GetComponent<Path>());
        // Needed besides the comparison above, which would also hold if both sides were null.
        ASSERT_NE(p.GetComponent<Path>(), nullptr);
        ASSERT_TRUE(p.HasRect());

        // Path-from-to in the one form the stroke-name reader takes back,
        // unique within the shape.
        const std::string& n = p.name();
        const std::optional<contract::StrokeEnds> strokeEnds = contract::ParseStrokeName(n);
        ASSERT_TRUE(strokeEnds) << n;
        // Parsing alone might accept several spellings of the same ends. Writing the parsed ends
        // back and comparing allows only the standard one.
        EXPECT_EQ(contract::StrokeName(strokeEnds->from, strokeEnds->to), n);
        // Keeps what follows the first dash: "Path-1-2" gives "1-2". The uniqueness check after
        // the loop compares these.
        ends.push_back(n.substr(n.find('-') + 1));
        EXPECT_TRUE(isBool(shape->HandName(*p.GetComponent<Path>())));

        const Path& path = *p.GetComponent<Path>();
        GameObject* fill = CommonUtil::FindChildByTag(&p, "Fill");
        ASSERT_NE(fill, nullptr);
        const engine::Image* image = fill->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->type, engine::ImageType::Filled);
        // A template starts untraced, so its fill shows nothing yet.
        EXPECT_EQ(image->FillAmount(), 0);
        // Only a linear stroke fills vertically. Arcs and dots alike, Radial and Point, need a
        // Radial360 image.
        EXPECT_EQ(image->fillMethod, path.fillMethod == FillMethod::Linear
                                         ? engine::FillMethod::Vertical
                                         : engine::FillMethod::Radial360);

        GameObject* start = p.FindChild("Start");
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->tag(), "Start");
        EXPECT_NE(start->GetComponent<engine::Collider2D>(), nullptr);

        GameObject* numbers = p.FindChild("Numbers");
        ASSERT_NE(numbers, nullptr);
        const auto badges = CommonUtil::FindChildrenByTag(numbers, "Number");
        ASSERT_FALSE(badges.empty());
        // Every badge needs its own animator with a "Select" bool, since a stroke may have several
        // badges and they pulse together when it is marked.
        for (GameObject* badge : badges) {
            EXPECT_NE(badge->GetComponent<engine::Image>(), nullptr);
            const auto* badgeAnimator = badge->GetComponent<engine::Animator>();
            ASSERT_NE(badgeAnimator, nullptr);
            ASSERT_NE(badgeAnimator->controller(), nullptr);
            const int select = badgeAnimator->controller()->FindParameter("Select");
            // Stops before the cast below, where -1 would turn into a huge index.
            ASSERT_GE(select, 0);
            EXPECT_EQ(badgeAnimator->controller()->parameters[static_cast<size_t>(select)].type,
                      engine::ParameterType::Bool);
        }

        // Looks for at least one direct child that has both the tag and a collider component. The
        // start's collider does not count, as its tag is "Start".
        bool body = false;
        for (GameObject* child : p.children())
            body =
                body || (child->tag() == "Collider" && child->GetComponent<engine::Collider2D>());
        EXPECT_TRUE(body);
    }
    // adjacent_find sees only neighbours, so equal ends must be brought together first: "1-2",
    // "2-3", "1-2" sorts to "1-2", "1-2", "2-3", and the pair is found.
    std::sort(ends.begin(), ends.end());
    EXPECT_EQ(std::adjacent_find(ends.begin(), ends.end()), ends.end());
}

// Each catalogue name becomes a test of its own, such as
// AllShapes/TemplateTest.LoadsWithoutALogLine/Shape_A, so a failure points at one shape and can be
// rerun alone.
INSTANTIATE_TEST_SUITE_P(AllShapes, TemplateTest, ::testing::ValuesIn(ExpectedNames()),
                         [](const auto& info) { return ParamName(info.param); });

}  // namespace
}  // namespace shapes_test
