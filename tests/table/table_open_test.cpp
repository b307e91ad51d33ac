// The page the album opens on, the taps on tiles and pointers, and the
// highlight that follows the last shape.
#include <gtest/gtest.h>

#include "album/pointer.h"
#include "album/table_shape.h"
#include "tests/table/album_scene.h"

using engine::GameObject;

namespace tabletest {
namespace {

struct OpeningCase {
    const char* name;
    int completed;      // shapes 0 .. completed-1 done (stars, next shape unlocked)
    int starredShape;   // one more shape with stars but no stored successor; -1 for none
    int lockedShape;    // a shape whose lock key says locked; -1 for none
    int expectedGroup;  // with 26 shapes in groups of 12
};

class OpeningGroup : public AlbumScene, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(OpeningGroup, IsTheGroupOfTheFirstShapeStillToDo) {
    const OpeningCase& c = GetParam();
    RegisterCatalogue(26);
    CompleteFirst(c.completed);
    if (c.starredShape >= 0) SetStars(c.starredShape, 2);
    if (c.lockedShape >= 0) SetLock(c.lockedShape, 1);
    BuildAlbum();
    RunBuild();
    EXPECT_EQ(slider->currentGroupIndex, c.expectedGroup);
    EXPECT_EQ(slider->currentGroupText->text, std::to_string(c.expectedGroup + 1) + "/3");
}

INSTANTIATE_TEST_SUITE_P(
    Table, OpeningGroup,
    ::testing::Values(
        // No keys at all: shape 0 is the first to do, not the last untouched one.
        OpeningCase{"FreshInstall", 0, -1, -1, 0}, OpeningCase{"FirstThreeDone", 3, -1, -1, 0},
        OpeningCase{"FirstTwelveDone", 12, -1, -1, 1},
        OpeningCase{"FirstThirteenDone", 13, -1, -1, 1},
        OpeningCase{"FirstTwentyFiveDone", 25, -1, -1, 2},
        // Every shape done: none qualifies and the slider keeps group 0.
        OpeningCase{"AllDone", 26, -1, -1, 0},
        // Shape 11 has stars but its successor is stored locked: 11 is still to do.
        OpeningCase{"NextShapeStoredLocked", 11, 11, 12, 0},
        // The same without the lock: shape 12 is the first without stars.
        OpeningCase{"NextShapeNotStored", 11, 11, -1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlbumScene, OpensOnThePageThatHoldsTheFirstShapeToDoWhenPagesBeginAtMarks) {
    // Pages {0-3} {4} {5 6 7} {8 9}: shape 6 sits on the third page, not on
    // the second that counting in fours from 0 would give.
    RegisterCatalogue(10, 2, {4, 5, 8});
    CompleteFirst(6);
    BuildAlbum().shapesPerGroup = 4;
    RunBuild();
    EXPECT_EQ(slider->currentGroupIndex, 2);
    EXPECT_EQ(slider->currentGroupText->text, "3/4");
}

TEST_F(AlbumScene, AllDoneKeepsTheGroupTheSliderWasOn) {
    RegisterCatalogue(26);
    CompleteFirst(26);
    BuildAlbum();
    slider->currentGroupIndex = 1;
    RunBuild();
    EXPECT_EQ(slider->currentGroupIndex, 1);
}

TEST_F(AlbumScene, ATapOnAnOpenTileSelectsItsShapeAndLoadsTheGame) {
    RegisterCatalogue(26);
    BuildAlbum();
    RunBuild();
    Tile(3).GetComponent<engine::Button>()->Click();
    EXPECT_EQ(ShapesManager::Shape::selectedShapeID, 3);
    Step();  // the scene changes at the end of the frame
    EXPECT_EQ(world.SceneName(), "Game");
    EXPECT_NE(world.FindByName("GameScreen"), nullptr);
    EXPECT_EQ(world.FindByName("Table"), nullptr);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(AlbumScene, ATapOnALockedTileDoesNothing) {
    RegisterCatalogue(26);
    SetLock(3, 1);
    BuildAlbum();
    RunBuild();
    Tile(3).GetComponent<engine::Button>()->Click();
    Step();
    EXPECT_EQ(ShapesManager::Shape::selectedShapeID, 0);
    EXPECT_NE(world.FindByName("Table"), nullptr);
    EXPECT_EQ(world.SceneName(), "");
}

TEST_F(AlbumScene, ATileNamingNoEntryOpensNothing) {
    RegisterCatalogue(3);
    BuildAlbum();
    RunBuild();
    auto& stray = *Tile(1).GetComponent<TableShape>();
    stray.ID = 7;
    events->AlbumShapeEvent(&stray);
    events->AlbumShapeEvent(static_cast<TableShape*>(nullptr));
    Step();
    EXPECT_EQ(ShapesManager::Shape::selectedShapeID, 0);
    EXPECT_EQ(world.SceneName(), "");
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(AlbumScene, APointerTapMovesTheSliderToItsGroup) {
    RegisterCatalogue(26);
    BuildAlbum();
    RunBuild();
    pointers->Child(2)->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(slider->currentGroupIndex, 2);
    EXPECT_EQ(slider->currentGroupText->text, "3/3");
    // The pointer left behind is dimmed, the tapped one lit.
    EXPECT_EQ(pointers->Child(0)->GetComponent<engine::Image>()->sprite, unlit);
    EXPECT_EQ(pointers->Child(2)->GetComponent<engine::Image>()->sprite, lit);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(AlbumScene, APointerWithoutItsGroupIsIgnored) {
    RegisterCatalogue(26);
    BuildAlbum();
    RunBuild();
    pointers->Child(1)->GetComponent<Pointer>()->group = nullptr;
    pointers->Child(1)->GetComponent<engine::Button>()->Click();
    events->PointerButtonEvent(static_cast<GameObject*>(nullptr));
    EXPECT_EQ(slider->currentGroupIndex, 0);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(AlbumScene, TheHighlightFollowsTheLastShapeAcrossTheOrigin) {
    RegisterCatalogue(1);
    BuildAlbum();
    RunBuild();
    // No layout moves these two: they are plain objects under the table.
    GameObject& target = world.CreateObject("Target", &table->gameObject());
    GameObject& highlight = world.CreateObject("Highlight", &table->gameObject());
    table->shapeBright = &highlight;
    highlight.SetPosition({-30, 40, 0});
    // As far from the origin as the highlight, on the other side.
    target.SetPosition({30, -40, 0});
    table->lastShape = &target;
    Step();
    EXPECT_EQ(highlight.position(), (engine::Vec3{30, -40, 0}));
    target.SetPosition({50, 0, 0});
    Step();
    EXPECT_EQ(highlight.position(), (engine::Vec3{50, 0, 0}));
}

}  // namespace
}  // namespace tabletest
