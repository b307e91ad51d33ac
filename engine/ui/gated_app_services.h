#pragma once
// App services with the parental gate in front of every page opened: the
// world wraps whatever services it is given in these, so no caller can open
// a URL without the adult's answer. An allowed URL opens the gate and reaches
// the wrapped services only after the right answer; a URL the allow-list
// refuses is logged at once and opens no gate. All else passes straight on.
#include <memory>

#include "engine/app_services.h"

namespace engine {

class World;

class GatedAppServices final : public AppServices {
  public:
    GatedAppServices(std::shared_ptr<AppServices> inner, World& world);

    void Quit() override { inner_->Quit(); }
    // True when the gate now asks about the URL; false when the URL was
    // refused, or a gate is already up.
    bool OpenUrl(const std::string& url) override;
    void SetKeepAwake(bool keepAwake) override { inner_->SetKeepAwake(keepAwake); }
    Reachability GetReachability() const override { return inner_->GetReachability(); }
    bool IsMobilePlatform() const override { return inner_->IsMobilePlatform(); }

    AppServices& inner() const { return *inner_; }

  private:
    friend std::shared_ptr<AppServices> WithParentalGate(std::shared_ptr<AppServices>, World&);
    std::shared_ptr<AppServices> inner_;
    World* world_;
};

// The services wrapped in the gate for this world (already so wrapped: as they are).
std::shared_ptr<AppServices> WithParentalGate(std::shared_ptr<AppServices> services, World& world);

}  // namespace engine
