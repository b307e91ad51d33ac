// The first frame drawn after a scene change shows the new scene laid out,
// not the unlaid-out rectangles a scene has between its load and its first
// layout: what it drew is what a fresh layout of the same state draws, and
// where the second frame only moves things on (no loading step in between)
// it matches the second.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_setup.h"
#include "engine/render/render.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_layout.h"

namespace {

struct CommandOutline {
    engine::TextureId texture = engine::kWhiteTexture;
    engine::ClipRect clip;
    float left = 0, top = 0, right = 0, bottom = 0;
};

std::vector<CommandOutline> OutlineOf(const engine::DrawList& list) {
    std::vector<CommandOutline> out;
    for (const engine::DrawCommand& c : list.commands) {
        CommandOutline o{c.texture, c.clip, 1e9f, 1e9f, -1e9f, -1e9f};
        for (uint32_t i = c.firstVertex; i < c.firstVertex + c.vertexCount; ++i) {
            const engine::Vec2 p = list.vertices[i].position;
            o.left = std::min(o.left, p.x);
            o.top = std::min(o.top, p.y);
            o.right = std::max(o.right, p.x);
            o.bottom = std::max(o.bottom, p.y);
        }
        out.push_back(o);
    }
    return out;
}

// Empty when the two lists agree within slack pixels; else what differs first.
std::string Difference(const std::vector<CommandOutline>& first,
                       const std::vector<CommandOutline>& second, float slack) {
    std::ostringstream why;
    if (first.size() != second.size()) {
        why << first.size() << " draw commands, then " << second.size();
        return why.str();
    }
    for (size_t i = 0; i < first.size(); ++i) {
        const CommandOutline& a = first[i];
        const CommandOutline& b = second[i];
        if (a.texture != b.texture || !(a.clip == b.clip)) {
            why << "command " << i << " draws another texture or clip";
            return why.str();
        }
        const float moved = std::max({std::abs(a.left - b.left), std::abs(a.top - b.top),
                                      std::abs(a.right - b.right), std::abs(a.bottom - b.bottom)});
        if (moved > slack) {
            why << "command " << i << " spans (" << a.left << "," << a.top << ")-(" << a.right
                << "," << a.bottom << "), a frame later (" << b.left << "," << b.top << ")-("
                << b.right << "," << b.bottom << ")";
            return why.str();
        }
    }
    return {};
}

class FirstFrameOfAScene : public ::testing::Test {
  protected:
    void SetUp() override {
        app::Options o;
        o.headless = true;
        o.memoryPrefs = true;
        o.scene = "Logo";
        // Headless runs draw every offscreen frame in the stats mode (else only
        // the screenshots they save); none is due before the end, and the
        // session never ends here.
        o.screenshotDir = ::testing::TempDir() + "first_frame_" + std::to_string(getpid());
        o.stats = true;
        session = std::make_unique<app::AppSession>(o);
        std::string error;
        ASSERT_TRUE(session->Start(error)) << error;
        ASSERT_NE(session->LastDrawList(), nullptr);
    }

    // Steps one frame and returns the outline of what it drew.
    std::vector<CommandOutline> Frame() {
        session->StepFrame();
        return OutlineOf(*session->LastDrawList());
    }

    // Asks for the scene (unless it is the one loaded at the start) and runs
    // frames until one was drawn showing it. That first frame was drawn laid
    // out; with settles, it also matches the second frame (animated parts, a
    // hand or a spinner, move a few pixels a frame; a missed layout moves
    // whole panels).
    void ExpectFirstFrameLaidOut(const std::string& scene, bool settles) {
        if (session->world().SceneName() != scene) {
            ASSERT_TRUE(session->scenes().LoadScene(scene));
        }
        std::vector<CommandOutline> first;
        for (int i = 0; i < 4 && session->LastDrawnScene() != scene; ++i) first = Frame();
        ASSERT_EQ(session->LastDrawnScene(), scene);
        EXPECT_FALSE(first.empty()) << scene << " drew nothing";
        engine::LayoutUi(session->world());
        engine::DrawList relaid;
        engine::BuildDrawList(session->world(), relaid);
        EXPECT_EQ(Difference(first, OutlineOf(relaid), 0.01f), "") << "first frame of " << scene;
        const std::vector<CommandOutline> second = Frame();
        if (settles) {
            EXPECT_EQ(Difference(first, second, 12), "") << "first frames of " << scene;
        }
    }

    std::unique_ptr<app::AppSession> session;
};

TEST_F(FirstFrameOfAScene, MatchesTheSecondAfterEachChange) {
    // The album shows "Loading..." for one frame, then its table.
    const std::vector<std::pair<std::string, bool>> scenes = {
        {"Logo", true}, {"Album", false}, {"Game", true}, {"Album", false}, {"Logo", true}};
    for (const auto& [scene, settles] : scenes) ExpectFirstFrameLaidOut(scene, settles);
}

}  // namespace
