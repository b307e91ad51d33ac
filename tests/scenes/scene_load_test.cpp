// Each scene on phone and tablet screens: loads and runs without an
// error line, and its buttons sit on screen without covering each other.
#include <gtest/gtest.h>

#include "tests/scenes/scenes_kit.h"

namespace {

using scenes::json;

using scenes::Screen;

// One scene on one screen. Every case goes through both SceneLoad tests, each with a run of its
// own.
struct LoadCase {
    const char* scene;
    Screen screen;
};

// Builds names such as "Logo_1280x720". They must differ from case to case, so a scene and screen
// pair may be listed only once.
std::string CaseName(const ::testing::TestParamInfo<LoadCase>& info) {
    return std::string(info.param.scene) + "_" + std::to_string(info.param.screen.width) + "x" +
           std::to_string(info.param.screen.height);
}

// Strict comparisons let buttons share an edge: ranges 0 to 100 and 100 to 200 do not overlap. No
// rounding slack is allowed.
bool Overlap(const json& a, const json& b) {
    const json& r = a["worldRect"];
    const json& s = b["worldRect"];
    const float ax = r[0], ay = r[1], aw = r[2], ah = r[3];
    const float bx = s[0], by = s[1], bw = s[2], bh = s[3];
    return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

class SceneLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(SceneLoad, RunsAFewHundredFramesWithoutErrors) {
    const LoadCase& c = GetParam();
    // The start screen gives way to the menu after five seconds, about 300 frames. A longer run
    // would make its case fail the scene check below.
    const json dump = scenes::RunApp({c.scene, 300, c.screen.width, c.screen.height});
    ASSERT_FALSE(dump.is_null());
    EXPECT_EQ(dump["scene"], c.scene);
    EXPECT_EQ(scenes::ErrorLines(dump), std::vector<std::string>{});
}

TEST_P(SceneLoad, ButtonsAreOnScreenAndApart) {
    const LoadCase& c = GetParam();
    const json dump = scenes::RunApp({c.scene, 60, c.screen.width, c.screen.height});
    ASSERT_FALSE(dump.is_null());
    // The pointers lead into dump, which therefore has to outlive the list and stay unchanged.
    std::vector<const json*> buttons;
    for (const json& o : dump["objects"]) {
        const std::string path = o["path"];
        // Tiles of other album pages wait off screen inside the slider.
        if (path.rfind("Canvas/Slider/", 0) == 0) continue;
        if (o["activeInHierarchy"] && scenes::FindComponent(o, "Button") && o.contains("worldRect"))
            buttons.push_back(&o);
    }
    for (const json* b : buttons) {
        // Only the centre, where a tap would land, has to be on screen; the edges are not checked
        // here.
        const scenes::Point centre = scenes::Centre(*b);
        EXPECT_GT(centre.x, 0) << (*b)["path"];
        EXPECT_LT(centre.x, c.screen.width) << (*b)["path"];
        EXPECT_GT(centre.y, 0) << (*b)["path"];
        EXPECT_LT(centre.y, c.screen.height) << (*b)["path"];
    }
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(Overlap(*buttons[i], *buttons[j]))
                << (*buttons[i])["path"] << " covers " << (*buttons[j])["path"];
}

constexpr Screen kLoadScreens[] = {{1280, 720}, {2340, 1080}, {1024, 768}, {2048, 1536}};

std::vector<LoadCase> AllCases() {
    std::vector<LoadCase> cases;
    // The hand-written scenes, then the generated menu, lessons and checks.
    for (const char* scene : {"Logo", "Album", "Game", "Menu", "LessonAlphabet", "LessonNumbers1",
                              "LessonNumbers2", "LessonAnimals", "LessonFruits", "LessonDays",
                              "LessonMonths", "CheckLetters", "CheckNumbers", "CheckCalendar"})
        for (Screen screen : kLoadScreens) cases.push_back({scene, screen});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(PhonesAndTablets, SceneLoad, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
