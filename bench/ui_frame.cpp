// One frame of the UI step (StepUi: pointer dispatch, scroll views, layout,
// particles) over a screen of 500 images: ten panels of 50, half of them
// arranged by a grid, some filled radially, under a scaled overlay canvas.
// Variants: a quiet frame, and a frame with a tap (hit tests and a click).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/ui/ui.h"
#include "engine/world.h"

namespace {

struct UiScreen {
    engine::World world;
    int clicks = 0;

    UiScreen() {
        world.SetScreenSize(1280, 720);
        engine::GameObject& root = world.CreateObject("Canvas");
        auto& canvas = root.AddComponent<engine::Canvas>();
        canvas.scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
        canvas.referenceResolution = {1920, 1080};
        canvas.matchWidthOrHeight = 0.5f;
        auto sprite = engine::MakeSolidSprite(8, 8, {1, 1, 1, 1}, "cell");
        for (int p = 0; p < 10; ++p) {
            engine::GameObject& panel = world.CreateObject("Panel" + std::to_string(p), &root);
            engine::RectData& pr = panel.rect();
            pr.anchorMin = {0.1f * static_cast<float>(p), 0};
            pr.anchorMax = {0.1f * static_cast<float>(p + 1), 1};
            pr.sizeDelta = {-8, -8};
            pr.anchoredPosition = {};
            if (p % 2 == 0) {
                auto& grid = panel.AddComponent<engine::GridLayoutGroup>();
                grid.cellSize = {36, 36};
                grid.spacing = {4, 4};
                grid.constraint = engine::GridConstraint::FixedColumnCount;
                grid.constraintCount = 4;
            }
            for (int i = 0; i < 50; ++i) {
                engine::GameObject& o = world.CreateObject("Item" + std::to_string(i), &panel);
                engine::RectData& r = o.rect();
                r.anchorMin = r.anchorMax = {0.5f, 1};
                r.anchoredPosition = {0, -20.0f * static_cast<float>(i)};
                r.sizeDelta = {150, 18};
                auto& image = o.AddComponent<engine::Image>();
                image.sprite = sprite;
                if (i % 5 == 0) {
                    image.type = engine::ImageType::Filled;
                    image.SetFillAmount(0.3f);
                }
                if (i % 10 == 0) o.AddComponent<engine::Button>().AddListener([this] { ++clicks; });
            }
        }
        engine::StepUi(world, 0.016f);  // settle the layout once
    }
};

void BM_UiFrame(benchmark::State& state) {
    UiScreen screen;
    for (auto _ : state) {
        engine::StepUi(screen.world, 0.016f);
        benchmark::ClobberMemory();
    }
    state.counters["images"] = 500;
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

void BM_UiFrameWithTap(benchmark::State& state) {
    UiScreen screen;
    engine::Input& input = screen.world.input();
    for (auto _ : state) {
        // The first image of the second panel holds a button.
        input.PointerDown({192, 716});
        input.PointerUp({192, 716});
        input.BeginFrame();
        engine::StepUi(screen.world, 0.016f);
        benchmark::ClobberMemory();
    }
    state.counters["clicks"] = screen.clicks;
}
BENCHMARK(BM_UiFrameWithTap)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
