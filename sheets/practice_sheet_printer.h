#pragma once
// The printer the desktop app installs: lays the shapes out from the stroke
// models and has the document writer put them in a new file in the sheets
// folder (practice-sheet.pdf, then practice-sheet-2.pdf, ...), so no earlier
// sheet is ever replaced. The file appears only once it is complete.
#include <memory>
#include <string>
#include <vector>

#include "engine/print/page_document.h"
#include "engine/print/sheet_printer.h"
#include "tools/shapegen/stroke_model.h"

namespace sheets {

struct PrinterSettings {
    std::string modelsPath;  // the stroke models (assets/strokes/shapes.json)
    std::string folder;      // where sheets go; made when missing
    engine::PaperSize paper = engine::PaperSize::A4;
};

class PracticeSheetPrinter final : public engine::SheetPrinter {
  public:
    PracticeSheetPrinter(PrinterSettings settings, std::shared_ptr<engine::DocumentWriter> writer);

    engine::SheetOutcome Print(const std::vector<std::string>& shapeNames) override;
    // Writes to exactly this path (replacing it), for a run told where.
    engine::SheetOutcome PrintTo(const std::vector<std::string>& shapeNames,
                                 const std::string& path);

    const PrinterSettings& settings() const { return settings_; }

  private:
    // The models, read at the first sheet; false with outcome's message set.
    bool LoadModels(engine::SheetOutcome& outcome);
    engine::SheetOutcome Write(const std::vector<std::string>& shapeNames, const std::string& path);

    PrinterSettings settings_;
    std::shared_ptr<engine::DocumentWriter> writer_;
    bool loaded_ = false;
    shapegen::ModelSet models_;
};

// Sheets one folder takes before the printer stops numbering new ones.
constexpr int kMaxSheetsInFolder = 9999;

// The first of folder/stem.pdf, folder/stem-2.pdf, ... up to
// kMaxSheetsInFolder that does not exist; empty when all do.
std::string NextFreePath(const std::string& folder, const std::string& stem);

}  // namespace sheets
