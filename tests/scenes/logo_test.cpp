// The start screen stays for its five seconds, then the menu takes over.
#include <gtest/gtest.h>

#include "tests/scenes/scenes_kit.h"

namespace {

TEST(Logo, IsTheFirstSceneOfTheBuild) {
    const scenes::json dump = scenes::RunApp({"", 2});
    ASSERT_FALSE(dump.is_null());
    EXPECT_EQ(dump["scene"], "Logo");
    const scenes::json* logo = scenes::FindNamed(dump, "Logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_NE(scenes::FindComponent(*logo, "Logo"), nullptr);
}

TEST(Logo, GoesOnToTheMenuAfterFiveSeconds) {
    // 60 frames a second: frame 300 ends the fifth second.
    const scenes::json before = scenes::RunApp({"Logo", 290});
    ASSERT_FALSE(before.is_null());
    EXPECT_EQ(before["scene"], "Logo");
    const scenes::json after = scenes::RunApp({"Logo", 320});
    ASSERT_FALSE(after.is_null());
    EXPECT_EQ(after["scene"], "Menu");
    EXPECT_EQ(scenes::ErrorLines(after), std::vector<std::string>{});
}

}  // namespace
