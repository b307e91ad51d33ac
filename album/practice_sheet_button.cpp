/*
 * Takes a press through the parental gate to a written sheet and a timed notice. PrintSheet only
 * opens the gate; the gate's action calls WriteSheet, which prints, shows the outcome and
 * schedules HideNotice by its reflected name.
 */
#include "album/practice_sheet_button.h"

#include "album/sheet_choice.h"
#include "engine/print/sheet_printer.h"
#include "engine/ui/parental_gate.h"
#include "engine/world.h"

void PracticeSheetButton::Reflect(engine::TypeBuilder<PracticeSheetButton>& type) {
    type.Field("notice", &PracticeSheetButton::notice)
        .Field("noticeText", &PracticeSheetButton::noticeText)
        .Field("noticeSeconds", &PracticeSheetButton::noticeSeconds)
        .Operation("PrintSheet", &PracticeSheetButton::PrintSheet)
        .Operation("HideNotice", &PracticeSheetButton::HideNotice);
}

void PracticeSheetButton::OnFirstFrame() {
    // Hides the panel even if the scene was saved with it visible.
    HideNotice();
    if (!engine::GetSheetPrinter()) gameObject().SetActive(false);
}

void PracticeSheetButton::PrintSheet() {
    // The gate runs its action after it closed, perhaps in a later scene.
    engine::Ref<PracticeSheetButton> self(this);
    engine::ParentalGate::Open(world(), [self] {
        if (PracticeSheetButton* button = self.TryGet()) button->WriteSheet();
    });
}

void PracticeSheetButton::WriteSheet() {
    // Asked for again here because the gate's action runs later than the first-frame check; the
    // shared pointer keeps the printer alive during Print.
    const std::shared_ptr<engine::SheetPrinter> printer = engine::GetSheetPrinter();
    std::string message;
    if (!printer) {
        message = "Practice sheets are not available here.";
    } else {
        const std::vector<std::string> shapes = PracticeSheetShapes();
        message = shapes.empty() ? std::string("There are no shapes for a practice sheet.")
                                 : printer->Print(shapes).message;
    }
    if (engine::Text* text = noticeText.TryGet()) text->text = message;
    if (engine::GameObject* panel = notice.TryGet()) panel->SetActive(true);
    // Drops the hide left from an earlier press. With 12 seconds, a second press 10 seconds after
    // the first would otherwise lose its notice after 2.
    CancelInvoke("HideNotice");
    // At zero or below no hide is scheduled, so the notice stays until HideNotice is called some
    // other way.
    if (noticeSeconds > 0) Invoke("HideNotice", noticeSeconds);
}

void PracticeSheetButton::HideNotice() {
    if (engine::GameObject* panel = notice.TryGet()) panel->SetActive(false);
}
