/*
 * Decides which items are stale, then bakes those in list order. RunBake first compares every item
 * with its output's time, its stored recipe hash and its inputs, and queues the ones that are not
 * up to date. Each queued item then has its needs checked, is baked into a temporary file beside
 * the output and is renamed into place, after which its new hash is saved. A failed item is
 * counted and the run goes on, but an unmet need ends the run at once.
 */
#include "tools/baker/bake_runner.h"

#include <filesystem>
#include <map>
#include <ostream>

#include "tools/baker/process.h"
#include "tools/baker/stamp_file.h"

namespace fs = std::filesystem;

namespace baker {

const char* Describe(Freshness f) {
    switch (f) {
        case Freshness::UpToDate:
            return "up to date";
        case Freshness::Forced:
            return "forced";
        case Freshness::OutputMissing:
            return "missing";
        case Freshness::RecipeChanged:
            return "recipe changed";
        case Freshness::InputMissing:
            return "input missing";
        case Freshness::InputNewer:
            return "input newer";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

// The checks run in a fixed order and the first that applies is the reason reported, so a missing
// output hides a changed recipe, and that hides a newer input.
Freshness CheckFreshness(const std::string& output, const std::string& storedHash,
                         const std::string& recipeHash, const std::vector<std::string>& inputs) {
    std::error_code ec;
    const fs::file_time_type outTime = fs::last_write_time(output, ec);
    if (ec) return Freshness::OutputMissing;
    if (storedHash != recipeHash) return Freshness::RecipeChanged;
    for (const std::string& input : inputs) {
        const fs::file_time_type inTime = fs::last_write_time(input, ec);
        // A missing input makes the item stale instead of failing here. When it is one of the
        // item's needs, RunBake then stops with a message naming the package.
        if (ec) return Freshness::InputMissing;
        // Strictly newer: an input with the same time as the output does not cause a bake.
        if (inTime > outTime) return Freshness::InputNewer;
    }
    return Freshness::UpToDate;
}

namespace {

// Program needs are left out, so a newer version of a tool does not make outputs stale.
std::vector<std::string> InputsOf(const BakeItem& item, const RunOptions& options) {
    std::vector<std::string> inputs;
    if (!options.bakerBinary.empty()) inputs.push_back(options.bakerBinary);
    for (const Need& need : item.needs)
        if (need.kind == Need::Kind::File) inputs.push_back(need.name);
    return inputs;
}

// Empty when the need is met, else the message for the user.
std::string CheckNeed(const Need& need) {
    if (need.kind == Need::Kind::Program) {
        if (!FindProgram(need.name).empty()) return "";
        return "program " + need.name + " not found in PATH (install the Debian package " +
               need.package + ")";
    }
    std::error_code ec;
    if (fs::is_regular_file(need.name, ec)) return "";
    return "file " + need.name + " not found (install the Debian package " + need.package + ")";
}

// Beside the output, with the same extension, so tools that pick the format
// from the name still see it; hidden so a half-written file is never mistaken for an output.
std::string TempPathFor(const fs::path& output) {
    return (output.parent_path() /
            ("." + output.stem().string() + ".part" + output.extension().string()))
        .string();
}

}  // namespace

RunReport RunBake(const std::vector<BakeItem>& items, const RunOptions& options,
                  std::ostream& log) {
    RunReport report;
    const fs::path outDir(options.outDir);
    const std::string stampPath = (outDir / kStampFileName).string();
    StampFile stamps;
    stamps.Load(stampPath);

    struct Pending {
        const BakeItem* item;
        std::string hash;
        Freshness why;
    };
    // Queued in full before anything is baked, so that the progress lines can show a total, as in
    // "[2/7]".
    std::vector<Pending> pending;
    for (const BakeItem& item : items) {
        const std::string hash = HashRecipe(item.recipe);
        Freshness why = CheckFreshness((outDir / item.output).string(), stamps.HashOf(item.output),
                                       hash, InputsOf(item, options));
        // Forced replaces only UpToDate, so a verbose log still gives the real reason for items
        // that were stale anyway.
        if (why == Freshness::UpToDate && options.force) why = Freshness::Forced;
        if (why == Freshness::UpToDate) {
            ++report.upToDate;
            if (options.verbose) log << "up to date: " << item.output << '\n';
        } else {
            pending.push_back({&item, hash, why});
        }
    }

    // Needs are looked up only for queued items, and once per name. A machine without the tools
    // can therefore still run when everything is up to date.
    std::map<std::string, std::string> needChecked;  // need name -> message ("" when met)
    const size_t count = pending.size();
    for (size_t i = 0; i < count; ++i) {
        const BakeItem& item = *pending[i].item;
        for (const Need& need : item.needs) {
            auto found = needChecked.find(need.name);
            if (found == needChecked.end())
                found = needChecked.emplace(need.name, CheckNeed(need)).first;
            if (!found->second.empty()) {
                report.missingNeed = found->second;
                log << "asset_baker: " << found->second << ", needed for " << item.output << '\n';
                // Leaves without the summary line. Items baked earlier in this run keep their
                // outputs and stamps, as those were saved one by one.
                return report;
            }
        }
        log << '[' << (i + 1) << '/' << count << "] " << item.output;
        if (options.verbose) log << " (" << Describe(pending[i].why) << ')';
        // Flushed before the bake, which may take long, so the log shows what is being worked on.
        log << '\n' << std::flush;

        const fs::path output = outDir / item.output;
        const std::string tmp = TempPathFor(output);
        std::error_code ec;
        fs::create_directories(output.parent_path(), ec);
        // Clears what an interrupted run left behind; otherwise the check after the bake could
        // take that old file for a new one. For sprites/cat.png the name is sprites/.cat.part.png.
        fs::remove(tmp, ec);
        std::string error;
        try {
            error = item.bake ? item.bake(tmp) : "no bake step";
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (error.empty() && !fs::is_regular_file(tmp, ec))
            error = "the bake step wrote no file at " + tmp;
        if (error.empty()) {
            // The temporary file is in the output's own folder, so this is a rename within one
            // file system, and until then the previous output stays untouched.
            fs::rename(tmp, output, ec);
            if (ec) error = "cannot move " + tmp + " to " + output.string() + ": " + ec.message();
        }
        if (!error.empty()) {
            fs::remove(tmp, ec);
            // Forget the old stamp so the next run tries this item again.
            stamps.Erase(item.output);
            stamps.Save(stampPath);
            ++report.failed;
            log << "asset_baker: FAILED " << item.output << ": " << error << '\n';
            continue;
        }
        // The hash is recorded only once the output is in place, and saved after every item, so a
        // run cut short doesn't repeat finished work. If saving fails the item counts as failed,
        // although its new output is already there.
        stamps.Set(item.output, pending[i].hash);
        if (!stamps.Save(stampPath)) {
            ++report.failed;
            log << "asset_baker: FAILED " << item.output << ": cannot write " << stampPath << '\n';
            continue;
        }
        ++report.baked;
    }
    log << "asset_baker: " << report.baked << " baked, " << report.upToDate << " up to date, "
        << report.failed << " failed\n";
    return report;
}

}  // namespace baker
