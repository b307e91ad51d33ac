// The PDF backend and the printer: real files read back with poppler.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/cairo/cairo_pdf_writer.h"
#include "sheets/practice_sheet_printer.h"
#include "sheets/sheet_layout.h"
#include "tests/kit/stroke_models.h"
#include "tests/kit/temp_dir.h"
#include "tests/sheets/sheet_kit.h"

namespace {

using engine::PaperSize;
namespace fs = std::filesystem;

// Reads at most n bytes in binary mode. The string starts as n zero bytes and is cut to what was
// really read, so a file of 3 bytes asked for 5 gives 3, and a missing file gives an empty string
// instead of zero padding.
std::string Head(const std::string& path, size_t n) {
    std::ifstream in(path, std::ios::binary);
    std::string s(n, '\0');
    in.read(s.data(), static_cast<std::streamsize>(n));
    s.resize(static_cast<size_t>(in.gcount()));
    return s;
}

// The path goes into a shell command unquoted, so it must hold no spaces or shell characters. When
// pdfinfo cannot run the result is empty, and every search in it fails the test.
std::string Info(const std::string& path) {
    return sheettest::ToolOutput("pdfinfo " + path);
}

// The order is positional: the stroke model file, the output folder, the paper. The tests built on
// this read the real models.
sheets::PrinterSettings Settings(const std::string& folder, PaperSize paper) {
    return {KIDS_STROKE_MODELS, folder, paper};
}

// Builds a new printer over the real Cairo writer on each call. Tests may call Print straight on
// the returned pointer, because the temporary lives until the full expression ends and the outcome
// is kept in a variable of its own.
std::shared_ptr<sheets::PracticeSheetPrinter> Printer(const std::string& folder,
                                                      PaperSize paper = PaperSize::A4) {
    return std::make_shared<sheets::PracticeSheetPrinter>(
        Settings(folder, paper), std::make_shared<platform::CairoPdfWriter>(sheettest::Fonts()));
}

// Seven letters must fill three pages on both papers. Together with the printer test below, where
// two letters take one page and four take two, the counts fit three shapes to a page: 7 gives 3, 4
// gives 2, 2 gives 1.
TEST(PdfSheet, PagesComeOutInThePaperAskedForWithTheirText) {
    struct Case {
        PaperSize paper;
        // Matched as text against pdfinfo's output, so the page must measure whole points: a width
        // printed as 595.28 would not contain "595 x".
        const char* size;
    } cases[] = {{PaperSize::A4, "595 x 842 pts"}, {PaperSize::Letter, "612 x 792 pts"}};
    TempDir dir;
    for (const Case& c : cases) {
        // The paper's name goes into the file name, so the second case does not read back the
        // first one's file.
        const std::string path = dir.File(std::string(engine::PaperName(c.paper)) + ".pdf");
        const auto layout =
            sheets::LayoutSheet(testkit::Models(), {"A", "B", "C", "D", "E", "F", "G"}, c.paper);
        std::string error;
        // A failed write ends the whole test here, since the later checks would only read a
        // missing file.
        ASSERT_TRUE(
            platform::CairoPdfWriter(sheettest::Fonts()).Write(layout.document, path, error))
            << error;
        EXPECT_EQ(Head(path, 5), "%PDF-");
        const std::string info = Info(path);
        // The run of spaces is pdfinfo's column padding and is part of the match.
        EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
        EXPECT_NE(info.find(c.size), std::string::npos) << info;
        EXPECT_NE(info.find("Title:           Practice sheet"), std::string::npos) << info;
        // The -f and -l options limit the text to one page and the last dash sends it to stdout.
        // Reading pages 1 and 3 separately shows that each number stands on its own page, not just
        // somewhere in the file.
        const std::string text = sheettest::ToolOutput("pdftotext -f 1 -l 1 " + path + " -");
        EXPECT_NE(text.find("Practice sheet"), std::string::npos) << text;
        EXPECT_NE(text.find("Page 1 of 3"), std::string::npos) << text;
        const std::string last = sheettest::ToolOutput("pdftotext -f 3 -l 3 " + path + " -");
        EXPECT_NE(last.find("Page 3 of 3"), std::string::npos) << last;
    }
}

TEST(PdfSheet, AFileThatCannotBeMadeIsReportedWithItsReason) {
    TempDir dir;
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // writer tries to use it as a folder.
    std::ofstream(dir.File("file")) << "x";
    const auto layout = sheets::LayoutSheet(testkit::Models(), {"A"}, PaperSize::A4);
    std::string error;
    // A folder that is a file: refused even to root, which ignores permissions.
    const std::string path = dir.File("file") + "/sheet.pdf";
    EXPECT_FALSE(platform::CairoPdfWriter(sheettest::Fonts()).Write(layout.document, path, error));
    // The message must carry both the path and the system's own reason, which the next check looks
    // for.
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
}

TEST(PdfSheet, AMissingFontIsNamedAndNothingIsWritten) {
    TempDir dir;
    const auto layout = sheets::LayoutSheet(testkit::Models(), {"A"}, PaperSize::A4);
    // Both font files are absent, and the regular one, given first, is the one the message has to
    // name.
    platform::CairoPdfWriter writer({dir.File("none.ttf"), dir.File("none-bold.ttf")});
    std::string error;
    EXPECT_FALSE(writer.Write(layout.document, dir.File("sheet.pdf"), error));
    EXPECT_NE(error.find("cannot load the font " + dir.File("none.ttf")), std::string::npos)
        << error;
    // The fonts must be loaded before the output file is created, or be cleaned up after: an empty
    // sheet.pdf left behind would fail this.
    EXPECT_TRUE(fs::is_empty(dir.Path()));
}

// /dev/full opens normally and refuses the data with "no space". A writer that checked only the
// opening, and not the result of writing and finishing, would report success here.
TEST(PdfSheet, WritingToAFullDeviceFails) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    const auto layout = sheets::LayoutSheet(testkit::Models(), {"A", "B"}, PaperSize::A4);
    std::string error;
    EXPECT_FALSE(
        platform::CairoPdfWriter(sheettest::Fonts()).Write(layout.document, "/dev/full", error));
    EXPECT_NE(error.find("No space left"), std::string::npos) << error;
}

