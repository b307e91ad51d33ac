/*
 * Gives paper sizes in points and millimetres and converts between paper names and the enum.
 */
#include "engine/print/page_document.h"

#include <cctype>

namespace engine {

double PaperDimensions::WidthMm() const {
    // For A4, 595 / (72 / 25.4) is about 209.9 mm.
    return widthPt / kPointsPerMm;
}

double PaperDimensions::HeightMm() const {
    return heightPt / kPointsPerMm;
}

PaperDimensions PaperPoints(PaperSize paper) {
    return paper == PaperSize::Letter ? PaperDimensions{612, 792} : PaperDimensions{595, 842};
}

const char* PaperName(PaperSize paper) {
    return paper == PaperSize::Letter ? "Letter" : "A4";
}

bool ParsePaperSize(const std::string& text, PaperSize& out) {
    std::string lower;
    // The cast to unsigned char matters because tolower is undefined for negative char values.
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "a4") {
        out = PaperSize::A4;
        return true;
    }
    if (lower == "letter") {
        out = PaperSize::Letter;
        return true;
    }
    // out is left as it was.
    return false;
}

}  // namespace engine
