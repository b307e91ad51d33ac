/*
 * Keeps the card texts and colours in constant tables and hands out references into them, which
 * stay valid while the program runs.
 */
#include "platform/ads/house_creatives.h"

namespace platform {
namespace {

constexpr engine::Color kInk{1, 1, 1, 1};

// Banner loads take the rows in this order. A new row joins the rotation by itself, since the
// count comes from the array size.
const HouseCreative kBanners[] = {
    {"ABC", "Learn the letters with pictures and sounds", {0.93f, 0.36f, 0.31f, 1}, kInk},
    {"123", "Count and trace the numbers", {0.22f, 0.55f, 0.87f, 1}, kInk},
    {"Animals", "Meet the animals and hear their names", {0.35f, 0.70f, 0.33f, 1}, kInk},
    {"Fruits", "Colourful fruits to name and find", {0.96f, 0.62f, 0.16f, 1}, kInk},
    {"Days & Months", "Sing through the week and the year", {0.58f, 0.40f, 0.80f, 1}, kInk},
};

const HouseCreative kInterstitial{"Trace letters and numbers",
                                  "Follow the arrows with a finger and collect three stars",
                                  {0.16f, 0.62f, 0.72f, 1},
                                  kInk};

}  // namespace

const HouseCreative& HouseBanner(size_t index) {
    // Wraps around, so with five rows index 7 gives row 2.
    return kBanners[index % HouseBannerCount()];
}
size_t HouseBannerCount() {
    return sizeof kBanners / sizeof kBanners[0];
}
const HouseCreative& HouseInterstitial() {
    return kInterstitial;
}

}  // namespace platform
