#pragma once
// The preferences store in the browser's localStorage: each preference under
// its own key (values as in prefs_codec.h). Save writes every value the
// storage does not already hold, so a store wiped while the page was open is
// filled again from the session's map. Storage that is missing, full or
// refused (private mode) never stops the game: the map stays in memory, the
// page is told once that progress will not be kept, and later saves try again.
#include <set>
#include <string>

#include "engine/prefs.h"

namespace platform {

class WebPrefsBackend : public engine::PrefsBackend {
  public:
    engine::PrefMap Load() override;
    bool Save(const engine::PrefMap& values) override;

  private:
    void Refused(const std::string& what);

    std::set<std::string> known_;  // keys this store read or wrote
    bool told_ = false;
};

}  // namespace platform
