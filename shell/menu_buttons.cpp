/*
 * Plays named animator states for the fade, the home button and the next button when the matching
 * operation is called. The scripts hold no progress of their own; LastLearn is read here but not
 * changed.
 */
#include "shell/menu_buttons.h"

void AnimationsControl::Reflect(engine::TypeBuilder<AnimationsControl>& type) {
    type.Field("FadeAnim", &AnimationsControl::FadeAnim)
        .Operation("StarSFadeIn", &AnimationsControl::StarSFadeIn);
}

void AnimationsControl::StarSFadeIn() {
    FadeAnim->Play("FadeOut");
}

void StarControlButton::Reflect(engine::TypeBuilder<StarControlButton>& type) {
    type.Field("AnimatorHomeButtonControl", &StarControlButton::AnimatorHomeButtonControl)
        .Operation("StartHomeButton", &StarControlButton::StartHomeButton);
}

void StarControlButton::StartHomeButton() {
    AnimatorHomeButtonControl->Play("HomeButtonOn");
}

void NextButtonControl::Reflect(engine::TypeBuilder<NextButtonControl>& type) {
    type.Field("AnimatorNextButton", &NextButtonControl::AnimatorNextButton)
        .Field("AnimatorHome2Button", &NextButtonControl::AnimatorHome2Button)
        .Field("LastLearn", &NextButtonControl::LastLearn)
        .Operation("NextButtonOn", &NextButtonControl::NextButtonOn)
        .Operation("NextButtonOut", &NextButtonControl::NextButtonOut);
}

// Both animators are asked for the same state name, so the second home button's controller needs a
// NextOn state just as the next button's does. NextOut is asked of the next button alone.
void NextButtonControl::NextButtonOn() {
    (LastLearn != 0 ? AnimatorHome2Button : AnimatorNextButton)->Play("NextOn");
}

void NextButtonControl::NextButtonOut() {
    AnimatorNextButton->Play("NextOut");
}
