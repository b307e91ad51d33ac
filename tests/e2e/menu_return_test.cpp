// The way back to the menu from the tracing scenes, replayed through the app:
// the album's home button fades to the menu, and the tracing screen gets
// there through the album (the album's back key: tests/scenes/album_test.cpp).
#include <gtest/gtest.h>

#include "tests/e2e/e2e_kit.h"
#include "tests/e2e/journey.h"  // the fade and state helpers
#include "tools/content/content_tables.h"

namespace {

using e2e::json;

const char* const kAlbumHome = "MenuReturn/Canvas/Home";
const char* const kGameHome = "Canvas/TopBar/HomeButton";

const std::string& MenuScene() {
    return content::ContentOf(KIDS_CONTENT_DIR).menu.scene;
}

e2e::RunPlan Plan(const std::string& scene, int frames) {
    e2e::RunPlan plan;
    plan.scene = scene;
    plan.frames = frames;
    return plan;
}

// Where the object is on the screen of the scene, before any input.
e2e::Point CentreOf(const std::string& scene, const std::string& path) {
    const e2e::RunResult shown = e2e::RunInProcess(Plan(scene, e2e::kAlbumTap - 1));
    const json* object = e2e::FindObject(shown.dump, path);
    e2e::Point centre;
    if (!object || !e2e::RectCentre(*object, centre))
        ADD_FAILURE() << path << " is not on the screen of " << scene;
    return centre;
}

TEST(MenuReturn, AlbumHomeButtonFadesToTheMenu) {
    const e2e::Point home = CentreOf("Album", kAlbumHome);
    e2e::RunPlan run = Plan("Album", 0);
    const int tapped = e2e::AppendTap(run.events, home, e2e::kAlbumTap);

    // The fade is running and the album is still up.
    run.frames = tapped + 10;
    const e2e::RunResult fading = e2e::RunInProcess(run);
    ASSERT_EQ(fading.exitCode, 0);
    EXPECT_EQ(fading.dump["scene"], "Album");
    EXPECT_EQ(e2e::AnimatorState(fading.dump, "MenuReturn/Canvas/Fade"), "FadeOut");

    run.frames = tapped + e2e::kFadeFrames;
    const e2e::RunResult after = e2e::RunInProcess(run);
    ASSERT_EQ(after.exitCode, 0);
    EXPECT_EQ(after.dump["scene"], MenuScene());
    EXPECT_EQ(e2e::ErrorLines(after.dump), std::vector<std::string>{});
}

TEST(MenuReturn, TracingScreenReachesTheMenuThroughTheAlbum) {
    const e2e::Point gameHome = CentreOf("Game", kGameHome);
    const e2e::Point albumHome = CentreOf("Album", kAlbumHome);
    e2e::RunPlan run = Plan("Game", 0);
    const int inAlbum = e2e::AppendTap(run.events, gameHome, e2e::kAlbumTap) + e2e::kLoadFrames;
    const int tapped = e2e::AppendTap(run.events, albumHome, inAlbum + e2e::kAlbumTap);

    run.frames = tapped - 1;
    const e2e::RunResult album = e2e::RunInProcess(run);
    ASSERT_EQ(album.exitCode, 0);
    EXPECT_EQ(album.dump["scene"], "Album");

    run.frames = tapped + e2e::kFadeFrames;
    const e2e::RunResult menu = e2e::RunInProcess(run);
    ASSERT_EQ(menu.exitCode, 0);
    EXPECT_EQ(menu.dump["scene"], MenuScene());
    EXPECT_EQ(e2e::ErrorLines(menu.dump), std::vector<std::string>{});
}

}  // namespace
