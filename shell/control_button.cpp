/*
 * Plays the bar's button animations by clip name and decides on a close press whether the rate
 * panel is due. The press count lives in the store; the field is a copy that ReadCount refreshes
 * when the script is created and on each frame, so a change must be written back to last.
 */
#include "shell/control_button.h"

#include "engine/world.h"
#include "shell/store_keys.h"

void ControlButton::Reflect(engine::TypeBuilder<ControlButton>& type) {
    // The registered names are strings of their own: renaming a member in C++ leaves the old name
    // registered until its string is changed too.
    type.Field("HomeControllButton", &ControlButton::HomeControllButton)
        .Field("CloseControllButton", &ControlButton::CloseControllButton)
        .Field("HomeCloseControllButton", &ControlButton::HomeCloseControllButton)
        .Field("StarControllButton", &ControlButton::StarControllButton)
        .Field("ReatControllButtonVar", &ControlButton::ReatControllButtonVar)
        .Operation("StartHomeButtonOn", &ControlButton::StartHomeButtonOn)
        .Operation("OutHomeButtonOn", &ControlButton::OutHomeButtonOn)
        .Operation("StartCloseButtonOn", &ControlButton::StartCloseButtonOn)
        .Operation("OutCloseButtonOn", &ControlButton::OutCloseButtonOn)
        .Operation("StartStarButtonOn", &ControlButton::StartStarButtonOn)
        .Operation("OutStarButtonOn", &ControlButton::OutStarButtonOn)
        .Operation("SlideStarButtonOn", &ControlButton::SlideStarButtonOn)
        .Operation("Slide2StarButtonOn", &ControlButton::Slide2StarButtonOn);
}

void ControlButton::ReadCount() {
    ReatControllButtonVar = world().prefs().GetInt(shell::kRateCounterKey);
}

void ControlButton::StartHomeButtonOn() {
    HomeControllButton->Play("HomeButtonOn");
}

void ControlButton::OutHomeButtonOn() {
    HomeControllButton->Play("HomeButtonOut");
}

void ControlButton::StartCloseButtonOn() {
    if (auto* closePanel = HomeCloseControllButton.TryGet()) closePanel->Play("HomeCloseOn");
    // The test comes before the increment: presses 1..21 count up, the 22nd
    // brings the panel. A count outside 0..20 (junk in the store) is taken
    // as due rather than left to count on without the panel ever coming.
    if (ReatControllButtonVar < 0 || ReatControllButtonVar >= kRateDue) {
        CloseControllButton->Play("HomeCloseOn");
        ReatControllButtonVar = 0;
    } else {
        // With 20 stored, this press makes it 21 and brings no rate panel; the next finds 21,
        // plays the panel and starts again from 0.
        ++ReatControllButtonVar;
    }
    // Needed after both branches: the next ReadCount would overwrite a count changed only in the
    // field.
    shell::StoreInt(world().prefs(), shell::kRateCounterKey, ReatControllButtonVar);
}

void ControlButton::OutCloseButtonOn() {
    // Runs on each close-out, whether or not the last press brought the rate panel in, and leaves
    // the count alone. Both panels answer to the same clip names.
    if (auto* ratePanel = CloseControllButton.TryGet()) ratePanel->Play("HomeCloseOut");
    if (auto* closePanel = HomeCloseControllButton.TryGet()) closePanel->Play("HomeCloseOut");
}

void ControlButton::StartStarButtonOn() {
    StarControllButton->Play("StarButtonOn");
}

void ControlButton::OutStarButtonOn() {
    StarControllButton->Play("StarButtonOut");
}

void ControlButton::SlideStarButtonOn() {
    StarControllButton->Play("StarButtonSlide");
}

void ControlButton::Slide2StarButtonOn() {
    StarControllButton->Play("StarButtonSlide2");
}
