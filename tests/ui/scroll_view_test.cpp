// Scroll views driven by injected pointer drags: following the pointer,
// velocity, inertia, edges, drag events, and buttons inside the content.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/kit/probe.h"
#include "tests/ui/ui_fixture.h"

using engine::GameObject;
using engine::ScrollView;
using engine::Vec2;
using testkit::Probe;

namespace {

class ScrollViews : public uitest::UiFixture {
  protected:
    ScrollViews() {
        Probe::RegisterType();
        // A 200x200 view centred on the screen (300..500 x 200..400) over a
        // 200x1000 content whose top starts at the view's top.
        view = &AddBox("View", {400, 300}, {200, 200});
        content = &AddUi("Content", view, {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 1000}});
        scroll = &view->AddComponent<ScrollView>();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->AddBeginDragListener([this] { ++begins; });
        scroll->AddEndDragListener([this] { ++ends; });
        Step();
    }
    // Presses at (400, 300), then moves step pixels up per frame for frames frames.
    void DragUp(float step, int frames) {
        PointerDown(400, y);
        Step();
        for (int i = 0; i < frames; ++i) {
            y += step;
            PointerMove(400, y);
            Step();
        }
    }
    void Release(float step) {
        y += step;
        PointerUp(400, y);
        Step();
    }
    float y = 300;
    GameObject* view = nullptr;
    GameObject* content = nullptr;
    ScrollView* scroll = nullptr;
    int begins = 0, ends = 0;
};

TEST_F(ScrollViews, TheContentFollowsTheDragOnceItPassesTheThreshold) {
    DragUp(2, 2);  // 4 pixels: still a press
    EXPECT_EQ(begins, 0);
    EXPECT_EQ(scroll->ContentPosition(), (Vec2{0, 0}));
    y += 6;  // 10 from the press: the drag starts here
    PointerMove(400, y);
    Step();
    EXPECT_EQ(begins, 1);
    EXPECT_TRUE(scroll->IsDragging());
    for (int i = 0; i < 5; ++i) {
        y += 8;
        PointerMove(405, y);  // sideways movement is ignored: horizontal is off
        Step();
    }
    EXPECT_FLOAT_EQ(scroll->ContentPosition().y, 40);
    EXPECT_FLOAT_EQ(scroll->ContentPosition().x, 0);
    EXPECT_FLOAT_EQ(WorldRect(*content).y + WorldRect(*content).height, 440);
    Release(0);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(scroll->IsDragging());
}

TEST_F(ScrollViews, VelocityFollowsTheDragSpeedAndDecaysByTheRateAfterRelease) {
    DragUp(8, 30);  // 8 px per 0.02 s frame: 400 units per second
    Release(8);
    EXPECT_NEAR(scroll->velocity.y, 400, 4);
    EXPECT_EQ(scroll->velocity.x, 0);
    float v0 = scroll->velocity.y;
    float p0 = scroll->ContentPosition().y;
    Step(50);  // one second
    EXPECT_NEAR(scroll->velocity.y, v0 * 0.135f, 1);
    float travelled = scroll->ContentPosition().y - p0;
    // The integral of v0 * 0.135^t over the second, within a frame's rounding.
    float expected = v0 * (1 - 0.135f) / std::log(1 / 0.135f);
    EXPECT_NEAR(travelled, expected, v0 * 0.02f);
    Step(250);
    EXPECT_EQ(scroll->velocity.y, 0);
    float rest = scroll->ContentPosition().y;
    Step(5);
    EXPECT_EQ(scroll->ContentPosition().y, rest);
}

TEST_F(ScrollViews, VelocityIsAveragedSoAShortPauseSlowsTheFlingWithoutStoppingIt) {
    DragUp(8, 30);
    Step();      // held still for a frame
    Release(0);  // and released where it rests
    // Each still frame blends a fifth of the way (10 per second at 0.02 s) towards zero.
    EXPECT_NEAR(scroll->velocity.y, 400 * 0.8f * 0.8f, 4);
}

TEST_F(ScrollViews, AHigherRateKeepsMoreSpeed) {
    scroll->decelerationRate = 0.5f;
    DragUp(4, 30);
    Release(4);
    float v0 = scroll->velocity.y;
    Step(50);
    EXPECT_NEAR(scroll->velocity.y, v0 * 0.5f, 1);
}

