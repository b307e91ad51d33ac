// Particle effects: emission over time, play and stop, determinism by seed.
#include <gtest/gtest.h>

#include "tests/ui/ui_fixture.h"

using engine::ParticleEffect;

namespace {

// Tests set an effect up through AddEffect and then advance it with Step, where fifty steps make
// one second. Particles() keeps the oldest particle in front and the newest at the back.
class Particles : public uitest::UiFixture {
  protected:
    // The values are set before the first step, and tests may still change them until then. Ten
    // particles a second living five seconds means none dies in a one-second run. Spread and speed
    // variation give the seed something to vary.
    ParticleEffect& AddEffect(const std::string& name, uint32_t seed = 1) {
        auto& fx = world.CreateObject(name).AddComponent<ParticleEffect>();
        fx.seed = seed;
        fx.emissionRate = 10;
        fx.lifetime = 5;
        fx.spreadDegrees = 90;
        fx.speedVariation = 0.5f;
        return fx;
    }
};

TEST_F(Particles, EmitAtTheRateFromThePlaceOfTheObject) {
    ParticleEffect& fx = AddEffect("Sparks");
    fx.Owner()->SetPosition({3, 4, 0});
    Step(50);  // one second
    EXPECT_TRUE(fx.IsPlaying());
    EXPECT_NEAR(static_cast<int>(fx.Particles().size()), 10, 1);
    // The newest one has barely moved from the emitter, upwards within the cone.
    const engine::Particle& last = fx.Particles().back();
    EXPECT_NEAR(last.position.x, 3, 0.2f);
    EXPECT_GE(last.position.y, 4);
}

TEST_F(Particles, StoppedEffectsEmitNoMoreAndTheirParticlesLiveOut) {
    ParticleEffect& fx = AddEffect("Sparks");
    // Half a second is 25 steps. The 26 steps after Stop therefore outlast even a particle emitted
    // just before it.
    fx.lifetime = 0.5f;
    Step(25);
    size_t alive = fx.Particles().size();
    ASSERT_GT(alive, 0u);
    fx.Stop();
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_TRUE(fx.IsAlive());
    Step();
    EXPECT_LE(fx.Particles().size(), alive);
    Step(25);
    EXPECT_TRUE(fx.Particles().empty());
    EXPECT_FALSE(fx.IsAlive());
    fx.Play();
    Step(10);
    EXPECT_FALSE(fx.Particles().empty());
    // With true the particles go at once, without waiting for a step.
    fx.Stop(true);
    EXPECT_TRUE(fx.Particles().empty());
}

TEST_F(Particles, TheSameSeedGivesTheSameParticles) {
    ParticleEffect& a = AddEffect("A", 42);
    ParticleEffect& b = AddEffect("B", 42);
    ParticleEffect& c = AddEffect("C", 43);
    Step(30);
    ASSERT_EQ(a.Particles().size(), b.Particles().size());
    bool differs = false;
    for (size_t i = 0; i < a.Particles().size(); ++i) {
        EXPECT_EQ(a.Particles()[i].velocity, b.Particles()[i].velocity);
        // One differing velocity is enough. Indexing c by the size of a relies on the effects
        // sharing rate and lifetime.
        differs = differs || !(a.Particles()[i].velocity == c.Particles()[i].velocity);
    }
    EXPECT_TRUE(differs);
    // Play starts the sequence over.
    std::vector<engine::Vec3> first;
    for (const auto& p : a.Particles()) first.push_back(p.velocity);
    // Clearing the old particles puts the first of the new sequence at index 0, where it can be
    // compared with first.
    a.Stop(true);
    a.Play();
    Step(30);
    ASSERT_GE(a.Particles().size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(a.Particles()[i].velocity, first[i]);
}

TEST_F(Particles, OneShotsStopAfterTheirDurationAndBurstAtOnce) {
    ParticleEffect& fx = AddEffect("Pop");
    fx.looping = false;
    fx.duration = 0.5f;
    fx.burst = 8;
    // Without a rate, the eight particles can come only from the burst. After 31 steps, or 0.62
    // seconds, the duration is over, but their five-second lifetime is not.
    fx.emissionRate = 0;
    Step();
    EXPECT_EQ(fx.Particles().size(), 8u);
    Step(30);
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_EQ(fx.Particles().size(), 8u);
}

TEST_F(Particles, GravityBendsTheFlightAndColoursFade) {
    ParticleEffect& fx = AddEffect("Drop");
    fx.gravity = {0, -10};
    fx.endColor = {1, 1, 1, 0};
    fx.lifetime = 2;
    Step(50);
    const engine::Particle& oldest = fx.Particles().front();
    EXPECT_LT(oldest.velocity.y, 0);
    // Alpha falls in a straight line from 1 to 0 over the two seconds, so at age 1 it is 0.5.
    EXPECT_NEAR(oldest.color.a, 1 - oldest.age / 2, 1e-4f);
}

TEST_F(Particles, InactiveOrNotYetPlayedEffectsStayStill) {
    ParticleEffect& off = AddEffect("Off");
    off.Owner()->SetActive(false);
    ParticleEffect& later = AddEffect("Later");
    later.playOnAwake = false;
    Step(20);
    EXPECT_TRUE(off.Particles().empty());
    EXPECT_TRUE(later.Particles().empty());
    EXPECT_FALSE(later.IsPlaying());
}

}  // namespace
