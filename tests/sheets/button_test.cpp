// The album's parents' button: the gate first, then the fewest-starred
// shapes to the printer, and the outcome on the notice.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "album/practice_sheet_button.h"
#include "album/register.h"
#include "album/sheet_choice.h"
#include "engine/print/sheet_printer.h"
#include "engine/ui/parental_gate.h"
#include "engine/ui/ui.h"
#include "platform/cairo/cairo_pdf_writer.h"
#include "sheets/practice_sheet_printer.h"
#include "tests/kit/temp_dir.h"
#include "tests/kit/world_fixture.h"
#include "tests/sheets/sheet_kit.h"
#include "tracing_base/data_manager.h"

namespace {

// Records what it was asked and answers as told.
struct RecordingPrinter : engine::SheetPrinter {
    // Adds one entry per call, so the size of asked is the number of times printing was requested.
    // The answer is returned as it stands at that moment, so a test sets it before the gate is
    // answered.
    engine::SheetOutcome Print(const std::vector<std::string>& shapeNames) override {
        asked.push_back(shapeNames);
        return answer;
    }
    std::vector<std::vector<std::string>> asked;
    engine::SheetOutcome answer{true, "/docs/practice-sheet.pdf", "saved to /docs"};
};

class SheetButton : public testkit::WorldFixture {
  protected:
    // Each test gets a fresh in-memory preferences store, so stars saved by one test do not reach
    // another or the disk. The recorder is installed before any button exists.
    SheetButton() {
        RegisterAlbumScripts();
        world.SetPrefs(
            std::make_shared<engine::Prefs>(std::make_shared<engine::MemoryPrefsBackend>()));
        engine::SetSheetPrinter(recorder);
    }
    // The printer is set globally and would otherwise stay in place for the next test. The
    // fixture's destructor runs even when an ASSERT has ended the test early.
    ~SheetButton() override { engine::SetSheetPrinter(nullptr); }

    // A catalogue of shapes whose templates carry the given model names.
    void RegisterCatalogue(const std::vector<std::string>& names) {
        // The holder is activated after the list is complete. The order of names is the catalogue
        // order, which decides ties between shapes with equal stars, and a name's index is the id
        // its stars are stored under.
        engine::GameObject& holder = world.CreateObject("Catalogue");
        holder.SetActive(false);
        auto& catalogue = holder.AddComponent<ShapesManager>();
        for (const std::string& name : names) {
            engine::GameObject& shape = world.CreateObject(name);
            shape.SetActive(false);
            ShapesManager::Shape entry;
            entry.gamePrefab = &shape;
            catalogue.shapes.push_back(entry);
        }
        holder.SetActive(true);
    }

    // Wires the notice before the step, so the script has its references when it first runs.
    // Settings such as noticeSeconds are changed by the tests afterwards, on the returned script.
    PracticeSheetButton& MakeButton() {
        engine::GameObject& noticeObject = world.CreateObject("SheetNotice");
        text = &noticeObject.AddComponent<engine::Text>();
        notice = &noticeObject;
        engine::GameObject& b = world.CreateObject("PracticeSheet");
        auto& script = b.AddComponent<PracticeSheetButton>();
        script.notice = notice;
        script.noticeText = text;
        button = &b;
        Step();
        return script;
    }

    // Types the answer as two digits, tens first: 42 is pressed as 4 then 2, and no confirmation
    // follows. The gate must already be open.
    void Answer(bool right) {
        engine::ParentalGate* gate = engine::ParentalGate::Find(world);
        ASSERT_NE(gate, nullptr);
        int answer = gate->question().answer;
        // A wrong answer is one higher, except that 99 becomes 98, since 100 would no longer fit
        // in two digits.
        if (!right) answer = answer == 99 ? 98 : answer + 1;
        gate->PressDigit(answer / 10);
        gate->PressDigit(answer % 10);
    }

