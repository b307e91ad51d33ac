#include "album/dialog.h"

#include "engine/world.h"
#include "tracing_base/scene_contract.h"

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
        if (engine::GameObject* area = FindObject(contract::kWhiteAreaObject))
            whiteAreaAnimator = area->GetComponent<engine::Animator>();
    }
}

// The order of the parameter changes is what the dialog's and the area's
// transitions are built on.
void Dialog::Show() {
    visible = true;
    whiteAreaAnimator->SetTrigger(contract::kRunningParameter);
    animator->SetBool(contract::kOffParameter, false);
    animator->SetTrigger(contract::kOnParameter);
}

void Dialog::Hide() {
    visible = false;
    whiteAreaAnimator->SetBool(contract::kRunningParameter, false);
    animator->SetBool(contract::kOnParameter, false);
    animator->SetTrigger(contract::kOffParameter);
}
