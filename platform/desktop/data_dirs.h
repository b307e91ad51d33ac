#pragma once
// Where the app's read-only data lives, found from the running binary rather
// than compiled in, so an installed copy runs from any folder: the first of
// <binary's folder>/.., ../.., ../../.. that holds share/<appName>. Installed,
// that is /usr/share/<appName> beside /usr/bin; in a build tree, the build
// folder's share/<appName>, which links to the sources' and the build's data.
#include <optional>
#include <string>

namespace platform {

struct DataDirs {
    std::string root;    // share/<appName>
    std::string assets;  // scenes, prefabs, animations, stroke models
    std::string baked;   // generated art, voices and shape templates ("baked/...")
    std::string fonts;   // baked fonts ("fonts/...")
};

// The folder of the running binary; empty when it cannot be told.
std::string ExecutableDir();
// Looks upwards from startDir; nullopt with error set when no folder has it.
std::optional<DataDirs> FindDataDirs(const std::string& startDir, const std::string& appName,
                                     std::string& error);
// FindDataDirs from the running binary, worked out once.
const std::optional<DataDirs>& AppDataDirs(const std::string& appName, std::string& error);

}  // namespace platform
