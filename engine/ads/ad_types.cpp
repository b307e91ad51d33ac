/*
 * Holds the child-safety test that gates ad requests, the text form of ad errors, and the banner
 * height steps.
 */
#include "engine/ads/ad_types.h"

namespace engine {

bool IsChildSafe(const AdRequest& request) {
    // One cleared flag, or any rating other than General, is enough to fail.
    return request.childDirected && request.underAgeOfConsent && request.nonPersonalized &&
           request.maxContentRating == ContentRating::General;
}

std::string Describe(const AdError& error) {
    // Covers a code outside the enum, which would match no case below.
    const char* kind = "internal error";
    switch (error.code) {
        case AdErrorCode::Internal:
            kind = "internal error";
            break;
        case AdErrorCode::InvalidRequest:
            kind = "invalid request";
            break;
        case AdErrorCode::NetworkError:
            kind = "network error";
            break;
        case AdErrorCode::NoFill:
            kind = "no fill";
            break;
        case AdErrorCode::RequestRefused:
            kind = "request refused";
            break;
    }
    std::string text =
        std::string(kind) + " (" + std::to_string(static_cast<int>(error.code)) + ")";
    // Without a message the text ends after the number, as in "no fill (3)".
    if (!error.message.empty()) text += ": " + error.message;
    return text;
}

int SmartBannerHeight(int screenHeight) {
    // Both limits are inclusive: 720 gives 50, 721 gives 90.
    if (screenHeight <= 400) return 32;
    if (screenHeight <= 720) return 50;
    return 90;
}

}  // namespace engine
