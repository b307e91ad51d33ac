// Cost of the frame loop itself and of resolving references.
#include <benchmark/benchmark.h>

#include "engine/frame_steps.h"
#include "engine/reflect.h"
#include "engine/world.h"

namespace {

// Turns its target by one degree about z per frame. The reference is resolved anew in each OnFrame
// and used without a check, so target must be set before the first frame.
class Spinner : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<Spinner>& t) { t.Field("target", &Spinner::target); }
    void OnFrame() override {
        auto& e = target->local().localEulerAngles;
        e.z += 1.0f;
    }
    engine::Ref<engine::GameObject> target;
};

void BM_FrameOf10000ObjectsWith1000Scripts(benchmark::State& state) {
    engine::Registry::Get().Register<Spinner>("Spinner");
    engine::World world;
    engine::InstallFrameSteps(world);
    std::vector<engine::GameObject*> roots;
    for (int i = 0; i < 100; ++i) roots.push_back(&world.CreateObject("root" + std::to_string(i)));
    std::vector<engine::GameObject*> all;
    // The 9900 objects are dealt out in turn, 99 under each of the 100 roots.
    for (int i = 0; i < 9900; ++i) all.push_back(&world.CreateObject("o", roots[i % 100]));
    for (int i = 0; i < 1000; ++i) {
        // Scripts sit on indices 0, 9, 18 up to 8991 and turn targets 0, 7, 14 up to 6993, so no
        // object carries two scripts or is turned twice in a frame.
        auto& s = all[i * 9]->AddComponent<Spinner>();
        s.target = all[(i * 7) % all.size()];
    }
    for (auto _ : state) world.Step(1.0f / 60);
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
}
BENCHMARK(BM_FrameOf10000ObjectsWith1000Scripts)->Unit(benchmark::kMicrosecond);

void BM_ResolveRef(benchmark::State& state) {
    engine::World world;
    std::vector<engine::Ref<engine::GameObject>> refs;
    for (int i = 0; i < 1024; ++i) refs.emplace_back(&world.CreateObject("o"));
    size_t i = 0;
    for (auto _ : state) {
        // The mask needs a power of two: 1024 & 1023 is 0, so the index wraps without a division.
        // DoNotOptimize keeps the unused result from being dropped.
        benchmark::DoNotOptimize(refs[i & 1023].TryGet());
        ++i;
    }
}
BENCHMARK(BM_ResolveRef);

}  // namespace

BENCHMARK_MAIN();
