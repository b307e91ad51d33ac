#pragma once
// App services on a Linux desktop: quitting is a flag the main loop reads,
// URLs go to the system opener as a plain argument vector, and reachability
// comes from a setting because a desktop has no carrier to ask.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/app_services.h"

namespace platform {

struct DesktopAppServicesOptions {
    // Program looked up on PATH and started as {opener, url}.
    std::string opener = "xdg-open";
    // When empty, read from KIDSAPP_REACHABILITY; when that is unset too, LocalNetwork.
    std::optional<engine::Reachability> reachability;
};

// Reads "none", "carrier" or "local" (any case); empty for anything else.
std::optional<engine::Reachability> ParseReachability(const std::string& text);

class DesktopAppServices : public engine::AppServices {
  public:
    explicit DesktopAppServices(DesktopAppServicesOptions options = {});
    // Collects openers that already finished; ones still running are left to
    // exit on their own rather than holding up shutdown.
    ~DesktopAppServices() override;
    DesktopAppServices(const DesktopAppServices&) = delete;
    DesktopAppServices& operator=(const DesktopAppServices&) = delete;

    void Quit() override { quitRequested_ = true; }
    // Starts the opener without waiting for it; finished openers are collected
    // on the next call or by ReapOpeners.
    bool OpenUrl(const std::string& url) override;
    void SetKeepAwake(bool keepAwake) override { keepAwake_ = keepAwake; }
    engine::Reachability GetReachability() const override { return reachability_; }
    bool IsMobilePlatform() const override { return false; }

    // Read by the main loop once per frame.
    bool QuitRequested() const { return quitRequested_; }
    // Read by the display backend to hold off the screensaver.
    bool KeepAwake() const { return keepAwake_; }

    // Collects finished openers without blocking; returns how many still run.
    size_t ReapOpeners();
    // Waits up to the limit for every started opener; true when none is left.
    bool WaitForOpeners(std::chrono::milliseconds limit);

  private:
    std::string opener_;
    engine::Reachability reachability_;
    bool quitRequested_ = false;
    bool keepAwake_ = false;
    std::vector<pid_t> running_;
};

}  // namespace platform
