// A store written by the app before the small letters and the numbers 10 to
// 20 were added (data/store_capitals_digits.db: all 36 capitals and digits
// traced, some slowly, by the kidsapp binary of that catalogue). The shapes
// it knows keep their IDs and keys, so it reads the same stars and colours;
// the new shapes come after them, and the child goes on from the last digit
// into the small letters and from z into the numbers past 9.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "tests/e2e/e2e_kit.h"

namespace {

using e2e::json;

constexpr int kOldShapes = 36;  // A-Z, 0-9
constexpr int kAllShapes = 73;  // and a-z, 10-20

std::string Key(int id, const std::string& rest) {
    return "Numbers-Shape-" + std::to_string(id) + "-" + rest;
}

// A fresh copy of the fixture, so no run changes the file in the repository.
std::string StoreCopy() {
    const std::string copy = e2e::TempPath("store.db");
    std::filesystem::copy_file(KIDS_E2E_DATA "/store_capitals_digits.db", copy);
    return copy;
}

// The lit stars of a tile in the album's dump; -1 when the tile is missing.
int LitStars(const json& dump, int id) {
    const json* tile = e2e::FindTile(dump, id);
    if (!tile) return -1;
    int lit = 0;
    for (const char* star : {"FirstStar", "SecondStar", "ThirdStar"}) {
        const json* object =
            e2e::FindObject(dump, tile->at("path").get<std::string>() + "/Stars/" + star);
        const json* image = object ? e2e::FindComponent(*object, "Image") : nullptr;
        if (!image) return -1;
        lit += image->value("sprite", "").find("star_full") != std::string::npos;
    }
    return lit;
}

bool ActiveChild(const json& dump, const json& tile, const std::string& child) {
    const json* object = e2e::FindObject(dump, tile.at("path").get<std::string>() + "/" + child);
    return object && object->value("activeInHierarchy", false);
}

e2e::RunResult Album(const std::string& store) {
    e2e::RunPlan plan;
    plan.scene = "Album";
    plan.frames = 30;
    plan.prefsPath = store;
    return e2e::RunInProcess(plan);
}

int StoredStars(const json& prefs, int id) {
    const std::string key = Key(id, "Stars");
    return prefs.contains(key) ? prefs[key].get<int>() : 0;
}

TEST(OldStore, TheFixtureIsTheOldCatalogues) {
    // What makes it the old app's: every old shape has stars, and nothing was
    // ever stored past the last digit (it had no next shape to unlock).
    const e2e::RunResult run = Album(StoreCopy());
    ASSERT_EQ(run.exitCode, 0);
    const json& prefs = run.dump.at("prefs");
    for (int id = 0; id < kOldShapes; ++id) EXPECT_TRUE(prefs.contains(Key(id, "Stars"))) << id;
    for (const auto& item : prefs.items()) {
        const std::string& key = item.key();
        if (key.rfind("Numbers-Shape-", 0) != 0) continue;
        EXPECT_LT(std::stoi(key.substr(14)), kOldShapes) << key;
    }
}

TEST(OldStore, AlbumShowsTheSameStarsAndColoursUnderTheSameShapes) {
    const std::string store = StoreCopy();
    const e2e::RunResult run = Album(store);
    ASSERT_EQ(run.exitCode, 0);
    const json& dump = run.dump;
    EXPECT_EQ(e2e::ErrorLines(dump), std::vector<std::string>{});
    const json& prefs = dump.at("prefs");

    // Each ID still names the shape the old app stored it for, the new ones after them.
    for (int id = 0; id < kAllShapes; ++id) {
        const json* tile = e2e::FindTile(dump, id);
        ASSERT_NE(tile, nullptr) << id;
        const std::string& name = e2e::ShapeNames().at(static_cast<size_t>(id));
        EXPECT_NE(e2e::FindObject(dump, tile->at("path").get<std::string>() + "/Content/" + name),
                  nullptr)
            << "shape " << id << " is not " << name;
    }
    std::map<int, int> tally;  // stars -> shapes
    for (int id = 0; id < kOldShapes; ++id) {
        EXPECT_EQ(LitStars(dump, id), StoredStars(prefs, id)) << "shape " << id;
        ++tally[StoredStars(prefs, id)];
    }
    // As the old app left it: 25 shapes with three stars, 6 with two, 5 with one.
    EXPECT_EQ(tally, (std::map<int, int>{{1, 5}, {2, 6}, {3, 25}}));
    for (int id = kOldShapes; id < kAllShapes; ++id) {
        EXPECT_EQ(LitStars(dump, id), 0) << "shape " << id;
        const json* tile = e2e::FindTile(dump, id);
        ASSERT_NE(tile, nullptr) << id;
        EXPECT_FALSE(ActiveChild(dump, *tile, "Lock")) << "shape " << id;
    }
    EXPECT_EQ(e2e::FindTile(dump, kAllShapes), nullptr);
    EXPECT_EQ(e2e::TextOf(dump, "CollectedStars"), "92/219");

    // The traced strokes of the first and the last old shape in their stored colours.
    for (int id : {0, kOldShapes - 1}) {
        const std::string& name = e2e::ShapeNames().at(static_cast<size_t>(id));
        const std::string content =
            e2e::FindTile(dump, id)->at("path").get<std::string>() + "/Content/" + name + "/Paths/";
        for (const shapegen::PathLayout& p : e2e::Layout(name).paths) {
            const std::string key =
                Key(id, "Path-" + std::to_string(p.from) + "-" + std::to_string(p.to));
            ASSERT_TRUE(prefs.contains(key)) << key;
            const json* fill = e2e::FindObject(dump, content + p.name + "/Fill");
            ASSERT_NE(fill, nullptr) << content + p.name;
            const json* image = e2e::FindComponent(*fill, "Image");
            EXPECT_FLOAT_EQ(image->value("fillAmount", 0.0f), 1.0f) << key;
            const json& colour = image->at("color");
            const std::string text = prefs[key].get<std::string>();
            float r = 0, g = 0, b = 0, a = 0;
            ASSERT_EQ(std::sscanf(text.c_str(), "%f,%f,%f,%f", &r, &g, &b, &a), 4) << text;
            EXPECT_FLOAT_EQ(colour[0].get<float>(), r) << key;
            EXPECT_FLOAT_EQ(colour[1].get<float>(), g) << key;
            EXPECT_FLOAT_EQ(colour[2].get<float>(), b) << key;
            EXPECT_FLOAT_EQ(colour[3].get<float>(), a) << key;
        }
    }
    // Every old shape done, the album opens on the small letters.
    EXPECT_EQ(e2e::TextOf(dump, "GroupLabel"), "4/7");
}

// The last shape of a family, traced and left by the next button, opens the
// first of the next family, on the album page after its own.
struct Boundary {
    std::string last, first;
    std::string instruction;
};

std::ostream& operator<<(std::ostream& out, const Boundary& b) {
    return out << b.last << " to " << b.first;
}

class FromOldStore : public ::testing::TestWithParam<Boundary> {};

TEST_P(FromOldStore, NextAfterTheLastOfAFamilyOpensTheFirstOfTheNext) {
    const Boundary& b = GetParam();
    const int last = e2e::ShapeId(b.last);
    ASSERT_GE(last, 0);
    ASSERT_EQ(e2e::ShapeId(b.first), last + 1);
    const std::string store = StoreCopy();

    e2e::RunPlan base;
    base.prefsPath = store;
    const e2e::Placed placed = e2e::Place(b.last, base);
    const json* next = e2e::FindButton(placed.dump, "NextButton");
    e2e::Point at;
    ASSERT_TRUE(next && e2e::RectCentre(*next, at));

    e2e::RunPlan plan = base;
    plan.selectedShape = last;
    int frame = e2e::AppendShape(plan.events, placed.map, e2e::Model(b.last), e2e::kFirstPress);
    frame = e2e::AppendTap(plan.events, at, frame + e2e::kSettleFrames) + e2e::kLoadFrames;
    plan.frames = frame;
    const e2e::RunResult run = e2e::RunInProcess(plan);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(e2e::ErrorLines(run.dump), std::vector<std::string>{});
    EXPECT_NE(e2e::FindShape(run.dump, b.first), nullptr);
    EXPECT_EQ(e2e::FindShape(run.dump, b.last), nullptr);
    EXPECT_EQ(e2e::TextOf(run.dump, "WriteText"), b.instruction);

    // The traced shape unlocked the next one; the old shapes' keys are kept.
    const json& prefs = run.dump.at("prefs");
    const std::string lock = Key(last + 1, "isLocked");
    ASSERT_TRUE(prefs.contains(lock));
    EXPECT_EQ(prefs[lock].get<int>(), 0);
    for (int id = 0; id < kOldShapes; ++id) EXPECT_TRUE(prefs.contains(Key(id, "Stars"))) << id;

    // The album counts the stars of all 73 shapes as the store now holds them.
    const e2e::RunResult album = Album(store);
    ASSERT_EQ(album.exitCode, 0);
    int total = 0;
    for (int id = 0; id < kAllShapes; ++id) {
        EXPECT_EQ(LitStars(album.dump, id), StoredStars(album.dump.at("prefs"), id)) << id;
        total += StoredStars(album.dump.at("prefs"), id);
    }
    EXPECT_EQ(e2e::TextOf(album.dump, "CollectedStars"), std::to_string(total) + "/219");
}

INSTANTIATE_TEST_SUITE_P(Families, FromOldStore,
                         ::testing::Values(Boundary{"9", "a", "Write the letter 'a'"},
                                           Boundary{"z", "10", "Write the number '10'"}),
                         [](const ::testing::TestParamInfo<Boundary>& info) {
                             return "From_" + info.param.last + "_to_" + info.param.first;
                         });

}  // namespace
