// Turning the screen while a scene is up: the tracing screen and the album
// lay themselves out again for the new size.
#include <gtest/gtest.h>

#include <string>

#include "album/group.h"
#include "app/app_setup.h"
#include "engine/log.h"
#include "engine/render/font_asset.h"
#include "engine/render/text_layout.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/text.h"
#include "platform/sdl/baked_font.h"
#include "tracing_base/shapes_manager.h"

namespace {

// Runs the app inside the test instead of through scenes::RunApp, because the screen has to change
// size between frames of one session. Open must succeed first, since the other helpers dereference
// the session; after a resize, Steps has to run before RectOf is asked again.
class Resize : public ::testing::Test {
  protected:
    bool Open(const std::string& scene) {
        engine::Log::Clear();
        // The selected shape is static and outlives a session, so a shape left selected by an
        // earlier test in this process would otherwise carry over.
        ShapesManager::Shape::selectedShapeID = 0;
        app::Options o;
        o.headless = true;
        o.memoryPrefs = true;
        o.scene = scene;
        o.width = 1280;
        o.height = 720;
        session = std::make_unique<app::AppSession>(o);
        std::string error;
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // by hand and false lets the caller's ASSERT_TRUE end the test.
        if (!session->Start(error)) {
            ADD_FAILURE() << error;
            return false;
        }
        Steps(20);
        return true;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) session->StepFrame();
    }
    // The rectangle is returned as a copy, so one taken before a resize keeps the old layout for
    // comparison. A missing path records a failure and gives an empty rectangle.
    engine::Rect RectOf(const char* path) {
        engine::GameObject* o = session->world().FindPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->TryRect() ? o->TryRect()->worldRect : engine::Rect{};
    }
    std::unique_ptr<app::AppSession> session;
};

TEST_F(Resize, TheTracingScreenTurnsToPortrait) {
    ASSERT_TRUE(Open("Game"));
    const engine::Rect home = RectOf("Canvas/TopBar/HomeButton");
    const engine::Rect text = RectOf("Canvas/TopBar/WriteText");
    // Landscape: the instruction sits in the buttons' row.
    EXPECT_LT(text.y, home.y + home.height);
    session->world().SetScreenSize(720, 1280);
    Steps(2);
    const engine::Rect turnedHome = RectOf("Canvas/TopBar/HomeButton");
    const engine::Rect turnedText = RectOf("Canvas/TopBar/WriteText");
    // Portrait: a row of its own below them, across the narrow screen.
    EXPECT_LE(turnedText.y + turnedText.height, turnedHome.y);
    EXPECT_LE(turnedText.x + turnedText.width, 720);
    for (const char* pencil : {"Canvas/Pencils/Red", "Canvas/Pencils/Brown"}) {
        const engine::Rect r = RectOf(pencil);
        EXPECT_GE(r.x, 0) << pencil;
        EXPECT_LE(r.x + r.width, 720) << pencil;
    }
}

TEST_F(Resize, TheAlbumTurnsToThreeColumnPages) {
    ASSERT_TRUE(Open("Album"));
    auto columns = [this] {
        engine::GameObject* group = session->world().FindPath("Canvas/Slider/Groups/Group-01");
        EXPECT_NE(group, nullptr);
        auto* grid = group ? group->GetComponent<engine::GridLayoutGroup>() : nullptr;
        // A missing group or grid gives -1, which equals none of the expected column counts.
        return grid ? grid->constraintCount : -1;
    };
    EXPECT_EQ(columns(), 6);
    session->world().SetScreenSize(1080, 2400);
    Steps(2);
    EXPECT_EQ(columns(), 3);
    const engine::Rect last = RectOf("Canvas/Slider/Groups/Group-01/Shape-11");
    EXPECT_GE(last.x, 0);
    EXPECT_LE(last.x + last.width, 1080);
}

// The star badge holds the largest total the album can show, on the
// narrowest screen too.
TEST_F(Resize, TheStarBadgeHoldsTheLargestTotal) {
    std::string error;
    // The font is set before the scene opens, so the badge's layout and the measurement below both
    // use it.
    ASSERT_TRUE(platform::UseBakedDefaultFont(error)) << error;
    ASSERT_TRUE(Open("Album"));
    for (const auto& size : {std::pair{1280, 720}, std::pair{1080, 2400}}) {
        session->world().SetScreenSize(size.first, size.second);
        Steps(2);
        engine::GameObject* label =
            session->world().FindPath("Canvas/Header/StarsBadge/CollectedStars");
        ASSERT_NE(label, nullptr);
        const auto* text = label->GetComponent<engine::Text>();
        ASSERT_NE(text, nullptr);
        const engine::Rect room = label->TryRect()->rect;
        engine::TextLayoutResult laid;
        // The largest total is 73 shapes with 3 stars each, 219. The text is laid out in a
        // rectangle of zero width, so the label's own width has no part in the measurement and is
        // compared only afterwards.
        engine::LayoutText(*engine::DefaultFont(), "219/219", static_cast<float>(text->fontSize),
                           text->alignment, {0, 0, 0, room.height}, laid);
        EXPECT_EQ(laid.lineCount, 1);
        EXPECT_LE(laid.bounds.width, room.width) << size.first << "x" << size.second;
    }
}

}  // namespace
