#pragma once
// What the app may ask of the device beyond the engine: quitting, opening a
// page in the browser or store app, keeping the screen awake, and whether the
// internet can be reached.
#include <string>

namespace engine {

enum class Reachability { NotReachable = 0, CarrierData = 1, LocalNetwork = 2 };

class AppServices {
  public:
    virtual ~AppServices() = default;
    virtual void Quit() = 0;
    // Opens the URL when IsAllowedUrl accepts it; otherwise refuses with a log line.
    // Returns whether the opener was started. Through World::services() this
    // asks the parental gate first (engine/ui/gated_app_services.h).
    virtual bool OpenUrl(const std::string& url) = 0;
    virtual void SetKeepAwake(bool keepAwake) = 0;
    virtual Reachability GetReachability() const = 0;
    virtual bool IsMobilePlatform() const = 0;
};

// Only https pages and the app stores' own schemes may be opened, and nothing
// that could be read as an option or carries control characters.
bool IsAllowedUrl(const std::string& url);

// The URL made safe for one log line: control and non-ASCII bytes escaped,
// long ones cut short with their full length noted.
std::string UrlForLog(const std::string& url);

// Writes the single refusal line every backend uses.
void LogRefusedUrl(const std::string& url);

// Records what was asked; used by tests and headless runs.
class NullAppServices : public AppServices {
  public:
    void Quit() override { quitRequested = true; }
    bool OpenUrl(const std::string& url) override;
    void SetKeepAwake(bool k) override { keepAwake = k; }
    Reachability GetReachability() const override { return reachability; }
    bool IsMobilePlatform() const override { return mobile; }

    bool quitRequested = false;
    bool keepAwake = false;
    bool mobile = false;
    Reachability reachability = Reachability::LocalNetwork;
    std::string lastOpenedUrl;
};

}  // namespace engine
