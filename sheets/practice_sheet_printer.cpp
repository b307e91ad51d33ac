/*
 * Lays out named shapes as a practice sheet and writes it as one document file. Print makes the
 * folder and picks a free name with NextFreePath, PrintTo takes the caller's path, and both go
 * through LoadModels first and then Write, which relies on the models being loaded. The failures
 * handled here come back as a message in the outcome; written and path are set only once the file
 * has its final name.
 */
#include "sheets/practice_sheet_printer.h"

#include <filesystem>
#include <system_error>

#include "engine/log.h"
#include "sheets/sheet_layout.h"

namespace sheets {
namespace {
constexpr const char* kFailed = "The practice sheet could not be saved";
}  // namespace

// Tries "stem.pdf", then "stem-2.pdf", "stem-3.pdf" and so on up to kMaxSheetsInFolder, and
// returns the first free one, or an empty string when all are taken.
std::string NextFreePath(const std::string& folder, const std::string& stem) {
    namespace fs = std::filesystem;
    for (int n = 1; n <= kMaxSheetsInFolder; ++n) {
        const std::string name = n == 1 ? stem + ".pdf" : stem + "-" + std::to_string(n) + ".pdf";
        const fs::path candidate = fs::path(folder) / name;
        std::error_code ec;
        // Only a name that is plainly free will do: a dangling link or one
        // that cannot be looked at is taken as used.
        if (fs::symlink_status(candidate, ec).type() == fs::file_type::not_found)
            return candidate.string();
    }
    return {};
}

PracticeSheetPrinter::PracticeSheetPrinter(PrinterSettings settings,
                                           std::shared_ptr<engine::DocumentWriter> writer)
    : settings_(std::move(settings)), writer_(std::move(writer)) {}

bool PracticeSheetPrinter::LoadModels(engine::SheetOutcome& outcome) {
    // Set only after a good read, so a failed one is tried again at the next print and a good one
    // is not repeated.
    if (loaded_) return true;
    std::string error;
    // Read into a local set, so a failed read leaves models_ untouched.
    shapegen::ModelSet models;
    if (!shapegen::ReadModelFile(settings_.modelsPath, models, error)) {
        outcome.message = std::string(kFailed) + ": the shapes could not be read (" + error + ").";
        engine::Log::Error("practice sheet: " + settings_.modelsPath + ": " + error);
        return false;
    }
    models_ = std::move(models);
    loaded_ = true;
    return true;
}

engine::SheetOutcome PracticeSheetPrinter::Print(const std::vector<std::string>& shapeNames) {
    engine::SheetOutcome outcome;
    if (!LoadModels(outcome)) return outcome;
    std::error_code ec;
    std::filesystem::create_directories(settings_.folder, ec);
    // A folder that already exists is no error for create_directories. The second test catches a
    // path that exists as something else, and its own failure lands in ec for the message.
    if (ec || !std::filesystem::is_directory(settings_.folder, ec)) {
        outcome.message = std::string(kFailed) + ": the folder " + settings_.folder +
                          " cannot be made (" + (ec ? ec.message() : "not a folder") + ").";
        engine::Log::Error("practice sheet: " + outcome.message);
        return outcome;
    }
    const std::string path = NextFreePath(settings_.folder, "practice-sheet");
    if (path.empty()) {
        outcome.message = std::string(kFailed) + ": " + settings_.folder + " already holds " +
                          std::to_string(kMaxSheetsInFolder) + " of them.";
        return outcome;
    }
    return Write(shapeNames, path);
}

// Makes no folder and looks for no free name: a file already at path is replaced by the rename in
// Write.
engine::SheetOutcome PracticeSheetPrinter::PrintTo(const std::vector<std::string>& shapeNames,
                                                   const std::string& path) {
    engine::SheetOutcome outcome;
    if (!LoadModels(outcome)) return outcome;
    return Write(shapeNames, path);
}

engine::SheetOutcome PracticeSheetPrinter::Write(const std::vector<std::string>& shapeNames,
                                                 const std::string& path) {
    engine::SheetOutcome outcome;
    const SheetLayout layout = LayoutSheet(models_, shapeNames, settings_.paper);
    // Shapes without a model are only logged; the sheet is still written if at least one page came
    // out.
    for (const std::string& name : layout.missing)
        engine::Log::Error("practice sheet: no stroke model for shape '" + name + "'");
    if (layout.document.pages.empty()) {
        outcome.message = std::string(kFailed) + ": there is no shape to practise.";
        return outcome;
    }
    // Written beside its final name and moved there only when whole, so a
    // failed write never leaves a broken sheet behind.
    const std::string partial = path + ".part";
    std::string error;
    std::error_code ec;
    if (!writer_->Write(layout.document, partial, error)) {
        // The result in ec goes unread, as the writer may have failed before making the file.
        std::filesystem::remove(partial, ec);
        // The adult looks for the sheet's own name, not the partial one.
        for (size_t at = error.find(partial); at != std::string::npos;
             at = error.find(partial, at + path.size()))
            error.replace(at, partial.size(), path);
        outcome.message = std::string(kFailed) + " in " +
                          std::filesystem::path(path).parent_path().string() + ": " + error + ".";
        engine::Log::Error("practice sheet: " + outcome.message);
        return outcome;
    }
    // Both names are in the same folder, so this is a move within one directory and not a copy.
    std::filesystem::rename(partial, path, ec);
    if (ec) {
        std::filesystem::remove(partial, ec);
        outcome.message = std::string(kFailed) + " as " + path + ": " + ec.message() + ".";
        engine::Log::Error("practice sheet: " + outcome.message);
        return outcome;
    }
    outcome.written = true;
    outcome.path = path;
    const size_t pages = layout.document.pages.size();
    outcome.message = "Practice sheet saved (" + std::string(engine::PaperName(settings_.paper)) +
                      ", " + std::to_string(pages) + (pages == 1 ? " page" : " pages") + "):\n" +
                      path;
    engine::Log::Info("practice sheet written: " + path);
    return outcome;
}

}  // namespace sheets
