// When an item is baked again and when it is skipped.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "tests/kit/temp_dir.h"
#include "tools/baker/bake_runner.h"

namespace fs = std::filesystem;
using baker::BakeItem;
using baker::Need;
using baker::RunBake;
using baker::RunOptions;
using baker::RunReport;

namespace {

// A file that cannot be opened gives an empty string, so a missing output shows up as a failed
// comparison and not as an exception.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream closes at the end of the statement, so the text is on disk before the
// caller reads the file or sets its time. Folders are not created: a bake can write only where the
// folder already exists.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::trunc) << text;
}

// Two items that write their recipe text as their output and count their bakes.
class RunnerTest : public ::testing::Test {
  public:
    RunnerTest() {
        options.outDir = dir.File("out");
        options.bakerBinary = dir.File("asset_baker");
        WriteFile(options.bakerBinary, "binary");
        WriteFile(input, "font");
        // Inputs older than anything baked during the test.
        const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
        // The times are set after both files are written, since a later write would bring them
        // back to now.
        fs::last_write_time(options.bakerBinary, past);
        fs::last_write_time(input, past);
        // The map keeps its keys sorted, so a/first.txt comes first in Items() and in the numbered
        // log lines.
        recipes = {{"a/first.txt", "first v1"}, {"b/second.txt", "second v1"}};
    }

    // Builds a fresh list from the recipes as they stand, so a test changes what the next run sees
    // just by editing the map before calling Run().
    std::vector<BakeItem> Items() {
        std::vector<BakeItem> items;
        for (const auto& [output, recipe] : recipes) {
            BakeItem item;
            item.output = output;
            item.group = "test";
            item.recipe = recipe;
            // Only the second item depends on the input file, which lets the tests tell a change
            // to that file from one that touches both items.
            if (output == "b/second.txt") item.needs.push_back({Need::Kind::File, input, "pkg"});
            // Output and recipe are copied into the bake, while the counters and the failing set
            // are reached through the fixture, so the items must not outlive it. Failed attempts
            // count as well, because the counter goes up first. An empty result means success;
            // other text is the error to be logged.
            item.bake = [this, output = output, recipe = recipe](const std::string& tmp) {
                ++bakes[output];
                if (failing.count(output)) return std::string("the tool broke");
                WriteFile(tmp, recipe);
                return std::string();
            };
            items.push_back(std::move(item));
        }
        return items;
    }

    // Empties the log first, so the log checks of a test see the last run alone. The output folder
    // and its stamp file stay, which is how one run affects the next.
    RunReport Run() {
        log.str("");
        return RunBake(Items(), options, log);
    }

    std::string Out(const std::string& output) const { return options.outDir + "/" + output; }

    // Moves a file's time past every output's.
    static void MakeNewer(const std::string& path) {
        // A whole hour ahead leaves no doubt about the order, even where file times are coarse.
        fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::hours(1));
    }

    // Must stay above the input path, which is initialised from it: members are initialised in the
    // order they are declared.
    TempDir dir;
    std::string input = dir.File("input.ttf");
    RunOptions options;
    std::map<std::string, std::string> recipes;
    std::map<std::string, int> bakes;
    std::set<std::string> failing;
    std::ostringstream log;
};

TEST_F(RunnerTest, SecondRunSkipsWhatIsUpToDate) {
    RunReport first = Run();
    EXPECT_EQ(first.baked, 2);
    EXPECT_EQ(first.ExitCode(), 0);
    EXPECT_NE(log.str().find("[1/2] a/first.txt\n"), std::string::npos) << log.str();
    EXPECT_NE(log.str().find("[2/2] b/second.txt\n"), std::string::npos) << log.str();
    EXPECT_EQ(ReadFile(Out("a/first.txt")), "first v1");

    RunReport second = Run();
    EXPECT_EQ(second.baked, 0);
    EXPECT_EQ(second.upToDate, 2);
    EXPECT_EQ(bakes["a/first.txt"], 1);
    EXPECT_EQ(bakes["b/second.txt"], 1);
    // Looks for the start of a progress line with whatever total, so a single baked item would be
    // noticed.
    EXPECT_EQ(log.str().find("[1/"), std::string::npos) << log.str();
}

TEST_F(RunnerTest, ChangedRecipeRebakesThatItemOnly) {
    Run();
    recipes["b/second.txt"] = "second v2";
    RunReport report = Run();
    EXPECT_EQ(report.baked, 1);
    EXPECT_EQ(report.upToDate, 1);
    EXPECT_EQ(bakes["a/first.txt"], 1);
    EXPECT_EQ(bakes["b/second.txt"], 2);
    EXPECT_EQ(ReadFile(Out("b/second.txt")), "second v2");
    // The total counts the items to bake, not the items in the list: one stale item out of two is
    // logged as 1/1.
    EXPECT_NE(log.str().find("[1/1] b/second.txt"), std::string::npos) << log.str();

    // Going back to the earlier recipe is a change too.
    recipes["b/second.txt"] = "second v1";
    Run();
    // Baked as v1, v2 and v1 again, which makes three: the recipe is compared with the last one
    // baked, not with all earlier ones.
    EXPECT_EQ(bakes["b/second.txt"], 3);
}

