#pragma once
// The desktop app's practice-sheet printer: PDF through cairo, into the
// folder and on the paper the command line names, else the user's documents
// folder (or the app's data folder when there is none) and the locale's paper.
#include <memory>

#include "app/options.h"
#include "platform/desktop/data_dirs.h"
#include "sheets/practice_sheet_printer.h"

namespace app {

std::shared_ptr<sheets::PracticeSheetPrinter> MakeSheetPrinter(const Options& options,
                                                               const platform::DataDirs& dirs);

}  // namespace app
