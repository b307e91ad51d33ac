/*
 * Advances particle emitters by one time step. StepParticles gathers the effects of the world and
 * StepParticleList steps the enabled ones on active objects; each step ages and moves live
 * particles, drops expired ones, then emits new ones. The state of a run, including the random
 * generator, lives in run_ and is reset by Play, so the number and order of random draws decide
 * what a replay looks like.
 */
#include "engine/ui/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_passes.h"
#include "engine/ui/ui_query.h"
#include "engine/world.h"

namespace engine {
namespace {
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
}  // namespace

float ParticleEffect::Random01() {
    uint32_t& x = run_.value.rng;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(x >> 8) * (1.0f / 16777216.0f);
}

void ParticleEffect::Play() {
    Run& r = run_.value;
    r.started = true;
    r.playing = true;
    r.time = 0;
    r.emitDebt = 0;
    r.rng = seed ? seed : 0x9e3779b9u;  // xorshift must not start at 0
    if (GameObject* o = Owner())
        for (int i = 0; i < burst; ++i) Emit(o->position());
}

void ParticleEffect::Stop(bool clear) {
    run_.value.playing = false;
    if (clear) run_.value.particles.clear();
}

void ParticleEffect::Emit(Vec3 origin) {
    Run& r = run_.value;
    // Written as !(lifetime > 0) so a NaN is refused too. A refused particle draws no random
    // numbers.
    if (static_cast<int>(r.particles.size()) >= maxParticles || !(lifetime > 0)) return;
    constexpr float kDeg = 3.14159265358979323846f / 180.0f;
    float base = std::atan2(direction.y, direction.x);
    // The cone is centred on direction: 30 degrees gives at most 15 to either side.
    float angle = base + (Random01() - 0.5f) * spreadDegrees * kDeg;
    // With startSpeed 2 and speedVariation 0.25 the speed lies between 1.5 and 2.5.
    float speed = startSpeed * (1 + (Random01() * 2 - 1) * speedVariation);
    Particle p;
    p.position = origin;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
    p.lifetime = lifetime;
    p.size = startSize;
    p.color = startColor;
    r.particles.push_back(p);
}

void ParticleEffect::Simulate(float dt) {
    Run& r = run_.value;
    if (!r.started) {
        // Play sets started as well, so an effect played by code before its first step is not
        // restarted here.
        r.started = true;
        if (playOnAwake) Play();
    }
    // Turns away zero, negative, NaN and infinite steps, after the start above has been handled.
    if (!(dt > 0) || std::isinf(dt)) return;
    for (Particle& p : r.particles) {
        p.age += dt;
        p.velocity.x += gravity.x * dt;
        p.velocity.y += gravity.y * dt;
        p.position = p.position + p.velocity * dt;
        float t = std::min(1.0f, p.age / p.lifetime);
        p.size = Lerp(startSize, endSize, t);
        p.color = {Lerp(startColor.r, endColor.r, t), Lerp(startColor.g, endColor.g, t),
                   Lerp(startColor.b, endColor.b, t), Lerp(startColor.a, endColor.a, t)};
    }
    r.particles.erase(std::remove_if(r.particles.begin(), r.particles.end(),
                                     [](const Particle& p) { return p.age >= p.lifetime; }),
                      r.particles.end());
    if (!r.playing) return;
    float emitTime = dt;
    r.time += dt;
    if (!looping && r.time >= duration) {
        // Only the part of the step before the end emits: duration 1, time 0.9 and dt 0.2 leave
        // 0.1 seconds.
        emitTime = std::max(0.0f, dt - (r.time - duration));
        r.playing = false;
    }
    // At 10 per second a step of 0.25 owes 2.5 particles: two are emitted and 0.5 carries over.
    r.emitDebt += std::max(0.0f, emissionRate) * emitTime;
    Vec3 origin = Owner() ? Owner()->position() : Vec3{};
    while (r.emitDebt >= 1) {
        // The debt is paid even when Emit refuses at maxParticles, so no backlog bursts out once
        // there is room.
        r.emitDebt -= 1;
        Emit(origin);
    }
}

void StepParticles(World& world, float dt) {
    std::vector<ParticleEffect*> effects;
    world.ForEachObject([&effects](GameObject& o) {
        ForEachUiComponent<ParticleEffect>(
            o, [&effects](ParticleEffect& e) { effects.push_back(&e); });
    });
    StepParticleList(effects, dt);
}

void StepParticleList(const std::vector<ParticleEffect*>& effects, float dt) {
    for (ParticleEffect* e : effects)
        if (e->enabled && e->Owner()->activeInHierarchy()) e->Simulate(dt);
}

}  // namespace engine
