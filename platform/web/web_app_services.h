#pragma once
// The page's answers to the app's service requests: a URL opens in a new tab
// (after the checks every backend makes), the screen is kept awake through
// the Wake Lock API where the browser has it, and reachability follows the
// browser's online flag. A page cannot close itself, so Quit only records
// the request (the back key on the first screen does nothing visible).
#include "engine/app_services.h"

namespace platform {

class WebAppServices : public engine::AppServices {
  public:
    WebAppServices();
    void Quit() override { quitRequested_ = true; }
    bool OpenUrl(const std::string& url) override;
    void SetKeepAwake(bool keepAwake) override;
    engine::Reachability GetReachability() const override;
    bool IsMobilePlatform() const override { return mobile_; }

    bool QuitRequested() const { return quitRequested_; }
    bool KeepAwake() const { return keepAwake_; }

  private:
    bool quitRequested_ = false;
    bool keepAwake_ = false;
    bool mobile_ = false;
};

}  // namespace platform