TEST_F(ScrollViews, StopMovementHaltsTheContentWhereItIs) {
    DragUp(8, 20);
    Release(8);
    Step(5);
    ASSERT_GT(scroll->velocity.y, 100);
    scroll->StopMovement();
    float at = scroll->ContentPosition().y;
    Step(10);
    EXPECT_EQ(scroll->velocity, (Vec2{0, 0}));
    EXPECT_EQ(scroll->ContentPosition().y, at);
}

TEST_F(ScrollViews, VelocitySetByCodeMovesTheContentWithInertia) {
    scroll->velocity = {0, 300};
    Step();
    EXPECT_GT(scroll->ContentPosition().y, 5);
    EXPECT_LT(scroll->velocity.y, 300);
    scroll->inertia = false;
    Step();
    EXPECT_EQ(scroll->velocity.y, 0);
}

TEST_F(ScrollViews, ATouchStopsAFling) {
    scroll->velocity = {0, 300};
    Step();
    PointerDown(400, 300);
    Step();
    EXPECT_EQ(scroll->velocity.y, 0);
}

TEST_F(ScrollViews, ElasticEdgesGiveLessThanTheDragAndSpringBack) {
    DragUp(-10, 11);  // 100 px down past the top edge (the first 10 start the drag)
    float pulled = scroll->ContentPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -100);
    Release(0);
    Step(50);
    EXPECT_NEAR(scroll->ContentPosition().y, 0, 0.5f);
}

TEST_F(ScrollViews, ClampedEdgesHoldTheContentInside) {
    scroll->movementType = engine::ScrollMovement::Clamped;
    DragUp(-10, 11);
    EXPECT_FLOAT_EQ(scroll->ContentPosition().y, 0);
    Release(0);
    scroll->velocity = {0, 5000};
    Step(50);
    EXPECT_FLOAT_EQ(scroll->ContentPosition().y, 800);  // 1000 content - 200 view
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0);
    scroll->SetNormalizedPosition({0, 1});
    EXPECT_FLOAT_EQ(scroll->ContentPosition().y, 0);
}

TEST_F(ScrollViews, DragBindingsRunAtBeginAndEnd) {
    GameObject& target = world.CreateObject("Target");
    Probe& probe = target.AddComponent<Probe>();
    scroll->onBeginDrag.push_back({&target, "Probe", "Add", 10});
    scroll->onEndDrag.push_back({&target, "Probe", "Add", 1});
    DragUp(10, 3);
    EXPECT_EQ(probe.total, 10);
    Release(0);
    EXPECT_EQ(probe.total, 11);
}

TEST_F(ScrollViews, ADragOverAButtonInTheContentDoesNotClickIt) {
    GameObject& item = AddBox("Item", {0, 0}, {180, 60}, content);
    item.rect().anchorMin = item.rect().anchorMax = {0.5f, 1};
    item.rect().anchoredPosition = {0, -100};  // screen y 300 while the content is at rest
    int clicks = 0;
    item.AddComponent<engine::Button>().AddListener([&] { ++clicks; });
    Step();
    DragUp(10, 4);
    Release(0);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(begins, 1);
    scroll->StopMovement();
    scroll->SetContentPosition({0, 0});
    Step();
    Tap(400, 300);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(begins, 1);
}

TEST_F(ScrollViews, ContentOutsideTheViewTakesNoPointer) {
    GameObject& below = AddBox("Below", {0, 0}, {180, 60}, content);
    below.rect().anchorMin = below.rect().anchorMax = {0.5f, 1};
    below.rect().anchoredPosition = {0, -300};  // screen y 100: under the view
    int clicks = 0;
    below.AddComponent<engine::Button>().AddListener([&] { ++clicks; });
    Step();
    Tap(400, 100);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollViews, SwitchingTheViewOffEndsTheDrag) {
    DragUp(10, 3);
    ASSERT_TRUE(scroll->IsDragging());
    view->SetActive(false);
    Step();
    EXPECT_FALSE(scroll->IsDragging());
    EXPECT_EQ(ends, 1);
}

}  // namespace
