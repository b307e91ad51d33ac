/*
 * Holds back each allowed URL until the parental gate of one particular world has been answered.
 */
#include "engine/ui/gated_app_services.h"

#include <utility>

#include "engine/ui/parental_gate.h"

namespace engine {

GatedAppServices::GatedAppServices(std::shared_ptr<AppServices> inner, World& world)
    : inner_(std::move(inner)), world_(&world) {
    // The forwarding methods dereference inner_ without a test, so it must never stay null.
    if (!inner_) inner_ = std::make_shared<NullAppServices>();
}

bool GatedAppServices::OpenUrl(const std::string& url) {
    // Refused before asking: the adult should never be asked about a page
    // that would not open anyway.
    if (!IsAllowedUrl(url)) {
        LogRefusedUrl(url);
        return false;
    }
    // The callback shares ownership, so the wrapped services survive even if this wrapper is
    // replaced while the gate is up.
    std::shared_ptr<AppServices> inner = inner_;
    return ParentalGate::Open(*world_, [inner, url] { inner->OpenUrl(url); });
}

std::shared_ptr<AppServices> WithParentalGate(std::shared_ptr<AppServices> services, World& world) {
    if (auto gated = std::dynamic_pointer_cast<GatedAppServices>(services)) {
        if (gated->world_ == &world) return services;
        // Rewraps the inner services rather than the wrapper, so one page never has to pass two
        // gates.
        return std::make_shared<GatedAppServices>(gated->inner_, world);
    }
    return std::make_shared<GatedAppServices>(std::move(services), world);
}

}  // namespace engine
