// The files the app looks for are all in the catalogue, once each.
#include <gtest/gtest.h>

#include <set>

#include "tools/baker/catalogue.h"

namespace {

// Examines the list of bake items without baking any of them: which outputs it holds, that none
// repeats, how it divides into groups and which fonts its sprites depend on. The tests ask ItemsOf
// or SpriteItems for the items and compare their output, recipe, group and needs. Outputs gathers
// the paths into a set for lookup, which hides repeats, so the test for distinct items does its
// own inserting.
std::set<std::string> Outputs(const std::vector<baker::BakeItem>& items) {
    std::set<std::string> outputs;
    for (const baker::BakeItem& item : items) outputs.insert(item.output);
    return outputs;
}

TEST(Catalogue, HoldsEveryFileTheAppUses) {
    std::vector<std::string> expected = {
        "sprites/hand.png",          "sprites/star_full.png",      "sprites/star_empty.png",
        "sprites/lock.png",          "sprites/home.png",           "sprites/arrow_left.png",
        "sprites/arrow_right.png",   "sprites/speaker.png",        "sprites/sparkles.png",
        "sprites/trophy.png",        "sprites/reset.png",          "sprites/circle.png",
        "sprites/panel.png",         "sprites/manifest.json",      "voices/praise_perfect.ogg",
        "voices/praise_great.ogg",   "voices/praise_goodwork.ogg", "voices/praise_fantastic.ogg",
        "voices/praise_amazing.ogg", "voices/praise_welldone.ogg",
    };
    // Must match the colour names in the catalogue's file names; each one stands for a pencil and
    // a balloon.
    for (const char* colour :
         {"red", "orange", "yellow", "green", "blue", "purple", "pink", "brown"}) {
        expected.push_back(std::string("sprites/pencil_") + colour + ".png");
        expected.push_back(std::string("sprites/balloon_") + colour + ".png");
    }
    // Counts through the letters by character code, which works because A to Z are contiguous in
    // ASCII.
    for (char c = 'A'; c <= 'Z'; ++c) {
        expected.push_back(std::string("sprites/glyph_") + c + ".png");
        expected.push_back(std::string("voices/letter_") + c + ".ogg");
    }
    for (char c = '0'; c <= '9'; ++c) {
        expected.push_back(std::string("sprites/glyph_") + c + ".png");
        expected.push_back(std::string("voices/number_") + c + ".ogg");
    }
    // The spoken names of the numbers past 9 that the tracing screen traces.
    for (int n = 10; n <= 20; ++n)
        expected.push_back("voices/number_" + std::to_string(n) + ".ogg");
    for (const char* e : {"correct", "wrong", "locked", "completed", "star", "click", "bubble"})
        expected.push_back(std::string("effects/") + e + ".ogg");

    const std::set<std::string> outputs = Outputs(baker::ItemsOf({}, ""));
    // Looks only for the expected files, so an extra item in the catalogue does not fail here.
    // EXPECT rather than ASSERT lets one run list every missing file.
    for (const std::string& file : expected) EXPECT_TRUE(outputs.count(file)) << file;
}

TEST(Catalogue, OutputsAndRecipesAreDistinct) {
    const std::vector<baker::BakeItem> items = baker::ItemsOf({}, "");
    std::set<std::string> outputs, recipes;
    for (const baker::BakeItem& item : items) {
        // The second part of insert's result is false when the value was already in the set, which
        // is how a repeat shows.
        EXPECT_TRUE(outputs.insert(item.output).second) << "twice: " << item.output;
        // Two items with one recipe would mean one of them is not the picture or sound it names.
        EXPECT_TRUE(recipes.insert(item.recipe).second)
            << "same recipe as another: " << item.output;
    }
}

TEST(Catalogue, GroupsSplitTheWholeList) {
    const size_t all = baker::ItemsOf({}, "").size();
    // An item whose group is none of the three would be in the full count but in no part, leaving
    // the sum short. An item handed out under two groups would fail the group check in the loop.
    size_t sum = 0;
    for (const char* group : {"sprites", "voices", "effects"}) {
        const std::vector<baker::BakeItem> items = baker::ItemsOf({}, group);
        EXPECT_FALSE(items.empty()) << group;
        for (const baker::BakeItem& item : items) {
            EXPECT_EQ(item.group, group);
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the path begins with the group's folder.
            EXPECT_EQ(item.output.rfind(std::string(group) + "/", 0), 0u) << item.output;
        }
        sum += items.size();
    }
    EXPECT_EQ(sum, all);
}

TEST(Catalogue, FontPathsAreInputsOfTheirSprites) {
    baker::BakeConfig config;
    // Made-up paths, used only as names to find again among the needs.
    config.emojiFont = "/fonts/emoji.ttf";
    config.glyphFont = "/fonts/bold.ttf";
    // Returns an empty set both for an item without needs and for an output that is not in the
    // list.
    auto needsOf = [&](const std::string& output) {
        std::set<std::string> names;
        for (const baker::BakeItem& item : baker::SpriteItems(config))
            if (item.output == output)
                for (const baker::Need& n : item.needs) names.insert(n.name);
        return names;
    };
    // Compares whole sets, so a sprite that named the other font as well would fail.
    EXPECT_EQ(needsOf("sprites/hand.png"), std::set<std::string>{"/fonts/emoji.ttf"});
    EXPECT_EQ(needsOf("sprites/glyph_Q.png"), std::set<std::string>{"/fonts/bold.ttf"});
    // Pencils depend on neither font. That this output exists at all is checked by the first test,
    // since a misspelt name would give an empty set here too.
    EXPECT_TRUE(needsOf("sprites/pencil_red.png").empty());
}

}  // namespace
