// Building the album table: groups, pointers and tiles in catalogue order,
// the thumbnails as still pictures with their traced colours, stars, locks,
// the collected-stars label, the log line and the hand-over to the slider.
#include <gtest/gtest.h>

#include "album/group.h"
#include "album/pointer.h"
#include "album/table_shape.h"
#include "engine/anim/animator.h"
#include "tests/table/album_scene.h"
#include "tracing/shape.h"
#include "tracing_base/common_util.h"
#include "tracing_base/data_manager.h"

using engine::GameObject;

namespace tabletest {
namespace {

struct LayoutCase {
    const char* name;
    int entries;
    int perGroup;
    std::vector<std::vector<int>> groups;  // tile IDs of each group, in child order
    std::vector<int> newPages = {};        // entries marked to begin a page
};

std::string LayoutName(const ::testing::TestParamInfo<LayoutCase>& info) {
    return info.param.name;
}

class TableLayout : public AlbumScene, public ::testing::WithParamInterface<LayoutCase> {};

std::vector<int> Range(int from, int to) {
    std::vector<int> ids;
    for (int i = from; i < to; ++i) ids.push_back(i);
    return ids;
}

TEST_P(TableLayout, GroupsPointersAndTilesFollowTheCatalogue) {
    const LayoutCase& c = GetParam();
    RegisterCatalogue(c.entries, 2, c.newPages);
    BuildAlbum().shapesPerGroup = c.perGroup;
    RunBuild();

    ASSERT_EQ(groups->ChildCount(), static_cast<int>(c.groups.size()));
    ASSERT_EQ(pointers->ChildCount(), static_cast<int>(c.groups.size()));
    for (size_t g = 0; g < c.groups.size(); ++g) {
        GameObject& group = *groups->Child(static_cast<int>(g));
        EXPECT_EQ(group.name(), NumberedName("Group-", static_cast<int>(g)));
        EXPECT_EQ(group.GetComponent<Group>()->Index, static_cast<int>(g));
        std::vector<std::string> expected;
        for (int id : c.groups[g]) expected.push_back("Shape-" + std::to_string(id));
        EXPECT_EQ(ChildNames(group), expected) << group.name();
        for (GameObject* tile : group.children())
            EXPECT_EQ(tile->GetComponent<TableShape>()->ID, TableShape::IdFromName(tile->name()));

        GameObject& pointer = *pointers->Child(static_cast<int>(g));
        EXPECT_EQ(pointer.name(), NumberedName("Pointer-", static_cast<int>(g)));
        EXPECT_EQ(pointer.GetComponent<Pointer>()->group.TryGet(), group.GetComponent<Group>());
    }
    // The slider was handed the groups and pointers in order.
    ASSERT_EQ(slider->groups.size(), c.groups.size());
    ASSERT_EQ(slider->pointers.size(), c.groups.size());
    for (size_t g = 0; g < c.groups.size(); ++g) {
        EXPECT_EQ(slider->groups[g].TryGet(), groups->Child(static_cast<int>(g)));
        EXPECT_EQ(slider->pointers[g].TryGet(), pointers->Child(static_cast<int>(g)));
    }
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, "0/" + std::to_string(c.entries * 3));
}

INSTANTIATE_TEST_SUITE_P(
    Table, TableLayout,
    ::testing::Values(
        LayoutCase{"TwentySixInTwelves", 26, 12, {Range(0, 12), Range(12, 24), Range(24, 26)}},
        LayoutCase{"ExactlyOneGroup", 12, 12, {Range(0, 12)}},
        LayoutCase{"OneOverAGroup", 13, 12, {Range(0, 12), {12}}},
        LayoutCase{"OnePerGroup", 3, 1, {{0}, {1}, {2}}},
        // A scene that sets no tiles per group gets one per group, not a division by zero.
        LayoutCase{"ZeroPerGroupCountsAsOne", 2, 0, {{0}, {1}}},
        LayoutCase{
            "TenGroupsKeepTheirOrder", 10, 1, {{0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}}},
        // A marked entry begins a page, and the count of the next page starts from it.
        LayoutCase{"MarkedEntriesBeginPages", 10, 4, {Range(0, 4), {4}, {5, 6, 7}, {8, 9}}, {5, 8}},
        LayoutCase{"MarkedPageRunsOnInTwelves",
                   30,
                   12,
                   {Range(0, 3), Range(3, 15), Range(15, 27), Range(27, 30)},
                   {3}},
        // A mark where a page begins anyway, or on the first entry, adds no empty page.
        LayoutCase{"MarkOnAPageBoundary", 8, 4, {Range(0, 4), Range(4, 8)}, {0, 4}},
        // The app's catalogue: capitals and digits, small letters, numbers 10 to 20.
        LayoutCase{"CatalogueFamilies",
                   73,
                   12,
                   {Range(0, 12), Range(12, 24), Range(24, 36), Range(36, 48), Range(48, 60),
                    Range(60, 62), Range(62, 73)},
                   {36, 62}}),
    LayoutName);

TEST_F(AlbumScene, TheBuildWaitsOneFrameThenFinishesInOne) {
    RegisterCatalogue(26);
    BuildAlbum();
    Step();  // the table's first frame starts the build
    EXPECT_EQ(groups->ChildCount(), 0);
    EXPECT_TRUE(loading->activeSelf());
    Step();
    EXPECT_EQ(groups->ChildCount(), 3);
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_TRUE(groups->activeSelf());
    EXPECT_TRUE(pointers->activeSelf());
    EXPECT_EQ(LogCount("New shapes have been created"), 1);
    EXPECT_EQ(LogCount("There are no Shapes found"), 0);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(AlbumScene, AnEmptyCatalogueBuildsNothingAndStillStartsTheSlider) {
    RegisterCatalogue(0);
    BuildAlbum();
    RunBuild();
    EXPECT_EQ(groups->ChildCount(), 0);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, "0/0");
    EXPECT_EQ(LogCount("There are no Shapes found"), 1);
    EXPECT_EQ(LogCount("New shapes have been created"), 0);
    EXPECT_EQ(LogCount("No groups found"), 1);  // the slider's own warning: Init ran
    EXPECT_FALSE(loading->activeSelf());
}

TEST_F(AlbumScene, GroupsWithoutTheirGridLayoutOrPointersWhenAskedSo) {
    RegisterCatalogue(13);
    ShapesTable& t = BuildAlbum();
    t.EnableGroupGridLayout = false;
    t.createGroupsPointers = false;
    t.columnsPerGroup = 4;
    RunBuild();
    ASSERT_EQ(groups->ChildCount(), 2);
    for (GameObject* group : groups->children()) {
        auto* grid = group->GetComponent<engine::GridLayoutGroup>();
        EXPECT_FALSE(grid->enabled);
        EXPECT_EQ(grid->constraintCount, 4);
    }
    EXPECT_EQ(pointers->ChildCount(), 0);
}

// ---- stars ----------------------------------------------------------------

struct StarsCase {
    const char* name;
    int stored;  // kAbsent: no key
    int lit;
};

class TileStars : public AlbumScene, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(TileStars, LightAsManyStarsAsStoredAndAddThemToTheTotal) {
    const StarsCase& c = GetParam();
    RegisterCatalogue(26);
    SetStars(5, c.stored);
    SetStars(9, 3);  // a second shape, so the total is seen to be a sum
    BuildAlbum();
    RunBuild();
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(StarImage(5, s).sprite, s < c.lit ? starOn : starOff) << "star " << s;
    EXPECT_EQ(table->collectedStars, c.lit + 3);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, std::to_string(c.lit + 3) + "/78");
    EXPECT_EQ(ShapesManager::instance->shapes[5].starsNumber, static_cast<StarsNumber>(c.lit));
}

