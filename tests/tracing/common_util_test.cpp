// Scene utilities: tag searches, child switches, number texts, one-shot sounds
// and rectangle sizes.
#include "tracing_base/common_util.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio.h"
#include "tests/kit/world_fixture.h"

namespace {

using engine::GameObject;

// Runs the scene helpers of CommonUtil against a small live world and checks what they return or
// leave behind. The tree fixture builds a parent with tagged children before each test, so tag
// searches, child switches and sorting start from the same known objects. The one-shot fixture
// instead puts a recording mixer in place for the length of a test, and the tests there step the
// world's clock and then read both the mixer and the objects still alive. Number formatting needs
// no world and stands alone.
class CommonUtilTest : public testkit::WorldFixture {
  protected:
    // Parent with children a (Fill), b (Start), c (Fill) and a grandchild d (Number) under a.
    void SetUp() override {
        parent = &world.CreateObject("Parent");
        for (auto [name, tag] : {std::pair{"a", "Fill"}, {"b", "Start"}, {"c", "Fill"}}) {
            // Creation order sets the child index: a is 0, b is 1 and c is 2. The tests address
            // children by these numbers, so a new child belongs at the end.
            GameObject& child = world.CreateObject(name, parent);
            child.SetTag(tag);
        }
        // d sits one level too deep for a search from the parent, which is what separates a
        // direct-child search from a recursive one.
        world.CreateObject("d", parent->Child(0)).SetTag("Number");
    }
    GameObject* parent = nullptr;
};

TEST_F(CommonUtilTest, FindChildByTagLooksAtDirectChildrenOnly) {
    // a and c both carry Fill; the first in child order wins.
    EXPECT_EQ(CommonUtil::FindChildByTag(parent, "Fill"), parent->Child(0));
    EXPECT_EQ(CommonUtil::FindChildByTag(parent, "Start"), parent->Child(1));
    EXPECT_EQ(CommonUtil::FindChildByTag(parent, "Number"), nullptr);
    EXPECT_EQ(CommonUtil::FindChildByTag(parent->Child(0), "Number"), parent->Child(0)->Child(0));
    // An empty tag matches nothing, and a null parent gives a null result instead of a crash.
    EXPECT_EQ(CommonUtil::FindChildByTag(parent, ""), nullptr);
    EXPECT_EQ(CommonUtil::FindChildByTag(nullptr, "Fill"), nullptr);
}

TEST_F(CommonUtilTest, FindChildrenByTagKeepsChildOrder) {
    const std::vector<GameObject*> fills = CommonUtil::FindChildrenByTag(parent, "Fill");
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0]->name(), "a");
    EXPECT_EQ(fills[1]->name(), "c");
    // c has no children, so the result is an empty list; a null parent and an empty tag end the
    // same way, so callers can loop without a check.
    EXPECT_TRUE(CommonUtil::FindChildrenByTag(parent->Child(2), "Fill").empty());
    EXPECT_TRUE(CommonUtil::FindChildrenByTag(nullptr, "Fill").empty());
    EXPECT_TRUE(CommonUtil::FindChildrenByTag(parent, "").empty());
}

TEST_F(CommonUtilTest, EnableAndDisableChildrenSwitchOnlyDirectChildren) {
    GameObject* grandchild = parent->Child(0)->Child(0);
    CommonUtil::DisableChildern(parent);
    for (GameObject* child : parent->children()) EXPECT_FALSE(child->activeSelf());
    // activeSelf is the object's own flag. The grandchild keeps it while its parent is off, so
    // switching a back on brings d back as it was.
    EXPECT_TRUE(grandchild->activeSelf());
    CommonUtil::EnableChildern(parent);
    for (GameObject* child : parent->children()) EXPECT_TRUE(child->activeSelf());
    // A null parent is accepted; getting past this call is the whole check.
    CommonUtil::DisableChildern(nullptr);
}

