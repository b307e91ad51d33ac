#pragma once
// Bakes the items that are out of date, one after another, with a progress line each.
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/baker/bake_item.h"

namespace baker {

// Why an item is (or is not) baked again.
enum class Freshness {
    UpToDate,
    Forced,
    OutputMissing,
    RecipeChanged,  // no stamp, or a stamp of another recipe
    InputMissing,
    InputNewer,  // the baker binary or an input file is newer than the output
};
const char* Describe(Freshness f);

// An output is up to date when it exists, its stamp holds the recipe's hash and
// it is at least as new as every input.
Freshness CheckFreshness(const std::string& output, const std::string& storedHash,
                         const std::string& recipeHash, const std::vector<std::string>& inputs);

struct RunOptions {
    std::string outDir;
    std::string bakerBinary;  // counts as an input of every item; empty to leave it out
    bool force = false;       // bake everything
    bool verbose = false;     // also name the items that are skipped, and why others are not
};

struct RunReport {
    int baked = 0;
    int upToDate = 0;
    int failed = 0;
    std::string missingNeed;  // set when a needed program or file is absent; nothing more was baked

    // 0 when everything is baked, 2 for a missing program or file, 1 for failed items.
    int ExitCode() const { return !missingNeed.empty() ? 2 : failed > 0 ? 1 : 0; }
};

// Name of the stamp file inside the output folder.
constexpr const char* kStampFileName = ".bake-recipes";

RunReport RunBake(const std::vector<BakeItem>& items, const RunOptions& options, std::ostream& log);

}  // namespace baker