INSTANTIATE_TEST_SUITE_P(Table, TileStars,
                         ::testing::Values(StarsCase{"NoKey", kAbsent, 0}, StarsCase{"Zero", 0, 0},
                                           StarsCase{"One", 1, 1}, StarsCase{"Two", 2, 2},
                                           StarsCase{"Three", 3, 3}, StarsCase{"OutOfRange", 4, 0},
                                           StarsCase{"Negative", -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- locks ----------------------------------------------------------------

struct LockCase {
    const char* name;
    int id;
    int stored;  // kAbsent: no key
    bool locked;
};

class TileLocks : public AlbumScene, public ::testing::WithParamInterface<LockCase> {};

TEST_P(TileLocks, ShowCoverAndLockOrStars) {
    const LockCase& c = GetParam();
    RegisterCatalogue(26);
    SetLock(c.id, c.stored);
    SetStars(c.id, 2);
    BuildAlbum();
    RunBuild();
    GameObject& tile = Tile(c.id);
    EXPECT_EQ(ShapesManager::instance->shapes[static_cast<size_t>(c.id)].isLocked, c.locked);
    EXPECT_EQ(tile.FindChild("Cover")->activeSelf(), c.locked);
    EXPECT_EQ(tile.FindChild("Lock")->activeSelf(), c.locked);
    EXPECT_EQ(tile.FindChild("Stars")->activeSelf(), !c.locked);
    // Stars are set and counted for a locked shape as well.
    EXPECT_EQ(StarImage(c.id, 1).sprite, starOn);
    EXPECT_EQ(table->collectedStars, 2);
}

INSTANTIATE_TEST_SUITE_P(Table, TileLocks,
                         ::testing::Values(LockCase{"FirstShapeStoredLocked", 0, 1, false},
                                           LockCase{"StoredLocked", 3, 1, true},
                                           LockCase{"StoredUnlocked", 3, 0, false},
                                           LockCase{"NoKey", 3, kAbsent, false},
                                           LockCase{"OtherValue", 3, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- accuracy badge --------------------------------------------------------

struct BadgeCase {
    const char* name;
    int accuracy;  // kAbsent: no key
    int lock;      // kAbsent: no key
    bool shown;
    const char* text;
};

class TileAccuracy : public AlbumScene, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(TileAccuracy, BadgeShowsOnlyAStoredAccuracy) {
    const BadgeCase& c = GetParam();
    RegisterCatalogue(26);
    SetStars(3, 2);
    if (c.accuracy != kAbsent) prefs().SetInt(DataManager::GetAccuracyStrKey(3), c.accuracy);
    SetLock(3, c.lock);
    BuildAlbum();
    RunBuild();
    GameObject* badge = Tile(3).FindChild("Accuracy");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->activeSelf(), c.shown);
    if (c.shown) {
        EXPECT_EQ(badge->FindChild("Label")->GetComponent<engine::Text>()->text, c.text);
    }
    // Its neighbours have nothing stored and show no badge.
    EXPECT_FALSE(Tile(2).FindChild("Accuracy")->activeSelf());
    EXPECT_FALSE(Tile(4).FindChild("Accuracy")->activeSelf());
    EXPECT_EQ(table->collectedStars, 2);
}

INSTANTIATE_TEST_SUITE_P(Table, TileAccuracy,
                         ::testing::Values(BadgeCase{"Stored", 92, kAbsent, true, "92%"},
                                           BadgeCase{"Perfect", 100, 0, true, "100%"},
                                           BadgeCase{"Zero", 0, kAbsent, true, "0%"},
                                           // Progress stored before accuracy was measured.
                                           BadgeCase{"StarsWithoutAccuracy", kAbsent, kAbsent,
                                                     false, ""},
                                           BadgeCase{"LockedShape", 80, 1, false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlbumScene, ATileWithoutABadgeIsBuiltAsBefore) {
    RegisterCatalogue(3);
    DataManager::SaveShapeAccuracy(1, 75);
    BuildAlbum();
    tileTemplate->FindChild("Accuracy")->SetName("Ribbon");
    RunBuild();
    EXPECT_EQ(Tile(2).name(), "Shape-2");
    EXPECT_EQ(ErrorCount(), 0);
}

// ---- thumbnails -----------------------------------------------------------

TEST_F(AlbumScene, ASavedColourFillsThatPathAndNoThumbnailShowsNumbers) {
    RegisterCatalogue(26);
    const engine::Color red{0.9f, 0.1f, 0.2f, 1};
    DataManager::SaveShapePathColor(4, 0, 1, red);
    BuildAlbum();
    RunBuild();

    engine::Image& traced =
        *CommonUtil::FindChildByTag(&PathOf(4, "Path-0-1"), "Fill")->GetComponent<engine::Image>();
    EXPECT_EQ(traced.FillAmount(), 1);
    EXPECT_EQ(traced.color, red);
    for (GameObject* number : PathOf(4, "Path-0-1").FindChild("Numbers")->children())
        EXPECT_FALSE(number->activeSelf());

    // The other path of the shape, and the same path of another shape, keep the template's fill.
    for (GameObject* untraced : {&PathOf(4, "Path-1-2"), &PathOf(3, "Path-0-1")}) {
        auto& image = *CommonUtil::FindChildByTag(untraced, "Fill")->GetComponent<engine::Image>();
        EXPECT_EQ(image.FillAmount(), 0) << untraced->Path();
        EXPECT_EQ(image.color, templateFill) << untraced->Path();
        // Badges would be specks on a tile, traced or not.
        for (GameObject* number : untraced->FindChild("Numbers")->children())
            EXPECT_FALSE(number->activeSelf()) << number->Path();
    }
}

// The album reads stroke names as the tracing screen does when it saves: a
// name with a "+" before its number carries no key, so no colour is shown
// even with one stored under the bare numbers.
TEST_F(AlbumScene, AStrokeNameWithASignedNumberShowsNoSavedColour) {
    RegisterCatalogue(26);
    GameObject& templatePath =
        *ShapesManager::instance->shapes[4].gamePrefab->FindChild("Paths")->FindChild("Path-0-1");
    templatePath.SetName("Path-+0-1");
    DataManager::SaveShapePathColor(4, 0, 1, {0.9f, 0.1f, 0.2f, 1});
    BuildAlbum();
    RunBuild();

    auto& image =
        *CommonUtil::FindChildByTag(&PathOf(4, "Path-+0-1"), "Fill")->GetComponent<engine::Image>();
    EXPECT_EQ(image.FillAmount(), 0);
    EXPECT_EQ(image.color, templateFill);
}

TEST_F(AlbumScene, AThumbnailWiderThanItsTileIsShrunkToFitAndTheOthersKeepTheirScale) {
    RegisterCatalogue(2);
    // A two-digit number: as wide as a letter and a half and more.
    GameObject& wide = ShapeTemplate("20-shape");
    wide.rect().sizeDelta = {800, 300};
    ShapesManager::instance->shapes.at(1).gamePrefab = &wide;
    BuildAlbum();
    RunBuild();

    EXPECT_FLOAT_EQ(Thumbnail(0).localScale().x, 0.896f);
    const GameObject& thumbnail = Thumbnail(1);
    // Shrunk evenly until it is as wide as the tile's content room.
    EXPECT_FLOAT_EQ(thumbnail.localScale().x * 800, 300);
    EXPECT_FLOAT_EQ(thumbnail.localScale().y, thumbnail.localScale().x);
}

TEST_F(AlbumScene, ThumbnailsAreStillPicturesInCanvasUnits) {
    RegisterCatalogue(2);
    BuildAlbum();
    RunBuild();
    Step(5);  // nothing of the thumbnail may wake up in later frames

    GameObject& thumbnail = Thumbnail(1);
    // On 2000 x 1000 pixels as on the 1280 x 720 design screen: the canvas,
    // not the thumbnail, follows the screen's pixels.
    EXPECT_FLOAT_EQ(thumbnail.localScale().x, 0.896f);
    EXPECT_FLOAT_EQ(thumbnail.localScale().y, 0.896f);
    EXPECT_EQ(thumbnail.localScale().z, 0);
    EXPECT_EQ(thumbnail.rect().anchoredPosition, (engine::Vec2{0, 0}));
    EXPECT_FALSE(thumbnail.GetComponent<Shape>()->enabled());
    EXPECT_FALSE(thumbnail.FindChild("TracingHand")->activeSelf());
    EXPECT_FALSE(thumbnail.FindChild("Collider")->activeSelf());
    // Every animator that could run is off (one under a switched-off child cannot).
    int running = 0, checked = 0;
    for (engine::Animator* animator : thumbnail.GetComponentsInChildren<engine::Animator>(true)) {
        bool switchedOff = false;
        for (GameObject* o = &animator->gameObject(); o != &thumbnail; o = o->parent())
            switchedOff = switchedOff || !o->activeSelf();
        if (switchedOff) continue;
        ++checked;
        running += animator->enabled ? 1 : 0;
    }
    EXPECT_EQ(checked, 1);  // the shape's own; the number badges are switched off
    EXPECT_EQ(running, 0);
    for (GameObject* path : thumbnail.FindChild("Paths")->children())
        EXPECT_FALSE(path->FindChild("Start")->activeSelf());

    // The template itself is untouched.
    EXPECT_TRUE(shapeTemplate->GetComponent<Shape>()->enabled());
    EXPECT_TRUE(shapeTemplate->GetComponent<engine::Animator>()->enabled);
    EXPECT_TRUE(shapeTemplate->FindChild("TracingHand")->activeSelf());
}

TEST_F(AlbumScene, TilesSitAtTheirGroupsOriginWithUnitScale) {
    RegisterCatalogue(3);
    BuildAlbum();
    tileTemplate->SetLocalScale({2, 2, 2});
    RunBuild();
    GameObject& tile = Tile(2);
    EXPECT_EQ(tile.localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(tile.localPosition().z, 0);
    EXPECT_EQ(tile.parent()->name(), "Group-01");
}

TEST_F(AlbumScene, AMissingTileChildStopsTheBuildThere) {
    RegisterCatalogue(5);
    BuildAlbum();
    tileTemplate->FindChild("Lock")->SetName("Padlock");
    RunBuild();
    // The first tile is made, then its set-up fails: nothing after it is built.
    EXPECT_EQ(groups->Child(0)->ChildCount(), 1);
    EXPECT_EQ(LogCount("New shapes have been created"), 0);
    EXPECT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(loading->activeSelf());
}

}  // namespace
}  // namespace tabletest
