#pragma once
// What the sheet tests share: the fonts the app ships for the sheets, and
// what a command-line tool prints (for reading PDF files back with poppler).
#include <cstdio>
#include <string>

#include "platform/cairo/cairo_pdf_writer.h"
#include "sheets/sheet_layout.h"

namespace sheettest {

inline platform::PdfFonts Fonts() {
    return {std::string(KIDS_FONT_DIR) + "/" + sheets::kRegularFontFile,
            std::string(KIDS_FONT_DIR) + "/" + sheets::kBoldFontFile};
}

// stdout of the command; empty when it cannot run. Callers pass only paths
// of their own temporary folders (no quoting needed).
inline std::string ToolOutput(const std::string& command) {
    std::string out;
    if (std::FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

}  // namespace sheettest
