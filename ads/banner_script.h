#pragma once
// The banner both ad scripts show at the bottom of the screen: created on the
// script's first run, shown once it loads, replaced by a fresh one after a
// failed load. The replacement is made from a later frame after a pause that
// grows with each failure (see RetryPause), never from inside the failure
// handler: a network that fails at once would otherwise recurse or spin.
#include <memory>
#include <string>

#include "ads/retry_pause.h"
#include "engine/ads/ad_sdk.h"
#include "engine/guard.h"
#include "engine/reflect.h"

namespace ads {

// Name of the operation the retry calls through a delayed call.
inline constexpr const char* kCreateBannerView = "CreateBannerView";

class BannerScript : public engine::Script {
  public:
    // Destroys a held banner, creates one for _adUnitId and starts loading it.
    void CreateBannerView();
    // Subscribes to the held banner's loaded and load-failed events.
    void ListenToAdEvents();
    // Destroys and forgets the held banner.
    void DestroyAd();

    std::string _adUnitId;  // the build's banner unit, filled on first run
    std::shared_ptr<engine::BannerView> _bannerView;

  protected:
    // Registers the banner operations on a derived type.
    template <class T>
    static void ReflectBanner(engine::TypeBuilder<T>& type) {
        type.Operation(kCreateBannerView, &T::CreateBannerView)
            .Operation("DestroyAd", &T::DestroyAd);
    }
    // Fills the unit ids left empty from the SDK's settings.
    void TakeBannerUnit();
    // Runs fn as an operation of this script if it still exists (handlers may
    // arrive after the script's scene ended).
    template <class T>
    static void RunIfAlive(const engine::Ref<T>& self, const char* operation,
                           const std::function<void(T&)>& fn) {
        T* script = self.TryGet();
        if (!script) return;
        engine::RunGuarded(script->TypeName(), script->Owner(), operation, [&] { fn(*script); });
    }

  private:
    RetryPause bannerPause_;
};

}  // namespace ads