TEST(SheetPrinter, EachSheetGoesToANewFileAndNoneIsReplaced) {
    TempDir dir;
    // The test never creates this folder, so the printer has to make it before it can save.
    const std::string folder = dir.File("Documents");
    auto printer = Printer(folder, PaperSize::Letter);
    const engine::SheetOutcome first = printer->Print({"A", "B"});
    ASSERT_TRUE(first.written) << first.message;
    EXPECT_EQ(first.path, folder + "/practice-sheet.pdf");
    EXPECT_NE(first.message.find(first.path), std::string::npos) << first.message;
    EXPECT_NE(first.message.find("Letter, 1 page"), std::string::npos) << first.message;
    // Measured before the second print, so the later comparison shows whether the first sheet was
    // touched.
    const auto firstSize = fs::file_size(first.path);

    const engine::SheetOutcome second = printer->Print({"C", "D", "E", "F"});
    ASSERT_TRUE(second.written) << second.message;
    // The first sheet has no number and the second starts at 2, so there is no
    // practice-sheet-1.pdf.
    EXPECT_EQ(second.path, folder + "/practice-sheet-2.pdf");
    EXPECT_EQ(fs::file_size(first.path), firstSize);
    EXPECT_NE(Info(second.path).find("Pages:           2"), std::string::npos);
    // Only the two sheets: no partial file is left beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

TEST(SheetPrinter, AFolderThatCannotBeWrittenGivesAClearMessageAndNoFile) {
    TempDir dir;
    std::ofstream(dir.File("taken")) << "a file where the folder should be";
    // A path below a plain file can be neither created nor written, whichever user runs the test.
    const std::string folder = dir.File("taken") + "/sheets";
    const engine::SheetOutcome outcome = Printer(folder)->Print({"A"});
    EXPECT_FALSE(outcome.written);
    // A failed print leaves the path empty, so a caller cannot take it for a sheet that exists.
    EXPECT_TRUE(outcome.path.empty());
    EXPECT_NE(outcome.message.find("could not be saved"), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find(folder), std::string::npos) << outcome.message;
}

TEST(SheetPrinter, AReadOnlyFolderIsNamedWithTheReason) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempDir dir;
    // Without the owner's write bit the folder can be listed and entered, but no file can be
    // created in it.
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    const engine::SheetOutcome outcome = Printer(dir.Path())->Print({"A"});
    // Write access comes back before any check, so the temporary folder is writable again when it
    // is cleaned up.
    fs::permissions(dir.Path(), fs::perms::owner_all);
    EXPECT_FALSE(outcome.written);
    EXPECT_NE(outcome.message.find("could not be saved in " + dir.Path()), std::string::npos)
        << outcome.message;
    EXPECT_NE(outcome.message.find("Permission denied"), std::string::npos) << outcome.message;
    // The sheet is first written under a name with ".part" in it. The user never chose that name,
    // so it must not show in the message.
    EXPECT_EQ(outcome.message.find(".part"), std::string::npos) << outcome.message;
}