    std::shared_ptr<RecordingPrinter> recorder = std::make_shared<RecordingPrinter>();
    engine::GameObject* notice = nullptr;
    engine::GameObject* button = nullptr;
    engine::Text* text = nullptr;
};

TEST(SheetChoice, FewestStarsFirstAndTiesInCatalogueOrder) {
    using S = StarsNumber;
    struct Case {
        std::vector<StarsNumber> stars;
        int count;
        std::vector<int> chosen;
    } cases[] = {
        {{S::THREE, S::ONE, S::ZERO, S::TWO, S::ZERO, S::ONE}, 3, {2, 4, 1}},
        {{S::TWO, S::TWO, S::TWO}, 2, {0, 1}},
        {{S::THREE, S::ZERO}, 6, {1, 0}},
        {{S::ONE, S::ZERO}, 0, {}},
        {{}, 6, {}},
    };
    // In the first case the two zeros at 2 and 4 come first, then the earlier of the one-star
    // shapes, 1, and index 5 is cut off by the count. A count above the list's size returns the
    // whole list in order; a count of 0 or an empty list gives nothing.
    for (const Case& c : cases) EXPECT_EQ(FewestStars(c.stars, c.count), c.chosen);
}

// Goes through the gate three times with one button: wrong answer, cancel, right answer. Each
// PrintSheet call has to open a new gate, because the earlier one is gone.
TEST_F(SheetButton, NothingIsWrittenBeforeTheGateIsAnswered) {
    RegisterCatalogue({"A", "B", "C"});
    PracticeSheetButton& script = MakeButton();
    script.PrintSheet();
    EXPECT_NE(engine::ParentalGate::Find(world), nullptr);
    EXPECT_TRUE(recorder->asked.empty());
    EXPECT_FALSE(notice->activeSelf());

    Answer(false);
    EXPECT_EQ(engine::ParentalGate::Find(world), nullptr);
    EXPECT_TRUE(recorder->asked.empty()) << "a wrong answer writes nothing";
    EXPECT_FALSE(notice->activeSelf());

    script.PrintSheet();
    engine::ParentalGate::Find(world)->Cancel();
    EXPECT_TRUE(recorder->asked.empty()) << "cancelling writes nothing";

    script.PrintSheet();
    Answer(true);
    // Exactly one request after three presses of the button, which also shows that the refused
    // attempts were not kept and sent later.
    ASSERT_EQ(recorder->asked.size(), 1u);
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_EQ(text->text, "saved to /docs");
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(SheetButton, TheSheetHoldsTheShapesWithTheFewestStoredStars) {
    std::vector<std::string> names;
    for (char c = 'A'; c <= 'J'; ++c) names.push_back(std::string(1, c));
    RegisterCatalogue(names);
    // A..J: everything done well but C (one star), F (two) and H (none).
    for (int i = 0; i < 10; ++i) DataManager::SaveShapeStars(i, StarsNumber::THREE);
    // The ids are catalogue positions: A is 0, so C is 2, F is 5 and H is 7.
    DataManager::SaveShapeStars(2, StarsNumber::ONE);
    DataManager::SaveShapeStars(5, StarsNumber::TWO);
    DataManager::SaveShapeStars(7, StarsNumber::ZERO);
    MakeButton().PrintSheet();
    Answer(true);
    ASSERT_EQ(recorder->asked.size(), 1u);
    // H, C and F lead with 0, 1 and 2 stars. The other three places go to the three-star shapes in
    // catalogue order: A, B, then D, as C is already in.
    EXPECT_EQ(recorder->asked[0], (std::vector<std::string>{"H", "C", "F", "A", "B", "D"}));
    // The expected list above is written out for six places and has to change along with this
    // constant.
    ASSERT_EQ(kShapesPerSheet, 6);
}

TEST_F(SheetButton, AFailureIsShownAndTheNoticeGoesAwayByItself) {
    RegisterCatalogue({"A"});
    recorder->answer = {false, "",
                        "The practice sheet could not be saved in /x: Permission denied."};
    PracticeSheetButton& script = MakeButton();
    script.noticeSeconds = 1;
    script.PrintSheet();
    Answer(true);
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_EQ(text->text, recorder->answer.message);
    // The time is read right after the answer that raised the notice. With a duration of 1 second
    // it must be up at 0.5 and gone at 1.1; the extra 0.1 leaves room for the length of a step.
    const double shown = world.time().time;
    StepUntil(shown + 0.5);
    EXPECT_TRUE(notice->activeSelf());
    StepUntil(shown + 1.1);
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(SheetButton, WithoutAPrinterTheButtonHidesItself) {
    // Has to come before MakeButton, whose step is when the script finds that there is no printer
    // and hides its object. It replaces the recorder set by the constructor.
    engine::SetSheetPrinter(nullptr);
    RegisterCatalogue({"A"});
    MakeButton();
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(SheetButton, TheRightAnswerWritesARealSheetWhereTheNoticeSays) {
    TempDir dir;
    auto printer = std::make_shared<sheets::PracticeSheetPrinter>(
        sheets::PrinterSettings{KIDS_STROKE_MODELS, dir.Path(), engine::PaperSize::A4},
        std::make_shared<platform::CairoPdfWriter>(sheettest::Fonts()));
    engine::SetSheetPrinter(printer);
    RegisterCatalogue({"A", "B", "C", "D", "E", "F", "G", "H"});
    MakeButton().PrintSheet();
    // Pressing the button alone leaves the folder empty; the file appears after the gate is
    // answered.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
    Answer(true);
    const std::string path = dir.File("practice-sheet.pdf");
    ASSERT_TRUE(std::filesystem::exists(path)) << text->text;
    EXPECT_NE(text->text.find(path), std::string::npos) << text->text;
    const std::string words = sheettest::ToolOutput("pdftotext " + path + " -");
    // No stars are stored, so all eight shapes tie and the first six, A to F, are printed. A and F
    // are the two ends of that list, and at three shapes to a page six make two pages.
    for (const char* shape : {"A", "F"}) EXPECT_NE(words.find(shape), std::string::npos) << shape;
    // The run of spaces belongs to the column layout of pdfinfo's output and must match exactly.
    EXPECT_NE(sheettest::ToolOutput("pdfinfo " + path).find("Pages:           2"),
              std::string::npos);
}

}  // namespace
