/*
 * Works out the documents folder by trying the environment, the user-dirs file and the default
 * name in turn, each candidate having to pass Usable, and picks the paper locale from the
 * environment. Nothing is cached, so each call sees the current settings.
 */
#include "platform/desktop/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace platform {
namespace {

std::string HomeDir() {
    // An unset or relative HOME is passed over in favour of the user database.
    if (const char* env = std::getenv("HOME"); env && env[0] == '/') return env;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return {};
}

// A user-dirs value: "$HOME/..." or an absolute path, in double quotes.
std::optional<std::string> Expand(std::string value, const std::string& home) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) {
        if (home.empty()) return std::nullopt;
        // The prefix $HOME is 5 characters long, so $HOME/Papers with home /home/me becomes
        // /home/me/Papers.
        value = home + value.substr(5);
    }
    if (value.empty() || value[0] != '/') return std::nullopt;
    return value;
}

std::optional<std::string> FromUserDirsFile(const std::string& home) {
    std::string config;
    if (const char* env = std::getenv("XDG_CONFIG_HOME"); env && env[0] == '/')
        config = env;
    else if (!home.empty())
        config = home + "/.config";
    else
        return std::nullopt;
    std::ifstream in(config + "/user-dirs.dirs");
    const std::string key = "XDG_DOCUMENTS_DIR=";
    // A file that cannot be opened yields no lines and ends in nullopt. The first line starting
    // with the key decides, even when its value does not expand.
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0) return Expand(line.substr(key.size()), home);
    return std::nullopt;
}

// Comparing with equivalent looks at the folder itself, so a symlink to the home folder is
// recognised too. The ec overloads keep filesystem errors from throwing.
bool Usable(const std::optional<std::string>& dir, const std::string& home) {
    std::error_code ec;
    if (!dir || !std::filesystem::is_directory(*dir, ec)) return false;
    // The rules read a documents folder set to the home folder as "none".
    return home.empty() || !std::filesystem::equivalent(*dir, home, ec);
}

}  // namespace

std::optional<std::string> DocumentsDir() {
    const std::string home = HomeDir();
    std::optional<std::string> dir;
    if (const char* env = std::getenv("XDG_DOCUMENTS_DIR"); env && env[0] != '\0')
        dir = Expand(env, home);
    // A value that is set but unusable does not end the search; it falls through to the next
    // source.
    if (!Usable(dir, home)) dir = FromUserDirsFile(home);
    if (!Usable(dir, home) && !home.empty()) dir = home + "/Documents";
    return Usable(dir, home) ? dir : std::nullopt;
}

std::string PaperLocaleName() {
    for (const char* name : {"LC_ALL", "LC_PAPER", "LANG"})
        if (const char* value = std::getenv(name); value && value[0] != '\0') return value;
    return {};
}

}  // namespace platform
