// Sizing the grids from the view: group cells and spacing from the slider's
// rectangle, pointer cells and spacing from the pointer row's, recomputed
// when the camera's aspect changes.
#include <gtest/gtest.h>

#include "tests/slider/slider_scene.h"

using engine::Vec2;
using slidertest::SliderFixture;
using slidertest::SliderOptions;

namespace {

// Inputs first, then the expected grids. Group cells are the slider's size times the two ratios,
// and group spacing is 0.3 of the slider's width. Pointer cells are 0.036 of the row's width and
// as tall as the row, with 0.002 of its width between them.
struct SizeCase {
    Vec2 slider;
    Vec2 pointerRow;
    float widthRatio, heightRatio;
    Vec2 cell, spacing;
    Vec2 pointerCell, pointerSpacing;
};

class SliderGrids : public SliderFixture, public ::testing::WithParamInterface<SizeCase> {};

// Reads the grids straight after Init, so the sizes must be set there and not on a later frame.
TEST_P(SliderGrids, AreSizedFromTheViewAndThePointerRow) {
    const SizeCase& c = GetParam();
    SliderOptions o;
    o.sliderSize = c.slider;
    o.pointerRowSize = c.pointerRow;
    Build(o);
    slider->groupWidthRatio = c.widthRatio;
    slider->groupHeightRatio = c.heightRatio;
    slider->Init();
    const auto& groups = *slider->groupsGridLayout;
    const auto& pointers = *slider->pointersGridLayout;
    EXPECT_NEAR(groups.cellSize.x, c.cell.x, 1e-3);
    EXPECT_NEAR(groups.cellSize.y, c.cell.y, 1e-3);
    EXPECT_NEAR(groups.spacing.x, c.spacing.x, 1e-3);
    EXPECT_EQ(groups.spacing.y, 0.0f);
    EXPECT_NEAR(pointers.cellSize.x, c.pointerCell.x, 1e-3);
    EXPECT_NEAR(pointers.cellSize.y, c.pointerCell.y, 1e-3);
    EXPECT_NEAR(pointers.spacing.x, c.pointerSpacing.x, 1e-3);
    EXPECT_EQ(pointers.spacing.y, 0.0f);
}

// The last row shows that spacing follows the view and not the cell: a ratio of 0.5 halves the
// cell to 500, but the spacing stays 0.3 x 1000 = 300.
INSTANTIATE_TEST_SUITE_P(
    Table, SliderGrids,
    ::testing::Values(
        SizeCase{{1000, 600}, {500, 20}, 1, 1, {1000, 600}, {300, 0}, {18, 20}, {1, 0}},
        SizeCase{{800, 400}, {1000, 30}, 1, 1, {800, 400}, {240, 0}, {36, 30}, {2, 0}},
        SizeCase{{1000, 600}, {500, 20}, 0.5f, 0.8f, {500, 480}, {300, 0}, {18, 20}, {1, 0}}));

TEST_F(SliderGrids, TheGroupsTakeTheComputedCellsAfterInit) {
    Build();
    slider->Init();
    Step();
    const engine::Rect r = engine::RectInParent(GroupObject(1));
    EXPECT_NEAR(r.width, 1000, 1e-3);
    EXPECT_NEAR(r.height, 600, 1e-3);
    const engine::Rect first = engine::RectInParent(GroupObject(0));
    // One cell plus one gap, 1000 + 300. CentredX relies on this same distance between groups.
    EXPECT_NEAR(r.x - first.x, 1300, 1e-3);
}

TEST_F(SliderGrids, AnAspectChangeResizesTheCellsToTheNewView) {
    Build();
    // The slider spans the screen's width, so a wider screen widens it.
    sliderObject->rect().anchorMin = {0, 0.5f};
    sliderObject->rect().anchorMax = {1, 0.5f};
    // With the anchors stretched, sizeDelta.x is added to the parent's width, so 0 means exactly
    // as wide as the canvas. This has to be in place before Init measures the slider.
    sliderObject->rect().sizeDelta = {0, 600};
    slider->Init();
    Step();
    ASSERT_NEAR(slider->groupsGridLayout->cellSize.x, 1280, 1e-3);
    const float before = slider->initialAspectRatio;

    world.SetScreenSize(1600, 720);
    Step();
    EXPECT_NEAR(slider->groupsGridLayout->cellSize.x, 1600, 1e-3);
    // 0.3 x 1600, so the spacing is recomputed along with the cells.
    EXPECT_NEAR(slider->groupsGridLayout->spacing.x, 480, 1e-3);
    EXPECT_NE(slider->initialAspectRatio, before);
    // Despite its name the field moves on to the new aspect, here about 2.22.
    EXPECT_NEAR(slider->initialAspectRatio, 1600.0f / 720.0f, 1e-5);
}

TEST_F(SliderGrids, WithoutAnAspectChangeSettingsMadeByHandStay) {
    Build();
    slider->Init();
    Step();
    // An arbitrary size that no computation would give; if the grids were recomputed on every
    // frame, it would be overwritten.
    slider->groupsGridLayout->cellSize = {123, 45};
    Step(3);
    EXPECT_EQ(slider->groupsGridLayout->cellSize, (Vec2{123, 45}));
}

TEST_F(SliderGrids, MissingGridsAreSkipped) {
    Build();
    slider->groupsGridLayout = nullptr;
    slider->pointersGridLayout = nullptr;
    slider->Init();
    // Changes the aspect to 1.25, so the resize path meets the missing grids as well as Init.
    world.SetScreenSize(1000, 800);
    Step();
    EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
