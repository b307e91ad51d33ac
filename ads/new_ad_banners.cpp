/*
 * Fills the unit id, initialises the SDK and then creates the banner, which needs the id.
 */
#include "ads/new_ad_banners.h"

#include "engine/world.h"

void NewAdBanners::Reflect(engine::TypeBuilder<NewAdBanners>& type) {
    ReflectBanner(type);
}

void NewAdBanners::OnFirstFrame() {
    TakeBannerUnit();
    world().ads().Initialize([] {});
    CreateBannerView();
}
