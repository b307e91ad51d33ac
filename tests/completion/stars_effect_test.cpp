// The stars effect: a copy of its template in front of the script's object.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/reflect.h"
#include "tests/kit/world_fixture.h"
#include "tracing/register.h"
#include "tracing/stars_effect.h"

namespace {

// These tests call CreateStarsEffect and check the copies it puts in the world: their number,
// parent, place, turn and children. SetUp builds the owner and the template but leaves the
// script's template field empty, so a test that wants a copy assigns it first. Copies then
// collects the results by name from the whole world, wherever they were attached.
class StarsEffectTest : public testkit::WorldFixture {
  protected:
    void SetUp() override {
        RegisterTracingScripts();
        engine::GameObject& owner = world.CreateObject("Spawner");
        // The z of 3 matches none of the depths tested, so a copy that took its owner's depth
        // would be noticed.
        owner.SetPosition({1.5f, -2, 3});
        effect = &owner.AddComponent<StarsEffect>();
        prefab = &world.CreateTemplate("Stars");
        prefab->SetLocalScale({2, 2, 2});
        // A child object, so a test can see that the template is copied with its contents.
        world.CreateObject("Sparkle", prefab);
    }
    // The copies of the template made so far (active objects named like it).
    std::vector<engine::GameObject*> Copies() const {
        std::vector<engine::GameObject*> found;
        world.ForEachObject([&](engine::GameObject& o) {
            if (o.name() == "Stars" && o.activeInHierarchy()) found.push_back(&o);
        });
        return found;
    }
    static void ExpectNear(engine::Vec3 actual, engine::Vec3 expected) {
        // The tolerance leaves room for float rounding in positions and angles.
        EXPECT_NEAR(actual.x, expected.x, 1e-4);
        EXPECT_NEAR(actual.y, expected.y, 1e-4);
        EXPECT_NEAR(actual.z, expected.z, 1e-4);
    }

    StarsEffect* effect = nullptr;
    engine::GameObject* prefab = nullptr;
};

TEST_F(StarsEffectTest, DefaultDepthIsMinusFive) {
    EXPECT_EQ(StarsEffect().starEffectZPosition, -5);
}

struct Spawn {
    const char* name;
    bool withParent;
    float depth;
};

class StarsSpawnTest : public StarsEffectTest, public ::testing::WithParamInterface<Spawn> {};

TEST_P(StarsSpawnTest, CopyStandsAtTheObjectsXYAndTheDepthTurnedHalfRound) {
    engine::GameObject* parent = nullptr;
    if (GetParam().withParent) {
        parent = &world.CreateObject("Effects");
        // Away from the origin, so world and local places differ: at (1.5, -2) in the world, the
        // copy must sit at (5.5, -3) relative to this parent.
        parent->SetPosition({-4, 1, 0});
        effect->starsEffectParent = parent;
    }
    effect->starsEffectPrefab = prefab;
    effect->starEffectZPosition = GetParam().depth;
    // By name, as the scene events call it.
    ASSERT_TRUE(effect->CallOperation("CreateStarsEffect"));

    const std::vector<engine::GameObject*> copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    engine::GameObject& copy = *copies[0];
    EXPECT_EQ(copy.parent(), parent);
    ExpectNear(copy.position(), {1.5f, -2, GetParam().depth});
    ExpectNear(effect->tempPosition, {1.5f, -2, GetParam().depth});
    ExpectNear(copy.eulerAngles(), {0, 180, 0});
    EXPECT_NE(copy.FindChild("Sparkle"), nullptr);
    EXPECT_EQ(ErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Spawns, StarsSpawnTest,
                         ::testing::Values(Spawn{"AtTheRoot", false, -5},
                                           Spawn{"UnderTheParentKeepingItsPlace", true, -5},
                                           Spawn{"OtherDepth", true, 2}),
                         [](const ::testing::TestParamInfo<Spawn>& info) {
                             return info.param.name;
                         });

TEST_F(StarsEffectTest, WithoutATemplateNothingIsMade) {
    const size_t before = world.ObjectCount();
    // A mark that must survive: without a template the call returns before it writes the position.
    effect->tempPosition = {9, 9, 9};
    effect->CreateStarsEffect();
    EXPECT_EQ(world.ObjectCount(), before);
    EXPECT_EQ(effect->tempPosition, (engine::Vec3{9, 9, 9}));
}

TEST_F(StarsEffectTest, EachCallMakesAnotherCopy) {
    effect->starsEffectPrefab = prefab;
    effect->CreateStarsEffect();
    effect->CreateStarsEffect();
    // The first copy is neither reused nor replaced by the second call.
    EXPECT_EQ(Copies().size(), 2u);
}

}  // namespace
