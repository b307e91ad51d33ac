// Cost of making one preference change durable: set a value in a store of 50
// keys and Save, which is one SQLite commit (WAL, NORMAL sync). Reports p50 and
// p99 per set+save as counters (microseconds). A shape's completion writes six
// values: as six saves, and as one batch. The store lives under $KIDS_BENCH_TMP
// or the system temp folder; the disk under it decides the figures.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs.h"
#include "platform/prefs/sqlite_prefs.h"

namespace {

constexpr int kKeys = 50;

class BenchStore {
  public:
    BenchStore() {
        const char* base = std::getenv("KIDS_BENCH_TMP");
        std::string pattern =
            (base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
            "prefs-bench-XXXXXX";
        if (mkdtemp(pattern.data())) dir_ = pattern;
    }
    ~BenchStore() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

    bool Ok() const { return !dir_.empty(); }
    std::string File() const { return dir_ + "/prefs.db"; }

  private:
    std::string dir_;
};

void Fill(engine::Prefs& prefs) {
    for (int i = 0; i < kKeys; ++i) {
        const std::string key = "key" + std::to_string(i);
        if (i % 2 == 0)
            prefs.SetInt(key, i);
        else
            prefs.SetString(key, "value of " + key);
    }
}

void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[static_cast<size_t>(q * (micros.size() - 1))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}

// changed: whether each iteration changes a value before saving.
void RunSetAndSave(benchmark::State& state, bool changed) {
    BenchStore store;
    if (!store.Ok()) {
        state.SkipWithError("cannot make a temp folder");
        return;
    }
    engine::Prefs prefs(std::make_shared<platform::SqlitePrefsBackend>(store.File()));
    Fill(prefs);
    if (!prefs.Save()) {
        state.SkipWithError("first save failed");
        return;
    }
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    int n = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (changed) prefs.SetInt("key" + std::to_string((n % (kKeys / 2)) * 2), n);
        const bool saved = prefs.Save();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (!saved) {
            state.SkipWithError("save failed");
            break;
        }
        state.SetIterationTime(elapsed.count());
        micros.push_back(elapsed.count() * 1e6);
        ++n;
    }
    ReportPercentiles(state, micros);
}

void BM_SetIntAndSave(benchmark::State& state) {
    RunSetAndSave(state, true);
}
// Save with nothing changed: reads the table, writes and syncs nothing.
void BM_SaveUnchanged(benchmark::State& state) {
    RunSetAndSave(state, false);
}

// The writes of one completion: the rating, the next shape's lock and four
// stroke colours, each saved; batched: all inside one Prefs::Batch.
void RunCompletion(benchmark::State& state, bool batched) {
    BenchStore store;
    if (!store.Ok()) {
        state.SkipWithError("cannot make a temp folder");
        return;
    }
    engine::Prefs prefs(std::make_shared<platform::SqlitePrefsBackend>(store.File()));
    Fill(prefs);
    if (!prefs.Save()) {
        state.SkipWithError("first save failed");
        return;
    }
    std::vector<double> micros;
    int n = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bool saved = true;
        {
            std::optional<engine::Prefs::Batch> batch;
            if (batched) batch.emplace(prefs);
            const std::string shape = "Numbers-Shape-" + std::to_string(n % 36);
            prefs.SetInt(shape + "-Stars", 1 + n % 3);
            saved = prefs.Save() && saved;
            prefs.SetInt("Numbers-Shape-" + std::to_string(n % 36 + 1) + "-isLocked", 0);
            saved = prefs.Save() && saved;
            for (int stroke = 0; stroke < 4; ++stroke) {
                prefs.SetString(
                    shape + "-Path-" + std::to_string(stroke) + "-" + std::to_string(stroke + 1),
                    std::to_string(n % 7) + ",0.5,0.25,1");
                saved = prefs.Save() && saved;
            }
            if (batch) saved = batch->Commit() && saved;
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (!saved) {
            state.SkipWithError("save failed");
            break;
        }
        state.SetIterationTime(elapsed.count());
        micros.push_back(elapsed.count() * 1e6);
        ++n;
    }
    ReportPercentiles(state, micros);
}

void BM_CompletionSixSaves(benchmark::State& state) {
    RunCompletion(state, false);
}
void BM_CompletionOneBatch(benchmark::State& state) {
    RunCompletion(state, true);
}

BENCHMARK(BM_SetIntAndSave)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveUnchanged)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompletionSixSaves)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompletionOneBatch)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
