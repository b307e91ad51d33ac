// The practice sheet a parent asks for: laying out the shapes from the stroke
// models (plain data), and that plus writing the PDF through cairo, for one
// sheet (6 shapes) and for every shape of the catalogue.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/cairo/cairo_pdf_writer.h"
#include "sheets/sheet_layout.h"
#include "tools/shapegen/stroke_model.h"

namespace {

// Reads the model file on first use and keeps it for the rest of the run. Both benchmarks reach it
// first through FirstNames, before their loops, so the read is never timed. A failed read throws,
// as there is nothing to measure without models.
const shapegen::ModelSet& Models() {
    static const shapegen::ModelSet models = [] {
        shapegen::ModelSet m;
        std::string error;
        if (!shapegen::ReadModelFile(KIDS_STROKE_MODELS, m, error)) throw std::runtime_error(error);
        return m;
    }();
    return models;
}

// Takes names in catalogue order. A catalogue with fewer shapes than asked for gives a shorter
// list, which is why the item counts use names.size() and not the argument.
std::vector<std::string> FirstNames(size_t count) {
    std::vector<std::string> names;
    for (const auto& s : Models().shapes)
        if (names.size() < count) names.push_back(s.name);
    return names;
}

void BM_LayoutSheet(benchmark::State& state) {
    const auto names = FirstNames(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        auto layout = sheets::LayoutSheet(Models(), names, engine::PaperSize::A4);
        // Keeps the compiler from dropping a layout whose result is not otherwise used.
        benchmark::DoNotOptimize(layout.document.pages.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}
BENCHMARK(BM_LayoutSheet)->Arg(6)->Arg(36)->Unit(benchmark::kMicrosecond);

void BM_WritePdfSheet(benchmark::State& state) {
    const auto names = FirstNames(static_cast<size_t>(state.range(0)));
    const std::string path =
        (std::filesystem::temp_directory_path() / "bench-practice-sheet.pdf").string();
    // The writer is made once outside the loop, while each iteration lays out the sheet again and
    // writes to the same path.
    platform::CairoPdfWriter writer({std::string(KIDS_FONT_DIR) + "/" + sheets::kRegularFontFile,
                                     std::string(KIDS_FONT_DIR) + "/" + sheets::kBoldFontFile});
    for (auto _ : state) {
        const auto layout = sheets::LayoutSheet(Models(), names, engine::PaperSize::A4);
        std::string error;
        if (!writer.Write(layout.document, path, error)) state.SkipWithError(error.c_str());
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}
BENCHMARK(BM_WritePdfSheet)->Arg(6)->Arg(36)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
