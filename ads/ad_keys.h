#pragma once
// Stored values of the interstitial's frequency.
namespace ads {

// Starts of the ad manager since the last interstitial, capped at kInterstitialDue.
inline constexpr const char* kCounterKey = "newpubCounter_total";
inline constexpr int kInterstitialDue = 3;

}  // namespace ads
