// Script hooks run in the documented order, for objects present at start,
// activated late, under inactive parents, made during a frame, and destroyed.
#include <gtest/gtest.h>

#include "tests/kit/probe.h"
#include "tests/kit/world_fixture.h"

using engine::GameObject;
using engine::Ref;
using testkit::Probe;

namespace {

// Probes write their hooks to a shared journal as "object.label:Hook", and the tests compare that
// text with the expected order. The constructor clears the journal because it outlives a single
// test, and Take empties it again, so an expectation covers what happened since the last Take.
// Activating, enabling and adding components leave entries at once, while First, Frame and the
// hooks of destruction need a Step.
class Lifecycle : public testkit::WorldFixture {
  protected:
    Lifecycle() {
        Probe::RegisterType();
        Probe::Journal().clear();
    }
    Probe& AddProbe(GameObject& o, const std::string& label = "p") {
        auto& p = o.AddComponent<Probe>();
        p.label = label;
        return p;
    }
    std::vector<std::string> Take() {
        // The copy has to be made before the clear, or the result would be empty too.
        auto out = Probe::Journal();
        Probe::Journal().clear();
        return out;
    }
    using V = std::vector<std::string>;
};

TEST_F(Lifecycle, ScriptsRunCreateEnableFirstThenFrameInCreationOrder) {
    auto& a = world.CreateObject("a");
    auto& b = world.CreateObject("b");
    // The probe on "b" is added first although "a" is the older object, so the expected lists show
    // that scripts run in the order they were added.
    Probe& pb = AddProbe(b);
    Probe& pa = AddProbe(a);
    (void)pa;
    (void)pb;
    EXPECT_EQ(Take(), (V{"b.p:Create", "b.p:Enable", "a.p:Create", "a.p:Enable"}));
    Step();
    // First runs for both scripts before either gets its Frame, and the next step has no First
    // left.
    EXPECT_EQ(Take(), (V{"b.p:First", "a.p:First", "b.p:Frame", "a.p:Frame"}));
    Step();
    EXPECT_EQ(Take(), (V{"b.p:Frame", "a.p:Frame"}));
}

TEST_F(Lifecycle, ObjectActivatedLateIsCreatedAtActivationAndJoinsTheOrderThen) {
    auto& late = world.CreateObject("late");
    late.SetActive(false);
    AddProbe(late);
    auto& early = world.CreateObject("early");
    AddProbe(early);
    // Adding a probe to the inactive object left no entry.
    EXPECT_EQ(Take(), (V{"early.p:Create", "early.p:Enable"}));
    Step();
    Take();
    late.SetActive(true);
    EXPECT_EQ(Take(), (V{"late.p:Create", "late.p:Enable"}));
    Step();
    // Creation order, not component order, decides: "late" was created second.
    EXPECT_EQ(Take(), (V{"late.p:First", "early.p:Frame", "late.p:Frame"}));
    // Switching off and on again gives Disable and Enable but no second Create.
    late.SetActive(false);
    late.SetActive(true);
    EXPECT_EQ(Take(), (V{"late.p:Disable", "late.p:Enable"}));
}

TEST_F(Lifecycle, ChildrenOfInactiveParentsWaitForTheParent) {
    auto& parent = world.CreateObject("parent");
    parent.SetActive(false);
    auto& child = world.CreateObject("child", &parent);
    auto& grandchild = world.CreateObject("grand", &child);
    grandchild.SetActive(false);
    AddProbe(child);
    AddProbe(grandchild);
    Step();
    // The child waits because of its parent, the grandchild because of its own flag as well.
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    parent.SetActive(true);
    // The grandchild's own flag is off: it stays uncreated.
    EXPECT_EQ(Take(), (V{"child.p:Create", "child.p:Enable"}));
    grandchild.SetActive(true);
    EXPECT_EQ(Take(), (V{"grand.p:Create", "grand.p:Enable"}));
    // The grandchild's own flag stays on, yet it is disabled with the branch, after the child
    // above it.
    parent.SetActive(false);
    EXPECT_EQ(Take(), (V{"child.p:Disable", "grand.p:Disable"}));
}

TEST_F(Lifecycle, ScriptCreatedDuringFrameHookStartsNextFrame) {
    auto& host = world.CreateObject("host");
    Probe& p = AddProbe(host);
    // The second step expects no further Create, so the test counts on this hook acting in one
    // frame only.
    p.onFrame = [](Probe& self) {
        auto& made = self.world().CreateObject("made");
        made.AddComponent<Probe>();
    };
    Step();
    // Create and Enable of the new probe run inside the host's frame hook, right after the host's
    // own entry; its First and Frame wait for the next step.
    EXPECT_EQ(Take(), (V{"host.p:Create", "host.p:Enable", "host.p:First", "host.p:Frame",
                         "made.p:Create", "made.p:Enable"}));
    Step();
    EXPECT_EQ(Take(), (V{"made.p:First", "host.p:Frame", "made.p:Frame"}));
}

TEST_F(Lifecycle, DisabledScriptIsCreatedButNotEnabledOrUpdated) {
    auto& o = world.CreateObject("o");
    o.SetActive(false);
    Probe& p = AddProbe(o);
    // The script is switched off before its object becomes active; the other way round, Enable
    // would already be in the journal.
    p.SetEnabled(false);
    o.SetActive(true);
    EXPECT_EQ(Take(), (V{"o.p:Create"}));
    Step(2);
    EXPECT_TRUE(Take().empty());
    // First was held back along with Enable, so it comes in the first step after the script is
    // switched on.
    p.SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (V{"o.p:Enable", "o.p:First", "o.p:Frame"}));
}

