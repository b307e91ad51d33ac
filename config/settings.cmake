# Configured values of the build: the one place they are written. They reach
# the code through the generated header app/build_settings.h.
set(KIDS_STORE_URL "https://play.google.com/store/apps/details?id=com.kidslearning.abc")
set(KIDS_SECOND_STORE_URL "https://play.google.com/store/apps/details?id=com.kidslearning.tracing")
set(KIDS_PRIVACY_URL "https://kidslearning.example.org/privacy")
set(KIDS_BANNER_AD_UNIT "kids-banner-unit-0001")
set(KIDS_INTERSTITIAL_AD_UNIT "kids-interstitial-unit-0001")
# Where the "more" button of the app's own house ads leads.
set(KIDS_HOUSE_AD_URL "${KIDS_SECOND_STORE_URL}")
set(KIDS_APP_NAME "kidsapp")
# The name people see: window title, desktop menu, package summary.
set(KIDS_DISPLAY_NAME "Kids Learning")
set(KIDS_PACKAGE_VERSION "1.0.0")
set(KIDS_PACKAGE_CONTACT "Kids Learning developers <apps@kidslearning.example.org>")
