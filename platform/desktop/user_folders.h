#pragma once
// The desktop user's own folders and settings that the app writes for them:
// the documents folder (by the XDG user-dirs rules) and the locale whose
// conventions apply to paper.
#include <optional>
#include <string>

namespace platform {

// XDG_DOCUMENTS_DIR from the environment or from user-dirs.dirs (under
// $XDG_CONFIG_HOME, else ~/.config), else ~/Documents; only an existing folder
// other than the home folder itself counts. nullopt when there is none.
std::optional<std::string> DocumentsDir();

// The locale name that sets paper: LC_ALL, else LC_PAPER, else LANG (the
// first that is set and not empty); empty when none is.
std::string PaperLocaleName();

}  // namespace platform