TEST_F(Lifecycle, DestructionHappensAtEndOfFrameAndEmptiesRefs) {
    auto& parent = world.CreateObject("parent");
    auto& child = world.CreateObject("child", &parent);
    Probe& pp = AddProbe(parent);
    Probe& pc = AddProbe(child);
    Ref<GameObject> parentRef(&parent);
    Ref<GameObject> childRef(&child);
    Ref<Probe> probeRef(&pc);
    Step();
    Take();
    pp.onFrame = [&](Probe& self) {
        // The request is made in the middle of the frame, so the child's Frame, which comes later,
        // still runs.
        self.world().Destroy(self.gameObject());
        // Still usable within the frame that asked.
        EXPECT_TRUE(parentRef);
        EXPECT_TRUE(self.gameObject().IsDestroyPending());
    };
    Step();
    // Both scripts are disabled before either is destroyed, parent ahead of child in both passes.
    EXPECT_EQ(Take(), (V{"parent.p:Frame", "child.p:Frame", "parent.p:Disable", "child.p:Disable",
                         "parent.p:Destroy", "child.p:Destroy"}));
    EXPECT_FALSE(parentRef);
    // Destroying the parent was enough to take the child and its probe along.
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_THROW(probeRef.Get(), engine::MissingReference);
    EXPECT_EQ(world.FindByName("child"), nullptr);
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, DelayedDestructionWaitsForEngineTime) {
    auto& o = world.CreateObject("o");
    Ref<GameObject> ref(&o);
    world.Destroy(o, 0.1f);
    // The two stops bracket the delay: at 0.08 s the object is still there, at 0.1 s it is gone.
    StepUntil(0.08);
    EXPECT_TRUE(ref);
    StepUntil(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, ReusedSlotDoesNotRevivePreviousRefs) {
    auto& first = world.CreateObject("first");
    Ref<GameObject> stale(&first);
    world.Destroy(first);
    Step();
    auto& second = world.CreateObject("second");
    // Even if the new object takes over the storage of the first, the old reference has to stay
    // empty.
    EXPECT_FALSE(stale);
    EXPECT_TRUE(Ref<GameObject>(&second));
}

TEST_F(Lifecycle, DestroyingAComponentAloneLeavesItsObject) {
    auto& o = world.CreateObject("o");
    Probe& p = AddProbe(o);
    Ref<Probe> ref(&p);
    Step();
    Take();
    world.Destroy(p);
    Step();
    // Destroying a component also waits for the end of the frame, which is why one more Frame
    // comes before Disable.
    EXPECT_EQ(Take(), (V{"o.p:Frame", "o.p:Disable", "o.p:Destroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(world.FindByName("o"), &o);
}

}  // namespace

namespace {

TEST(Refs, AnIdFromAWorldThatIsGoneNeverResolvesInTheNextOne) {
    // Declared outside the inner block so that it outlives the world it points into.
    engine::Ref<engine::GameObject> leftover;
    {
        engine::World first;
        leftover = &first.CreateObject("old");
    }
    engine::World second;
    auto& fresh = second.CreateObject("new");
    EXPECT_FALSE(leftover);
    // Both objects are the first of their world, so an id built from position alone would be equal
    // here.
    EXPECT_NE(leftover.Id(), fresh.Id());
}

}  // namespace
