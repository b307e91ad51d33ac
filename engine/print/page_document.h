#pragma once
// A printable document as plain data: pages of dots, lines, discs, arrow
// heads and labels, measured in millimetres from the page's top-left corner
// (y grows downwards, as on paper). Content code builds one; a DocumentWriter
// backend turns it into a file. Nothing here knows any file format.
#include <string>
#include <vector>

namespace engine {

enum class PaperSize { A4, Letter };

struct PaperDimensions {
    double widthPt = 0;  // PostScript points, 72 to the inch
    double heightPt = 0;
    double WidthMm() const;
    double HeightMm() const;
};

// A4: 595 x 842 pt; Letter: 612 x 792 pt (portrait).
PaperDimensions PaperPoints(PaperSize paper);
// "A4" or "Letter".
const char* PaperName(PaperSize paper);
// Reads "a4" or "letter" in any case; false for anything else.
bool ParsePaperSize(const std::string& text, PaperSize& out);

constexpr double kPointsPerMm = 72.0 / 25.4;

struct PagePoint {
    double x = 0;
    double y = 0;
};

// Grey levels: 0 black .. 1 white.
struct PageDots {
    std::vector<PagePoint> centres;
    double radius = 0.5;
    double grey = 0.3;
};

struct PageLine {
    PagePoint from, to;
    double width = 0.3;
    double dash = 0;  // dash and gap length; 0: solid
    double grey = 0.5;
};

struct PageDisc {
    PagePoint centre;
    double radius = 2;
    double grey = 0.2;
};

// A filled triangle (direction hints).
struct PageTriangle {
    PagePoint a, b, c;
    double grey = 0.4;
};

enum class TextAlign { Left, Centre };

struct PageText {
    PagePoint at;  // the baseline's left end (Left) or middle (Centre)
    std::string text;
    double size = 4;  // em size in mm
    double grey = 0;
    bool bold = false;
    TextAlign align = TextAlign::Left;
};

// Drawn in this order: lines, dots, triangles, discs, texts.
struct Page {
    std::vector<PageLine> lines;
    std::vector<PageDots> dots;
    std::vector<PageTriangle> triangles;
    std::vector<PageDisc> discs;
    std::vector<PageText> texts;
};

struct PageDocument {
    PaperSize paper = PaperSize::A4;
    std::string title;  // the file's own title
    std::vector<Page> pages;
};

// Writes documents to files (a PDF backend lives in platform/).
class DocumentWriter {
  public:
    virtual ~DocumentWriter() = default;
    // Writes the whole document to path, replacing nothing but that file;
    // false with a reason a person can read when it cannot.
    virtual bool Write(const PageDocument& document, const std::string& path,
                       std::string& error) = 0;
};

}  // namespace engine
