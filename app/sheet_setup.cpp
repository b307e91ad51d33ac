/*
 * Builds the desktop printer by settling its folder, paper and fonts from the options and data
 * folders, then pairing those settings with a cairo PDF writer.
 */
#include "app/sheet_setup.h"

#include <filesystem>

#include "app/build_settings.h"
#include "platform/cairo/cairo_pdf_writer.h"
#include "platform/desktop/user_folders.h"
#include "platform/prefs/sqlite_prefs.h"
#include "sheets/paper_locale.h"
#include "sheets/sheet_layout.h"

namespace app {

std::shared_ptr<sheets::PracticeSheetPrinter> MakeSheetPrinter(const Options& options,
                                                               const platform::DataDirs& dirs) {
    sheets::PrinterSettings settings;
    settings.modelsPath = dirs.assets + "/strokes/shapes.json";
    if (!options.sheetsDir.empty()) {
        settings.folder = options.sheetsDir;
    } else if (auto documents = platform::DocumentsDir()) {
        settings.folder = *documents;
    } else {
        // The preferences path names a file, so its parent is the data folder: "data/app/prefs.db"
        // would give "data/app".
        settings.folder = std::filesystem::path(platform::DefaultPrefsPath(settings::kAppName))
                              .parent_path()
                              .string();
    }
    // The locale is asked only when no paper was given; the optional tells "not given" apart from
    // a chosen size.
    settings.paper =
        options.paper ? *options.paper : sheets::PaperForLocale(platform::PaperLocaleName());
    const platform::PdfFonts fonts{dirs.fonts + "/" + sheets::kRegularFontFile,
                                   dirs.fonts + "/" + sheets::kBoldFontFile};
    return std::make_shared<sheets::PracticeSheetPrinter>(
        settings, std::make_shared<platform::CairoPdfWriter>(fonts));
}

}  // namespace app
