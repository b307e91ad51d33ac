// The album: 73 tiles in pages of twelve, each new family of shapes on pages
// of its own, the star total, paging, and
// a tile tap that opens the tracing screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "tests/scenes/scenes_kit.h"

namespace {

using scenes::json;

// Runs the app through scenes::RunApp and checks the JSON dump it returns. A Run names the
// starting scene and the number of frames, and optionally events, a screen size or a preferences
// path. Tests that tap a control first do a run without that tap to learn where the target lies,
// then another run from the start with the tap added. TilesIn and FirstTileIn pick tiles by path:
// a tile sits directly under its group, so Shape-0 counts while Shape-0/Content/A does not, and it
// must carry a TableShape.
int TilesIn(const json& dump, const std::string& group) {
    int tiles = 0;
    const std::string prefix = "Canvas/Slider/Groups/" + group + "/Shape-";
    for (const json& o : dump["objects"]) {
        const std::string path = o["path"];
        if (path.rfind(prefix, 0) == 0 && path.find('/', prefix.size()) == std::string::npos &&
            scenes::FindComponent(o, "TableShape"))
            ++tiles;
    }
    return tiles;
}

// The first tile of a group: the lowest shape ID among its tiles; -1 when it has none.
int FirstTileIn(const json& dump, const std::string& group) {
    int first = -1;
    const std::string prefix = "Canvas/Slider/Groups/" + group + "/Shape-";
    for (const json& o : dump["objects"]) {
        const std::string path = o["path"];
        if (path.rfind(prefix, 0) != 0 || path.find('/', prefix.size()) != std::string::npos ||
            !scenes::FindComponent(o, "TableShape"))
            continue;
        // Compared as numbers: as text, Shape-12 would sort before Shape-9.
        const int id = std::stoi(path.substr(prefix.size()));
        if (first < 0 || id < first) first = id;
    }
    return first;
}

TEST(Album, BuildsEveryShapeInPagesOfTwelveEachNewFamilyOnPagesOfItsOwn) {
    const json dump = scenes::RunApp({"Album", 30});
    ASSERT_FALSE(dump.is_null());
    EXPECT_EQ(scenes::ErrorLines(dump), std::vector<std::string>{});
    struct Page {
        const char* group;
        int firstId, tiles;
    };
    // A-L, M-X, Y Z 0-9 as before; then a-l, m-x, y z; then 10-20.
    const Page pages[] = {{"Group-01", 0, 12},  {"Group-02", 12, 12}, {"Group-03", 24, 12},
                          {"Group-04", 36, 12}, {"Group-05", 48, 12}, {"Group-06", 60, 2},
                          {"Group-07", 62, 11}};
    // The 26 small letters fill 12 + 12 + 2, and the eleven numbers start Group-07 instead of
    // using the ten free places. The IDs still run from 0 to 72 without a gap: 60 + 2 + 11 = 73.
    for (const Page& page : pages) {
        EXPECT_EQ(TilesIn(dump, page.group), page.tiles) << page.group;
        EXPECT_EQ(FirstTileIn(dump, page.group), page.firstId) << page.group;
        // Adding 6 to the pointer skips "Group-", so Group-03 gives Pointer-03.
        const std::string pointer = std::string("Canvas/Pointers/Pointer-") + (page.group + 6);
        EXPECT_NE(scenes::FindPath(dump, pointer), nullptr) << pointer;
    }
    EXPECT_EQ(TilesIn(dump, "Group-08"), 0);
    EXPECT_EQ(scenes::FindPath(dump, "Canvas/Pointers/Pointer-08"), nullptr);
    // Each tile holds its own shape: the first small letter and the first number past 9.
    EXPECT_NE(scenes::FindPath(dump, "Canvas/Slider/Groups/Group-04/Shape-36/Content/a"), nullptr);
    EXPECT_NE(scenes::FindPath(dump, "Canvas/Slider/Groups/Group-07/Shape-62/Content/10"), nullptr);
    // Three stars for each of 73 shapes make 219.
    EXPECT_EQ(scenes::TextOf(dump, "CollectedStars"), "0/219");
    EXPECT_EQ(scenes::TextOf(dump, "GroupLabel"), "1/7");
    const json* loading = scenes::FindNamed(dump, "Loading");
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE((*loading)["activeInHierarchy"].get<bool>());
}

struct Screen {
    int width, height;
};

class AlbumScreen : public ::testing::TestWithParam<Screen> {};

TEST_P(AlbumScreen, OpeningPageFitsInsideTheSlider) {
    const Screen s = GetParam();
    const json dump = scenes::RunApp({"Album", 40, s.width, s.height});
    ASSERT_FALSE(dump.is_null());
    const json* slider = scenes::FindPath(dump, "Canvas/Slider");
    ASSERT_NE(slider, nullptr);
    // A worldRect is [x, y, width, height], so the far edges below are sums of two entries.
    const json& view = (*slider)["worldRect"];
    // Counted so that the test cannot pass because no tile matched.
    int checked = 0;
    for (const json& o : dump["objects"]) {
        const std::string path = o["path"];
        if (path.rfind("Canvas/Slider/Groups/Group-01/Shape-", 0) != 0 ||
            !scenes::FindComponent(o, "TableShape"))
            continue;
        const json& r = o["worldRect"];
        EXPECT_GE(r[0].get<float>(), view[0].get<float>()) << path;
        EXPECT_GE(r[1].get<float>(), view[1].get<float>()) << path;
        EXPECT_LE(r[0].get<float>() + r[2].get<float>(),
                  view[0].get<float>() + view[2].get<float>())
            << path;
        EXPECT_LE(r[1].get<float>() + r[3].get<float>(),
                  view[1].get<float>() + view[3].get<float>())
            << path;
        ++checked;
    }
    EXPECT_EQ(checked, 12);
}

// The sizes cover 16:9, 19.5:9 and, at two resolutions, 4:3.
INSTANTIATE_TEST_SUITE_P(PhonesAndTablets, AlbumScreen,
                         ::testing::Values(Screen{1280, 720}, Screen{2340, 1080}, Screen{1024, 768},
                                           Screen{2048, 1536}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             // Names each case after its size, such as 1280x720; GoogleTest needs
                             // these names to be unique and made of letters, digits or
                             // underscores.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST(Album, NextArrowTurnsToTheSecondPage) {
    const json shown = scenes::RunApp({"Album", 30});
    ASSERT_FALSE(shown.is_null());
    const json* next = scenes::FindNamed(shown, "PageNext");
    ASSERT_NE(next, nullptr);
    // The tap comes at frame 40 of 120, which leaves most of the run for the page to glide into
    // place.
    scenes::Run run{"Album", 120};
    scenes::AddTap(run.events, scenes::Centre(*next), 40);
    const json dump = scenes::RunApp(run);
    ASSERT_FALSE(dump.is_null());
    EXPECT_EQ(scenes::TextOf(dump, "GroupLabel"), "2/7");
    // The second page has glided to the middle of the view.
    const json* group = scenes::FindPath(dump, "Canvas/Slider/Groups/Group-02");
    const json* slider = scenes::FindPath(dump, "Canvas/Slider");
    ASSERT_TRUE(group && slider);
    EXPECT_NEAR(scenes::Centre(*group).x, scenes::Centre(*slider).x, 8.0);
}

TEST(Album, TappingTheFirstTileOpensTheTracingScreenOnA) {
    const json shown = scenes::RunApp({"Album", 30});
    ASSERT_FALSE(shown.is_null());
    const json* tile = scenes::FindPath(shown, "Canvas/Slider/Groups/Group-01/Shape-0");
    ASSERT_NE(tile, nullptr);
    // A fresh run of the same scene, in which the tile is expected at the place measured above.
    scenes::Run run{"Album", 100};
    scenes::AddTap(run.events, scenes::Centre(*tile), 40);
    const json dump = scenes::RunApp(run);
    ASSERT_FALSE(dump.is_null());
    EXPECT_EQ(dump["scene"], "Game");
    EXPECT_EQ(scenes::ErrorLines(dump), std::vector<std::string>{});
    const json* shape = scenes::FindPath(dump, "ShapeParent/A");
    ASSERT_NE(shape, nullptr);
    EXPECT_NE(scenes::FindComponent(*shape, "Shape"), nullptr);
    EXPECT_EQ(scenes::TextOf(dump, "WriteText"), "Write the letter 'A'");
}

TEST(Album, LastTileOpensTheLastShapeWithTheWayBackInsteadOfNext) {
    const json shown = scenes::RunApp({"Album", 30});
    ASSERT_FALSE(shown.is_null());
    scenes::Run pages{"Album", 0};
    int frame = 40;
    // Six taps lead from page 1 to page 7. AddTap returns a frame number, and the 60 added to it
    // leave time between page turns.
    for (int page = 1; page < 7; ++page)
        frame = scenes::AddTap(pages.events, scenes::Centre(*scenes::FindNamed(shown, "PageNext")),
                               frame) +
                60;
    pages.frames = frame;
    const json last = scenes::RunApp(pages);
    ASSERT_FALSE(last.is_null());
    // Only on page 7 is the tile's measured position good for the tap that follows.
    ASSERT_EQ(scenes::TextOf(last, "GroupLabel"), "7/7");
    const json* tile = scenes::FindPath(last, "Canvas/Slider/Groups/Group-07/Shape-72");
    ASSERT_NE(tile, nullptr);

    // The copy keeps the six page taps, so this run reaches the same page before tapping the tile
    // at the frame where the previous run ended.
    scenes::Run run = pages;
    run.frames = scenes::AddTap(run.events, scenes::Centre(*tile), pages.frames) + 60;
    const json dump = scenes::RunApp(run);
    ASSERT_FALSE(dump.is_null());
    EXPECT_EQ(dump["scene"], "Game");
    EXPECT_EQ(scenes::TextOf(dump, "WriteText"), "Write the number '20'");
    // Shape IDs start at 0, so ID 72 is the 73rd shape.
    EXPECT_EQ(scenes::TextOf(dump, "ShapeOrder"), "73/73");
    EXPECT_FALSE(scenes::FindNamed(dump, "NextButton")->at("activeInHierarchy").get<bool>());
    EXPECT_TRUE(scenes::FindNamed(dump, "DoneButton")->at("activeInHierarchy").get<bool>());
}

TEST(Album, BackKeyLeavesTheApp) {
    scenes::Run run{"Album", 120};
    run.events.push_back({{"frame", 40}, {"type", "key"}, {"key", "back"}});
    const json dump = scenes::RunApp(run);
    ASSERT_FALSE(dump.is_null());
    const auto& log = dump["log"];
    EXPECT_NE(std::find(log.begin(), log.end(), "Leaving Application"), log.end());
    // Stopping short of the 120 frames asked for shows that the app really quit rather than just
    // logging the line.
    EXPECT_LT(dump["frame"].get<int>(), 120);
}

TEST(Album, ShowsTheStarsAndColoursOfATracedShape) {
    // The process ID keeps test processes running side by side from sharing a file.
    const std::string prefs =
        ::testing::TempDir() + "scenes_album_prefs_" + std::to_string(getpid()) + ".db";
    // A leftover from an earlier process with the same ID would bring in old stars.
    std::remove(prefs.c_str());
    // A Game run without input supplies the stroke layout that AddStraightStrokes turns into
    // events.
    const json game = scenes::RunApp({"Game", 30});
    ASSERT_FALSE(game.is_null());
    scenes::Run trace{"Game", 0};
    trace.frames = scenes::AddStraightStrokes(trace.events, game, 3, 40) + 30;
    trace.prefsPath = prefs;
    const json traced = scenes::RunApp(trace);
    ASSERT_FALSE(traced.is_null());
    // The default of -1 turns a missing key into a failed comparison. An ASSERT, because the album
    // has no stars to show unless they were stored here.
    ASSERT_EQ(traced["prefs"].value("Numbers-Shape-0-Stars", -1), 3);
    // Traced straight along its strokes: the finger never left their bands,
    // and the win panel says so beside the stars.
    ASSERT_EQ(traced["prefs"].value("Numbers-Shape-0-Accuracy", -1), 100);
    EXPECT_EQ(scenes::TextOf(traced, "Accuracy"), "100%");

    scenes::Run album{"Album", 30};
    // The same file links the two runs: what tracing stored there is what the album has to show.
    album.prefsPath = prefs;
    const json dump = scenes::RunApp(album);
    // Deleted as soon as the run is over, so that a failing ASSERT below does not leave it behind.
    std::remove(prefs.c_str());
    ASSERT_FALSE(dump.is_null());
    EXPECT_EQ(scenes::TextOf(dump, "CollectedStars"), "3/219");
    const std::string tile = "Canvas/Slider/Groups/Group-01/Shape-0";
    for (const char* star : {"FirstStar", "SecondStar", "ThirdStar"}) {
        const json* object = scenes::FindPath(dump, tile + "/Stars/" + star);
        ASSERT_NE(object, nullptr) << star;
        const std::string sprite = scenes::FindComponent(*object, "Image")->value("sprite", "");
        EXPECT_NE(sprite.find("sprites/star_full.png"), std::string::npos)
            << star << ": " << sprite;
    }
    // The accuracy badge on the traced shape only; the others have none stored.
    const json* badge = scenes::FindPath(dump, tile + "/Accuracy");
    ASSERT_NE(badge, nullptr);
    // The defaults are the opposite of what is expected, false here and true for the other badge,
    // so a missing key fails either way.
    EXPECT_TRUE(badge->value("activeInHierarchy", false));
    const json* badgeLabel = scenes::FindPath(dump, tile + "/Accuracy/Label");
    ASSERT_NE(badgeLabel, nullptr);
    EXPECT_EQ(scenes::FindComponent(*badgeLabel, "Text")->value("text", ""), "100%");
    const json* other = scenes::FindPath(dump, "Canvas/Slider/Groups/Group-01/Shape-1/Accuracy");
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->value("activeInHierarchy", true));
    // The strokes show full, in the colour of the pencil they were traced with.
    const json* fill = scenes::FindPath(dump, tile + "/Content/A/Paths/Path-1-2/Fill");
    ASSERT_NE(fill, nullptr);
    const json* image = scenes::FindComponent(*fill, "Image");
    EXPECT_FLOAT_EQ(image->value("fillAmount", 0.0f), 1.0f);
    const json* tracedFill = scenes::FindPath(traced, "ShapeParent/A/Paths/Path-1-2/Fill");
    ASSERT_NE(tracedFill, nullptr);
    // Compared with the traced run's own fill instead of a fixed colour, so the check holds for
    // whichever pencil was in use.
    EXPECT_EQ((*image)["color"], scenes::FindComponent(*tracedFill, "Image")->at("color"));
}

}  // namespace
