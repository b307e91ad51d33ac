#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/prefs/sqlite_prefs.h"

namespace platform {

std::string DefaultPrefsPath(const std::string& appName) {
    std::string base;
    // The XDG rules say a relative value is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        std::string home;
        if (const char* env = std::getenv("HOME"); env && env[0] != '\0') {
            home = env;
        } else if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) {
            home = entry->pw_dir;
        }
        // With no home at all, the working folder is the only place left.
        base = home.empty() ? std::string(".") : home + "/.local/share";
    }
    return base + "/" + appName + "/prefs.db";
}

}  // namespace platform
