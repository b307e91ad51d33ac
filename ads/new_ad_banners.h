#pragma once
// The banner alone, for scenes that show no interstitial.
#include "ads/banner_script.h"

class NewAdBanners : public ads::BannerScript {
  public:
    static void Reflect(engine::TypeBuilder<NewAdBanners>& type);

    void OnFirstFrame() override;
};
