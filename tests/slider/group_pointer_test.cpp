// Making groups and pointers from their templates: names with two-digit
// numbers, unit scale and zero offsets, the group's number and grid columns,
// the pointer's group and its tap reported to the screen events.
#include <gtest/gtest.h>

#include "album/group.h"
#include "album/pointer.h"
#include "album/scroll_slider.h"
#include "engine/ui/ui.h"
#include "tests/kit/world_fixture.h"

using engine::GameObject;

namespace {

// Stands in for the screen events script: registered under its name, it
// records the pointers it is told about.
class FakeScreenEvents : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<FakeScreenEvents>& type) {
        type.Operation("PointerButtonEvent", &FakeScreenEvents::PointerButtonEvent);
    }
    // The list keeps bare pointers in tap order, so a test can compare both which objects were
    // tapped and when; the world owns them.
    void PointerButtonEvent(GameObject* pointer) { tapped.push_back(pointer); }
    std::vector<GameObject*> tapped;
};

class GroupsAndPointers : public testkit::WorldFixture {
  protected:
    GroupsAndPointers() {
        RegisterSliderScripts();
        engine::Registry::Get().Register<FakeScreenEvents>("UIEvents");
        groupTemplate = &world.CreateTemplate("GroupTemplate");
        groupTemplate->SetTag(Group::kTag);
        groupTemplate->AddComponent<Group>();
        groupTemplate->AddComponent<engine::GridLayoutGroup>();
        // A size of 40 by 30 keeps the template's two offsets that far apart, so a made group has
        // both at zero only if they were set on it.
        groupTemplate->rect().sizeDelta = {40, 30};
        groupTemplate->SetLocalScale({2, 2, 2});

        pointerTemplate = &world.CreateTemplate("PointerTemplate");
        pointerTemplate->SetTag(Pointer::kTag);
        pointerTemplate->AddComponent<Pointer>();
        pointerTemplate->AddComponent<engine::Button>();
        pointerTemplate->AddComponent<engine::Image>();
        pointerTemplate->SetLocalScale({3, 3, 3});

        canvas = &world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        groupsParent = &world.CreateObject("Groups", canvas);
        groupsParent->rect();
        // The parent's half scale separates two mistakes: keeping the template's local scale would
        // give 2, keeping its world size would give 2 / 0.5 = 4 in x and y. A group made right has
        // 1.
        groupsParent->SetLocalScale({0.5f, 0.5f, 1});
        pointersParent = &world.CreateObject("Pointers", canvas);
        pointersParent->rect();
    }

    // Borrowed: the world made these objects and owns them.
    GameObject* groupTemplate = nullptr;
    GameObject* pointerTemplate = nullptr;
    GameObject* canvas = nullptr;
    GameObject* groupsParent = nullptr;
    GameObject* pointersParent = nullptr;
};

// groupIndex counts from zero, the numbers in the expected names from one.
struct NameCase {
    int groupIndex;
    const char* group;
    const char* pointer;
};

// Joins the fixture's templates and parents with the parameter of the table below.
class GroupNames : public GroupsAndPointers, public ::testing::WithParamInterface<NameCase> {};

TEST_P(GroupNames, CarryTheOneBasedNumberWithAtLeastTwoDigits) {
    const NameCase& c = GetParam();
    GameObject* group = Group::CreateGroup(groupTemplate, groupsParent, c.groupIndex, 3);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->name(), c.group);
    EXPECT_EQ(group->GetComponent<Group>()->Index, c.groupIndex);
    // The same index goes to both calls, so a pointer and its group end in the same number.
    GameObject* pointer =
        Pointer::CreatePointer(c.groupIndex, group, pointerTemplate, pointersParent);
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->name(), c.pointer);
}

// Index 8 gives 09, the last number that needs a zero; 9 gives 10, the first with two digits of
// its own. Padding decided on the index instead of the number would turn index 9 into Group-010.
INSTANTIATE_TEST_SUITE_P(Table, GroupNames,
                         ::testing::Values(NameCase{0, "Group-01", "Pointer-01"},
                                           NameCase{8, "Group-09", "Pointer-09"},
                                           NameCase{9, "Group-10", "Pointer-10"},
                                           NameCase{41, "Group-42", "Pointer-42"}));

TEST_F(GroupsAndPointers, AGroupIsPlacedUnderItsParentWithUnitScaleZeroOffsetsAndItsColumns) {
    GameObject* group = Group::CreateGroup(groupTemplate, groupsParent, 2, 4);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->parent(), groupsParent);
    EXPECT_EQ(group->localScale(), (engine::Vec3{1, 1, 1}));
    // Both offsets at zero make the rectangle match its anchors exactly.
    EXPECT_EQ(engine::GetOffsetMin(group->rect()), (engine::Vec2{0, 0}));
    EXPECT_EQ(engine::GetOffsetMax(group->rect()), (engine::Vec2{0, 0}));
    EXPECT_TRUE(group->CompareTag(Group::kTag));
    auto* grid = group->GetComponent<engine::GridLayoutGroup>();
    ASSERT_NE(grid, nullptr);
    // The count of 4 means columns only under this constraint, so both are checked.
    EXPECT_EQ(grid->constraint, engine::GridConstraint::FixedColumnCount);
    EXPECT_EQ(grid->constraintCount, 4);
    // The template itself is left as it was.
    EXPECT_EQ(groupTemplate->GetComponent<Group>()->Index, 0);
    // The changes must land on the copy; a template altered here would pass them on to the next
    // group.
    EXPECT_EQ(groupTemplate->localScale(), (engine::Vec3{2, 2, 2}));
}