TEST(SheetPrinter, AFailedWriteLeavesNoFileBehind) {
    // The writer fails after starting its file: neither the sheet nor its
    // partial file stays.
    struct FailingWriter : engine::DocumentWriter {
        // Uses whatever path the printer hands over, so the error text holds the partial name and
        // the printer has to turn it back into the sheet's name.
        bool Write(const engine::PageDocument&, const std::string& path,
                   std::string& error) override {
            // Really creates the file, so that the printer has something to remove.
            std::ofstream(path) << "%PDF-1.5 cut short";
            error = "cannot write " + path + " (disk full)";
            return false;
        }
    };
    TempDir dir;
    sheets::PracticeSheetPrinter printer(Settings(dir.Path(), PaperSize::A4),
                                         std::make_shared<FailingWriter>());
    const engine::SheetOutcome outcome = printer.Print({"A"});
    EXPECT_FALSE(outcome.written);
    // The sheet's own name, not the partial one it was written under.
    EXPECT_NE(
        outcome.message.find("cannot write " + dir.File("practice-sheet.pdf") + " (disk full)"),
        std::string::npos)
        << outcome.message;
    EXPECT_EQ(outcome.message.find(".part"), std::string::npos) << outcome.message;
    EXPECT_TRUE(fs::is_empty(dir.Path()));
}

TEST(SheetPrinter, UnreadableModelsAndUnknownShapesAreReported) {
    TempDir dir;
    // A missing model file does not stop the printer from being built; the failure comes back as
    // the outcome of Print.
    sheets::PracticeSheetPrinter broken(
        {dir.File("missing.json"), dir.Path(), PaperSize::A4},
        std::make_shared<platform::CairoPdfWriter>(sheettest::Fonts()));
    const engine::SheetOutcome a = broken.Print({"A"});
    EXPECT_FALSE(a.written);
    EXPECT_NE(a.message.find("shapes could not be read"), std::string::npos) << a.message;

    const engine::SheetOutcome b = Printer(dir.Path())->Print({"no-such-shape"});
    EXPECT_FALSE(b.written);
    EXPECT_NE(b.message.find("no shape to practise"), std::string::npos) << b.message;
    // Both printers share this folder, so one check covers both refusals.
    EXPECT_TRUE(fs::is_empty(dir.Path()));
}

TEST(SheetPrinter, AFolderFullOfSheetsRefusesRatherThanReplaceOne) {
    TempDir dir;
    // Takes every name the printer may try, numbered its own way: 1 is practice-sheet.pdf, 2 is
    // practice-sheet-2.pdf, and so on up to the limit.
    for (int n = 1; n <= sheets::kMaxSheetsInFolder; ++n)
        std::ofstream(n == 1 ? dir.File("practice-sheet.pdf")
                             : dir.File("practice-sheet-" + std::to_string(n) + ".pdf"))
            << "kept";
    const engine::SheetOutcome outcome = Printer(dir.Path())->Print({"A"});
    EXPECT_FALSE(outcome.written);
    EXPECT_NE(outcome.message.find("already holds"), std::string::npos) << outcome.message;
    EXPECT_EQ(fs::file_size(dir.File("practice-sheet.pdf")), 4u);
    // The number is written out, so lowering kMaxSheetsInFolder below 9999 makes file_size throw
    // here. Four bytes is the length of "kept".
    EXPECT_EQ(fs::file_size(dir.File("practice-sheet-9999.pdf")), 4u);
}

TEST(SheetPrinter, NextFreePathSkipsEveryTakenName) {
    TempDir dir;
    EXPECT_EQ(sheets::NextFreePath(dir.Path(), "s"), dir.File("s.pdf"));
    // An empty file takes its name as much as a full one.
    std::ofstream(dir.File("s.pdf")) << "";
    std::ofstream(dir.File("s-2.pdf")) << "";
    // A dangling link still holds its name.
    fs::create_symlink(dir.File("nowhere"), dir.File("s-3.pdf"));
    // A plain existence test follows links and would call s-3.pdf free. Getting s-4.pdf needs a
    // lookup of the link itself.
    EXPECT_EQ(sheets::NextFreePath(dir.Path(), "s"), dir.File("s-4.pdf"));
}

}  // namespace
