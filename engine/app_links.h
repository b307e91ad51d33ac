#pragma once
// The pages the app may lead to, as the build configured them. The app fills
// them at start; scripts read them here and hand them to the app services
// (which ask the parental gate first). Empty until filled: an empty URL is
// refused by the services' allow-list with a log line.
#include <string>

namespace engine {

struct AppLinks {
    std::string storeUrl;        // the app's own store listing page
    std::string secondStoreUrl;  // a second store listing page
    std::string privacyUrl;      // the privacy policy page
};

void SetAppLinks(AppLinks links);
const AppLinks& GetAppLinks();

}  // namespace engine
