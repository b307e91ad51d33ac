#pragma once
// The consent prompt in front of the menu: until it has been answered once,
// the menu, the intro fade and the advertising controls stay off.
#include "engine/reflect.h"

class ADS_OK : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<ADS_OK>& type);

    void OnCreate() override;
    // The accept button.
    void AdsConfirmation();

    int FirstAdsOk = 0;  // the stored "answered" value
    int adsok = 0;       // the answer to store
    engine::Ref<engine::GameObject> AdsControl;
    engine::Ref<engine::GameObject> MENU;
    engine::Ref<engine::GameObject> FAID_INTRO;
};
