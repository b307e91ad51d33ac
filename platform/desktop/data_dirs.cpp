/*
 * Finds the app's data by climbing from the running binary's folder until a share/<appName> with
 * an assets folder turns up. AppDataDirs joins the two steps and keeps the outcome for each app
 * name until the process ends.
 */
#include "platform/desktop/data_dirs.h"

#include <filesystem>
#include <map>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

std::string ExecutableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return "";
    return exe.parent_path().string();
}

std::optional<DataDirs> FindDataDirs(const std::string& startDir, const std::string& appName,
                                     std::string& error) {
    if (startDir.empty()) {
        error = "cannot tell where the program is";
        return std::nullopt;
    }
    // Installed copies sit one level below their prefix; build trees put
    // programs up to three levels below the build folder.
    constexpr int kLevels = 3;
    fs::path dir = startDir;
    std::string tried;
    for (int level = 0; level < kLevels; ++level) {
        // The climb comes first, so startDir itself is not searched: from /opt/app/bin the bases
        // are /opt/app, /opt and /.
        dir = dir.parent_path();
        const fs::path root = dir / "share" / appName;
        std::error_code ec;
        // Only assets decides; the baked and fonts paths are filled in without a check. With ec, a
        // folder that cannot be read counts as absent instead of throwing.
        if (fs::is_directory(root / "assets", ec)) {
            DataDirs dirs;
            dirs.root = root.string();
            dirs.assets = (root / "assets").string();
            dirs.baked = (root / "baked").string();
            dirs.fonts = (root / "fonts").string();
            return dirs;
        }
        tried += (tried.empty() ? "" : ", ") + root.string();
    }
    error = "no app data found (looked in " + tried + ")";
    return std::nullopt;
}

const std::optional<DataDirs>& AppDataDirs(const std::string& appName, std::string& error) {
    static std::map<std::string, std::pair<std::optional<DataDirs>, std::string>> found;
    auto it = found.find(appName);
    if (it == found.end()) {
        std::string why;
        std::optional<DataDirs> dirs = FindDataDirs(ExecutableDir(), appName, why);
        // A failure is stored with its message too, so later calls repeat it without searching
        // again. Map entries stay in place, which keeps returned references valid as other names
        // are added.
        it = found.emplace(appName, std::make_pair(std::move(dirs), why)).first;
    }
    error = it->second.second;
    return it->second.first;
}

}  // namespace platform