TEST_F(CommonUtilTest, SceneObjectsOfTagSortedByNameActiveOnly) {
    // Created out of order and with one lower-case name. A plain byte comparison would put
    // group-02 last, after Group-10; ignoring case puts it between 01 and 03.
    for (const char* name : {"Group-10", "group-02", "Group-01", "Group-03"})
        world.CreateObject(name).SetTag("Group");
    // This name would sort first, so it would show at the head of the list if inactive objects
    // were let in.
    GameObject& hidden = world.CreateObject("Group-00");
    hidden.SetTag("Group");
    hidden.SetActive(false);
    std::vector<std::string> names;
    for (GameObject* g : CommonUtil::FindSceneObjectsOfTag("Group")) names.push_back(g->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Group-01", "group-02", "Group-03", "Group-10"}));
}

TEST_F(CommonUtilTest, CompareSceneObjectsIgnoresCaseBeforeLength) {
    GameObject& a = world.CreateObject("apple");
    GameObject& b = world.CreateObject("Banana");
    GameObject& upper = world.CreateObject("Apple");
    GameObject& longer = world.CreateObject("apples");
    // By byte values "Banana" would come before "apple", since capitals have the smaller codes;
    // ignoring case reverses that.
    EXPECT_LT(CommonUtil::CompareSceneObjects(&a, &b), 0);
    EXPECT_GT(CommonUtil::CompareSceneObjects(&b, &a), 0);
    // Equal apart from case and equally long: the lower-case spelling comes first, so two
    // different names never tie here.
    EXPECT_LT(CommonUtil::CompareSceneObjects(&a, &upper), 0);
    // With case ignored, "Apple" is the beginning of "apples", and the shorter name comes first.
    EXPECT_LT(CommonUtil::CompareSceneObjects(&upper, &longer), 0);
    EXPECT_EQ(CommonUtil::CompareSceneObjects(&a, &a), 0);
}

// Pads to at least two digits and never cuts: 7 gives "07", while 100 keeps all three.
TEST(IntToString, TwoDigitsBelowTen) {
    const std::vector<std::pair<int, std::string>> cases = {{0, "00"},  {7, "07"},  {9, "09"},
                                                            {10, "10"}, {12, "12"}, {100, "100"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(CommonUtil::IntToString(value), text) << value;
}

class OneShotTest : public testkit::WorldFixture {
  protected:
    void SetUp() override { engine::SetMixer(mixer); }
    // The mixer is set globally, so it is taken out again to keep later tests from playing into
    // this recording.
    void TearDown() override { engine::SetMixer(nullptr); }
    std::shared_ptr<engine::RecordingMixer> mixer = std::make_shared<engine::RecordingMixer>();
};

TEST_F(OneShotTest, PlaysOnATemporaryObjectRemovedAfterTheClip) {
    auto clip = engine::MakeTone(440, 0.5f, 8000, 0.5f, "ding");
    CommonUtil::PlayOneShotClipAt(clip, {1, 2, 3}, 0.4f);
    CommonUtil::PlayOneShotClipAt(clip, {}, 0.4f);
    // Both holders have the same name; the position check shows that the lookup gives the one made
    // first.
    GameObject* holder = world.FindByName("one shot audio");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->position(), (engine::Vec3{1, 2, 3}));
    // Each call makes its own holder, so a second sound does not cut off or move the first.
    EXPECT_EQ(world.FindAllWithTag("Untagged").size(), 2u);
    Step();
    const auto plays = mixer->Plays("one shot audio");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, "ding");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.4f);
    EXPECT_FALSE(plays[0].loop);
    // The times 0.48 and 0.54 lie either side of the half-second clip: the holders must outlast
    // the sound but go soon after it.
    StepUntil(0.48);
    EXPECT_NE(world.FindByName("one shot audio"), nullptr);
    StepUntil(0.54);
    EXPECT_EQ(world.FindByName("one shot audio"), nullptr);
}

TEST_F(OneShotTest, SilentVolumeOrNoClipMakesNoObject) {
    // Each call has just one reason to stay silent: a real clip at volume 0, then no clip at full
    // volume.
    CommonUtil::PlayOneShotClipAt(engine::MakeTone(440, 0.5f), {}, 0);
    CommonUtil::PlayOneShotClipAt(nullptr, {}, 1);
    EXPECT_EQ(world.ObjectCount(), 0u);
    Step();
    EXPECT_TRUE(mixer->Plays().empty());
}

// The size is multiplied by the scales of the box and its parent: width 10 * 2 * 0.5 = 10, height
// 4 * 3 * 1 = 12. The x stays 30, while y is counted from the other edge of the screen: 600 - 100
// = 500.
TEST_F(CommonUtilTest, RectSizeTimesOverallScaleAndFlippedY) {
    world.SetScreenSize(800, 600);
    GameObject& outer = world.CreateObject("Outer");
    outer.SetLocalScale({2, 3, 1});
    GameObject& box = world.CreateObject("Box", &outer);
    box.rect().sizeDelta = {10, 4};
    box.SetLocalScale({0.5f, 1, 1});
    box.SetPosition({30, 100, 0});
    const engine::Rect r = CommonUtil::RectTransformToScreenSpace(box);
    EXPECT_FLOAT_EQ(r.width, 10);
    EXPECT_FLOAT_EQ(r.height, 12);
    EXPECT_FLOAT_EQ(r.x, 30);
    EXPECT_FLOAT_EQ(r.y, 500);
}

}  // namespace
