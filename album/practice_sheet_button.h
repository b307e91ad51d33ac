#pragma once
// The album's parents' button for a printable practice sheet. A press opens
// the parental gate; only the right answer writes the sheet of the
// kShapesPerSheet shapes with the fewest stars (album/sheet_choice.h), and
// the notice then says where the file went, or why it could not be written.
// Where the app has no sheet printer (the browser build) the button hides
// itself at its first frame.
#include "engine/reflect.h"
#include "engine/ui/text.h"

class PracticeSheetButton : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<PracticeSheetButton>& type);

    void OnFirstFrame() override;

    // Bound to the button: asks the parental gate, then writes the sheet.
    void PrintSheet();
    // Hides the notice (a tap on it, or noticeSeconds after it showed).
    void HideNotice();

    engine::Ref<engine::GameObject> notice;  // shown with the outcome; optional
    engine::Ref<engine::Text> noticeText;    // the outcome's words; optional
    float noticeSeconds = 12;

  private:
    void WriteSheet();
};