TEST_F(GroupsAndPointers, AGroupUnderAnInactiveParentWaitsInactive) {
    groupsParent->SetActive(false);
    GameObject* group = Group::CreateGroup(groupTemplate, groupsParent, 0, 3);
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->activeInHierarchy());
    // The search by tag skips inactive objects. The template carries the same tag, so the count of
    // 1 below also shows that templates are not found.
    EXPECT_TRUE(world.FindAllWithTag(Group::kTag).empty());
    groupsParent->SetActive(true);
    EXPECT_EQ(world.FindAllWithTag(Group::kTag).size(), 1u);
}

// Bare lacks the script, NoGrid has it but lacks the grid, and the last call has no template at
// all. All three throw, where Pointer::CreatePointer answers a missing argument with null.
TEST_F(GroupsAndPointers, AGroupTemplateWithoutItsScriptOrGridStopsTheBuild) {
    GameObject& bare = world.CreateTemplate("Bare");
    EXPECT_THROW(Group::CreateGroup(&bare, groupsParent, 0, 3), engine::MissingReference);
    GameObject& noGrid = world.CreateTemplate("NoGrid");
    noGrid.AddComponent<Group>();
    EXPECT_THROW(Group::CreateGroup(&noGrid, groupsParent, 0, 3), engine::MissingReference);
    EXPECT_THROW(Group::CreateGroup(nullptr, groupsParent, 0, 3), engine::MissingReference);
}

TEST_F(GroupsAndPointers, APointerSelectsItsGroupAndIsPlacedLikeAGroup) {
    GameObject* group = Group::CreateGroup(groupTemplate, groupsParent, 1, 3);
    GameObject* pointer = Pointer::CreatePointer(1, group, pointerTemplate, pointersParent);
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->parent(), pointersParent);
    EXPECT_EQ(pointer->localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(engine::GetOffsetMin(pointer->rect()), (engine::Vec2{0, 0}));
    EXPECT_EQ(engine::GetOffsetMax(pointer->rect()), (engine::Vec2{0, 0}));
    // The pointer refers to the Group component, not to the object it sits on.
    EXPECT_EQ(pointer->GetComponent<Pointer>()->group.TryGet(), group->GetComponent<Group>());
}

TEST_F(GroupsAndPointers, AMissingGroupTemplateOrParentMakesNoPointer) {
    GameObject* group = Group::CreateGroup(groupTemplate, groupsParent, 0, 3);
    EXPECT_EQ(Pointer::CreatePointer(0, nullptr, pointerTemplate, pointersParent), nullptr);
    EXPECT_EQ(Pointer::CreatePointer(0, group, nullptr, pointersParent), nullptr);
    EXPECT_EQ(Pointer::CreatePointer(0, group, pointerTemplate, nullptr), nullptr);
    // A null result alone could hide a half-made pointer, so the parent is checked for leftovers
    // as well.
    EXPECT_EQ(pointersParent->ChildCount(), 0);
}

TEST_F(GroupsAndPointers, ATapTellsTheScreenEventsWhichPointerWasTapped) {
    auto& events = world.CreateObject("UIEvents").AddComponent<FakeScreenEvents>();
    GameObject* first = Group::CreateGroup(groupTemplate, groupsParent, 0, 3);
    GameObject* second = Group::CreateGroup(groupTemplate, groupsParent, 1, 3);
    GameObject* p1 = Pointer::CreatePointer(0, first, pointerTemplate, pointersParent);
    GameObject* p2 = Pointer::CreatePointer(1, second, pointerTemplate, pointersParent);
    // Tapped in the opposite order of making, so the record shows that each button reports its own
    // pointer rather than the first or last one made.
    p2->GetComponent<engine::Button>()->Click();
    p1->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(events.tapped, (std::vector<GameObject*>{p2, p1}));
    // The template's button stays without the listener.
    EXPECT_EQ(pointerTemplate->GetComponent<engine::Button>()->ListenerCount(), 0);
}

// No UIEvents object exists here, so the tap finds no one to tell: it must return normally and log
// one error.
TEST_F(GroupsAndPointers, ATapWithoutScreenEventsIsOneErrorLine) {
    GameObject* group = Group::CreateGroup(groupTemplate, groupsParent, 0, 3);
    GameObject* pointer = Pointer::CreatePointer(0, group, pointerTemplate, pointersParent);
    pointer->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(ErrorCount(), 1);
}

}  // namespace
