#pragma once
// The practice sheet's content, laid out in millimetres: for each shape a
// band of three rows on handwriting guide lines. The first row holds the
// model, dotted, with a numbered disc at the start of each stroke and a small
// arrow showing which way it goes, followed by lighter dotted copies to trace;
// the second starts with one faint copy and leaves room to copy it; the
// third is left free. kShapesPerPage bands to a page, as many pages as needed.
#include <string>
#include <vector>

#include "engine/print/page_document.h"
#include "tools/shapegen/stroke_model.h"

namespace sheets {

constexpr int kShapesPerPage = 3;
// Margins on every side: inside what common printers reach on both papers.
constexpr double kMarginMm = 14;

// The font files the sheet's texts are set in, in the app's fonts folder.
constexpr const char* kRegularFontFile = KIDS_SHEET_FONT_REGULAR;
constexpr const char* kBoldFontFile = KIDS_SHEET_FONT_BOLD;

// The title printed on every page and stored as the file's title.
constexpr const char* kSheetTitle = "Practice sheet";
constexpr const char* kSheetHint = "Start at number 1 and follow the arrows, then copy the shape.";

struct SheetLayout {
    engine::PageDocument document;
    std::vector<std::string> missing;  // names asked for that have no stroke model
};

// Lays out the named shapes, in the order given, on paper. Names without a
// model are left out and listed; with none left the document has no page.
SheetLayout LayoutSheet(const shapegen::ModelSet& models, const std::vector<std::string>& names,
                        engine::PaperSize paper);

}  // namespace sheets
