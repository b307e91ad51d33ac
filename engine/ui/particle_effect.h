#pragma once
// Simple particle effects: an emitter at the object's world position giving
// off particles at a steady rate, in a cone around a direction, under
// gravity, fading from startColor to endColor over their life. Simulated by
// StepParticles in world space (particles stay where they were emitted when
// the object moves). Random numbers come from the seed, so a run is the same
// every time for the same steps.
#include <cstdint>
#include <vector>

#include "engine/object.h"
#include "engine/ui/not_copied.h"
#include "engine/ui/sprite.h"

namespace engine {

struct Particle {
    Vec3 position{};
    Vec3 velocity{};
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
    Color color{1, 1, 1, 1};
};

class ParticleEffect final : public ComponentImpl<ParticleEffect> {
  public:
    std::string TypeName() const override { return "ParticleEffect"; }

    bool playOnAwake = true;  // starts at its first step
    bool looping = true;      // else stops emitting after duration seconds
    float duration = 1;
    float emissionRate = 10;  // particles per second
    int burst = 0;            // particles given off at once on Play
    int maxParticles = 200;
    float lifetime = 1;        // seconds
    float startSpeed = 2;      // world units per second
    float speedVariation = 0;  // +/- fraction of startSpeed
    Vec2 direction{0, 1};
    float spreadDegrees = 30;  // full cone angle around direction
    float startSize = 0.2f;
    float endSize = 0.2f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    Vec2 gravity{0, 0};  // world units per second squared
    uint32_t seed = 1;
    std::shared_ptr<Sprite> sprite;  // null: round dots
    int sortingOrder = 0;
    bool enabled = true;

    // Starts emitting (from the beginning of duration); reseeds so a replay is the same.
    void Play();
    // Stops emitting; with clear the live particles go too, else they live out.
    void Stop(bool clear = false);
    bool IsPlaying() const { return run_.value.playing; }
    // Emitting or with live particles.
    bool IsAlive() const { return run_.value.playing || !run_.value.particles.empty(); }
    const std::vector<Particle>& Particles() const { return run_.value.particles; }

    // One step of dt seconds (emission from the current world position).
    void Simulate(float dt);

  private:
    struct Run {
        bool started = false;  // playOnAwake handled
        bool playing = false;
        float time = 0;      // since Play
        float emitDebt = 0;  // fractional particles owed
        uint32_t rng = 1;
        std::vector<Particle> particles;
    };
    float Random01();
    void Emit(Vec3 origin);
    NotCopied<Run> run_;
};

// Steps every particle effect on active objects.
void StepParticles(World& world, float dt);

}  // namespace engine
