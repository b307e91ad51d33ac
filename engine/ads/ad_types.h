#pragma once
// Plain values shared by the ad SDK, its networks and the scripts.
#include <cstdint>
#include <string>

namespace engine {

// The SDK's predefined banner size kinds; the app never gives pixels.
enum class BannerSize { SmartBanner };
enum class BannerPosition { Bottom, Top };

// Highest content rating an ad may carry; General suits every audience.
enum class ContentRating { General, ParentalGuidance, Teen, Mature };

// What a request says about its audience. The defaults are the only values
// the SDK sends: a request that differs is refused before any network sees it.
// No field names the device or the user; nothing identifies either.
struct AdRequest {
    bool childDirected = true;
    bool underAgeOfConsent = true;
    bool nonPersonalized = true;
    ContentRating maxContentRating = ContentRating::General;
};

// True when the request carries every child-safety flag.
bool IsChildSafe(const AdRequest& request);

enum class AdErrorCode {
    Internal = 0,
    InvalidRequest = 1,  // empty unit id, unknown unit
    NetworkError = 2,
    NoFill = 3,
    RequestRefused = 4,  // the request lacked a child-safety flag
};

struct AdError {
    AdErrorCode code = AdErrorCode::Internal;
    std::string message;
};

// "no fill (3): ..." for log lines and test messages.
std::string Describe(const AdError& error);

// The SDK's number for one banner or interstitial; 0 is never used.
using AdId = uint64_t;

// The unit ids of the build, handed over by the app at start.
struct AdUnits {
    std::string banner;
    std::string interstitial;
};

// Height in pixels of a smart banner on a screen of that height: 32 on short
// screens (up to 400), 50 up to 720, 90 on taller ones.
int SmartBannerHeight(int screenHeight);

}  // namespace engine
