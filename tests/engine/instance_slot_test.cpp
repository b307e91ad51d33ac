// Instance slots: the first live candidate holds the slot, a destroyed holder
// (or one of a world that is gone) frees it, a kept value outlives its holder
// until the next holder, and one reset empties every slot.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/instance_slot.h"
#include "tests/kit/probe.h"
#include "tests/kit/world_fixture.h"

namespace {

using testkit::Probe;

// Two slots at namespace scope are shared by these tests: one hands out the holding probe itself,
// the other a string stored beside its holder. Tests make probes in the fixture's world, pass them
// to Claim and read the outcome back through TryGet, Get or the arrow. The slots outlive the world
// of any one test, so a test that starts by claiming depends on holders from an earlier world no
// longer counting.
engine::InstanceSlot<Probe> gHolderSlot;
engine::InstanceSlot<Probe, std::string> gKeepingSlot;

class InstanceSlotTest : public testkit::WorldFixture {
  protected:
    InstanceSlotTest() { Probe::RegisterType(); }
    Probe& MakeProbe(const std::string& name) {
        return world.CreateObject(name).AddComponent<Probe>();
    }
};

TEST_F(InstanceSlotTest, TheFirstLiveCandidateHoldsTheSlot) {
    Probe& first = MakeProbe("first");
    Probe& second = MakeProbe("second");
    ASSERT_TRUE(gHolderSlot.IsEmpty());
    EXPECT_TRUE(gHolderSlot.Claim(first));
    EXPECT_FALSE(gHolderSlot.Claim(second));
    EXPECT_TRUE(gHolderSlot.Claim(first)) << "a holder claiming again keeps the slot";
    EXPECT_EQ(gHolderSlot.TryGet(), &first);
    EXPECT_EQ(gHolderSlot->Owner(), first.Owner());
}

TEST_F(InstanceSlotTest, ADestroyedHolderFreesTheSlotAtTheEndOfTheFrame) {
    Probe& first = MakeProbe("first");
    Probe& second = MakeProbe("second");
    ASSERT_TRUE(gHolderSlot.Claim(first));
    world.Destroy(*first.Owner());
    EXPECT_FALSE(gHolderSlot.Claim(second)) << "destruction waits for the end of the frame";
    Step();
    EXPECT_TRUE(gHolderSlot.IsEmpty());
    EXPECT_THROW(gHolderSlot.Get(), engine::MissingReference);
    EXPECT_TRUE(gHolderSlot.Claim(second));
    EXPECT_EQ(gHolderSlot.TryGet(), &second);
}

TEST_F(InstanceSlotTest, AHolderOfAWorldThatIsGoneCountsAsGone) {
    {
        engine::World earlier;
        // The inner world ends at the closing brace with no Destroy or Step, so the slot has to
        // notice the loss by itself.
        ASSERT_TRUE(gHolderSlot.Claim(earlier.CreateObject("old").AddComponent<Probe>()));
    }
    EXPECT_TRUE(gHolderSlot.IsEmpty());
    Probe& now = MakeProbe("now");
    EXPECT_TRUE(gHolderSlot.Claim(now));
}

TEST_F(InstanceSlotTest, AKeptValueOutlivesItsHolderUntilTheNextHolder) {
    Probe& first = MakeProbe("first");
    ASSERT_TRUE(gKeepingSlot.Claim(first, "first entries"));
    // The holder is still alive, so the claim is refused and its value dropped with it.
    EXPECT_FALSE(gKeepingSlot.Claim(MakeProbe("same frame"), "ignored"));
    EXPECT_TRUE(gKeepingSlot.Claim(first, "again")) << "the holder keeps its value";
    EXPECT_EQ(gKeepingSlot.Get(), "first entries");

    world.Destroy(*first.Owner());
    Step();
    // Here the two questions part: no holder is left, yet the value stays readable.
    EXPECT_FALSE(gKeepingSlot.IsHeld());
    ASSERT_NE(gKeepingSlot.TryGet(), nullptr);
    EXPECT_EQ(*gKeepingSlot.TryGet(), "first entries");

    EXPECT_TRUE(gKeepingSlot.Claim(MakeProbe("later"), "later entries"));
    // The arrow reaches the stored string, 13 characters long; the next line checks its text.
    EXPECT_EQ(gKeepingSlot->size(), std::string("later entries").size());
    EXPECT_EQ(gKeepingSlot.Get(), "later entries");
}

TEST_F(InstanceSlotTest, OneResetEmptiesEverySlot) {
    Probe& p = MakeProbe("p");
    ASSERT_TRUE(gHolderSlot.Claim(p));
    ASSERT_TRUE(gKeepingSlot.Claim(p, "kept"));
    engine::ResetInstanceSlots();
    // The probe is still alive, so the slot is empty because of the reset alone.
    EXPECT_TRUE(gHolderSlot.IsEmpty());
    EXPECT_TRUE(gKeepingSlot.IsEmpty());
    EXPECT_FALSE(gKeepingSlot.IsHeld());
    EXPECT_TRUE(gHolderSlot.Claim(MakeProbe("q")));
}

}  // namespace
