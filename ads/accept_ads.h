#pragma once
// A consent prompt with an accept and a decline answer; either answer is
// remembered and switches the advertising controls on (every request is
// child-directed and non-personalised whatever the answer).
#include "engine/reflect.h"

class AcceptAds : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<AcceptAds>& type);

    void OnCreate() override;
    void AdsConfirmation();
    void NoAdsConfirmation();

    int FirstAdsOk = 0;
    int adsok = 0;  // 1 accepted, 2 declined
    engine::Ref<engine::GameObject> AdsControl;

  private:
    void Answer(int answer);
};