// The change is made between two runs. Counts include the first run, so 1 means the item was
// skipped the second time and 2 means it was baked again.
struct StaleCase {
    const char* name;
    std::function<void(RunnerTest&)> change;
    int firstBakes, secondBakes;  // bakes of each item after the second run
};

class RunnerStaleTest : public RunnerTest, public ::testing::WithParamInterface<StaleCase> {};

// No case edits a recipe, so both outputs must read v1 at the end whether they were baked again or
// left alone.
TEST_P(RunnerStaleTest, RebakesExactlyTheItemsItTouches) {
    Run();
    GetParam().change(*this);
    RunReport report = Run();
    EXPECT_EQ(report.failed, 0);
    EXPECT_EQ(bakes["a/first.txt"], GetParam().firstBakes);
    EXPECT_EQ(bakes["b/second.txt"], GetParam().secondBakes);
    EXPECT_EQ(ReadFile(Out("a/first.txt")), "first v1");
    EXPECT_EQ(ReadFile(Out("b/second.txt")), "second v1");
}

// The case name becomes part of the test name, so it must be unique and hold no spaces or
// punctuation. For example, InputFileChanged expects 1 and 2, as only the second item needs that
// file, while BakerRebuilt expects 2 and 2.
INSTANTIATE_TEST_SUITE_P(
    Causes, RunnerStaleTest,
    ::testing::Values(
        StaleCase{"OutputDeleted", [](RunnerTest& t) { fs::remove(t.Out("a/first.txt")); }, 2, 1},
        StaleCase{"BakerRebuilt", [](RunnerTest& t) { t.MakeNewer(t.options.bakerBinary); }, 2, 2},
        StaleCase{"InputFileChanged", [](RunnerTest& t) { t.MakeNewer(t.input); }, 1, 2},
        StaleCase{"StampFileLost", [](RunnerTest& t) { fs::remove(t.Out(baker::kStampFileName)); },
                  2, 2},
        StaleCase{"StampFileGarbled",
                  [](RunnerTest& t) {
                      // Neither line is accepted as a record, even though the first names a real
                      // item, so the outcome is the same as with the file lost.
                      WriteFile(t.Out(baker::kStampFileName), "zz a/first.txt\nnot a stamp\n");
                  },
                  2, 2},
        StaleCase{"Forced", [](RunnerTest& t) { t.options.force = true; }, 2, 2},
        StaleCase{"Nothing", [](RunnerTest&) {}, 1, 1}),
    [](const ::testing::TestParamInfo<StaleCase>& info) { return info.param.name; });

TEST_F(RunnerTest, FailedItemKeepsItsOldOutputAndIsTriedAgain) {
    Run();
    recipes["a/first.txt"] = "first v2";
    failing.insert("a/first.txt");
    RunReport report = Run();
    EXPECT_EQ(report.failed, 1);
    EXPECT_EQ(report.ExitCode(), 1);
    EXPECT_NE(log.str().find("FAILED a/first.txt: the tool broke"), std::string::npos) << log.str();
    EXPECT_EQ(ReadFile(Out("a/first.txt")), "first v1");
    for (const auto& entry : fs::recursive_directory_iterator(options.outDir))
        EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos)
            << entry.path();

    // Even with the recipe back as it was, the failed item is not taken as done.
    recipes["a/first.txt"] = "first v1";
    failing.clear();
    report = Run();
    EXPECT_EQ(report.ExitCode(), 0);
    // One good bake, one failed and one retry make three. The other item stays at one, so a
    // failure does not make its neighbours stale.
    EXPECT_EQ(bakes["a/first.txt"], 3);
    EXPECT_EQ(bakes["b/second.txt"], 1);
}

TEST_F(RunnerTest, MissingProgramStopsWithItsPackageButOnlyWhenNeeded) {
    Run();
    // Calls Items() each time it is used, so the second call picks up the changed recipe. Index 0
    // is a/first.txt because of the map's order.
    auto withTool = [this] {
        std::vector<BakeItem> items = Items();
        items[0].needs.push_back({Need::Kind::Program, "kids-no-such-tool", "kids-tool-package"});
        return items;
    };
    // Nothing to bake: a missing tool does not matter.
    log.str("");
    EXPECT_EQ(RunBake(withTool(), options, log).ExitCode(), 0);

    recipes["a/first.txt"] = "first v2";
    log.str("");
    RunReport report = RunBake(withTool(), options, log);
    // A missing need ends with 2, where a bake that failed ends with 1.
    EXPECT_EQ(report.ExitCode(), 2);
    EXPECT_NE(log.str().find("kids-no-such-tool"), std::string::npos) << log.str();
    EXPECT_NE(log.str().find("Debian package kids-tool-package"), std::string::npos) << log.str();
    // Still the one bake from the first run: the need is checked before the item's bake is called.
    EXPECT_EQ(bakes["a/first.txt"], 1);
}

TEST_F(RunnerTest, MissingInputFileNamesItsPackage) {
    fs::remove(input);
    RunReport report = Run();
    EXPECT_EQ(report.ExitCode(), 2);
    EXPECT_NE(report.missingNeed.find(input), std::string::npos) << report.missingNeed;
    EXPECT_NE(report.missingNeed.find("Debian package pkg"), std::string::npos);
    // This is the first run, so the item was stale and would have been baked had its input been
    // there. Asking the map for a count that was never raised gives 0.
    EXPECT_EQ(bakes["b/second.txt"], 0);
}

}  // namespace
