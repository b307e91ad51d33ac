/*
 * Gates three objects by the stored flag when the prompt is created. The accept button saves the
 * answer and then applies the same gate as if answered, so the menu appears without a scene
 * reload.
 */
#include "ads/ads_ok.h"

#include "engine/world.h"

#include "ads/consent.h"

void ADS_OK::Reflect(engine::TypeBuilder<ADS_OK>& type) {
    type.Field("AdsControl", &ADS_OK::AdsControl)
        .Field("MENU", &ADS_OK::MENU)
        .Field("FAID_INTRO", &ADS_OK::FAID_INTRO)
        .Operation("AdsConfirmation", &ADS_OK::AdsConfirmation);
}

void ADS_OK::OnCreate() {
    FirstAdsOk = ads::ReadAnswered(world().prefs());
    ads::ApplyGate(*Owner(), FirstAdsOk == ads::kAnswered, {&AdsControl, &MENU, &FAID_INTRO});
}

void ADS_OK::AdsConfirmation() {
    FirstAdsOk = ads::kAnswered;
    adsok = ads::kAccepted;
    ads::StoreAnswer(world().prefs(), adsok);
    ads::ApplyGate(*Owner(), true, {&AdsControl, &MENU, &FAID_INTRO});
}
