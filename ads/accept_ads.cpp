/*
 * Runs the two-answer consent prompt. Creation reads the stored flag and sets the prompt and
 * AdsControl to match; both buttons go through Answer, which stores first and then opens the same
 * gate.
 */
#include "ads/accept_ads.h"

#include "engine/world.h"

#include "ads/consent.h"

void AcceptAds::Reflect(engine::TypeBuilder<AcceptAds>& type) {
    type.Field("AdsControl", &AcceptAds::AdsControl)
        .Operation("AdsConfirmation", &AcceptAds::AdsConfirmation)
        .Operation("NoAdsConfirmation", &AcceptAds::NoAdsConfirmation);
}

void AcceptAds::OnCreate() {
    // The answer itself is not read back, so adsok stays 0 until a button is pressed.
    FirstAdsOk = ads::ReadAnswered(world().prefs());
    ads::ApplyGate(*Owner(), FirstAdsOk == ads::kAnswered, {&AdsControl});
}

void AcceptAds::AdsConfirmation() {
    Answer(ads::kAccepted);
}

void AcceptAds::NoAdsConfirmation() {
    Answer(ads::kDeclined);
}

void AcceptAds::Answer(int answer) {
    FirstAdsOk = ads::kAnswered;
    adsok = answer;
    ads::StoreAnswer(world().prefs(), adsok);
    ads::ApplyGate(*Owner(), true, {&AdsControl});
}
