#include "album/dialog.h"

#include "engine/world.h"

namespace {
constexpr const char* kWhiteArea = "WhiteArea";
}

void Dialog::Reflect(engine::TypeBuilder<Dialog>& t) {
    t.Field("animator", &Dialog::animator)
        .Field("visible", &Dialog::visible)
        .Field("whiteAreaAnimator", &Dialog::whiteAreaAnimator)
        .Operation("Show", &Dialog::Show)
        .Operation("Hide", &Dialog::Hide);
}

void Dialog::OnFirstFrame() {
    if (!animator) animator = gameObject().GetComponent<engine::Animator>();
    if (!whiteAreaAnimator) {
        // The scene always holds the area; a missing one surfaces at Show.
        if (engine::GameObject* area = FindObject(kWhiteArea))
            whiteAreaAnimator = area->GetComponent<engine::Animator>();
    }
}

// The order of the parameter changes is what the dialog's and the area's
// transitions are built on.
void Dialog::Show() {
    visible = true;
    whiteAreaAnimator->SetTrigger("Running");
    animator->SetBool("Off", false);
    animator->SetTrigger("On");
}

void Dialog::Hide() {
    visible = false;
    whiteAreaAnimator->SetBool("Running", false);
    animator->SetBool("On", false);
    animator->SetTrigger("Off");
}
