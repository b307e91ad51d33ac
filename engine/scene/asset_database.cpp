/*
 * Finds and loads assets under one root and remembers the outcome. Load checks the path, looks in
 * the cache, resolves the path through mounts and overlays, then runs the loader registered for
 * the type and stores the asset or the failure. A loadFrom loader receives the database itself, so
 * it can call ReadText or Load for further assets while its own Load is still running. Loaders,
 * mounts and overlays have to be set up before the assets that need them are requested.
 */
#include "engine/scene/asset_database.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/log.h"
#include "engine/scene/component_types.h"

namespace engine {

AssetDatabase::AssetDatabase(std::string root) : root_(std::move(root)) {
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

bool AssetDatabase::CheckPath(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "empty asset path";
        return false;
    }
    if (path.front() == '/') {
        error = "absolute path '" + path + "' refused: paths are relative to the asset root";
        return false;
    }
    for (char c : path) {
        // On Windows a backslash separates folders and a colon marks a drive, which the split at
        // '/' below would not notice. A NUL would end the path early in system calls.
        if (c == '\\' || c == ':' || c == '\0') {
            error = "path '" + path + "' refused: it holds '\\', ':' or a NUL byte";
            return false;
        }
    }
    size_t start = 0;
    // The <= lets the part after a trailing slash be seen: for "a/", start becomes 2, the size,
    // and the empty part there is refused.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        size_t end = slash == std::string::npos ? path.size() : slash;
        std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            error = "path '" + path + "' refused: it has an empty, '.' or '..' part";
            return false;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

bool AssetDatabase::Beside(const std::string& from, const std::string& written, std::string& out,
                           std::string& error) {
    if (!CheckPath(written, error)) return false;
    const size_t slash = from.find_last_of('/');
    out = slash == std::string::npos ? written : from.substr(0, slash + 1) + written;
    // The joined path is checked as well because it also carries from's folder, which the first
    // check did not see.
    return CheckPath(out, error);
}

void AssetDatabase::Mount(const std::string& folder, std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    mounts_[folder] = std::move(dir);
}

void AssetDatabase::Overlay(const std::string& folder, std::string dir) {
    overlays_[folder] = std::move(dir);
}

std::string AssetDatabase::FullPath(const std::string& path) const {
    size_t slash = path.find('/');
    if (slash != std::string::npos) {
        const std::string folder = path.substr(0, slash);
        auto it = mounts_.find(folder);
        // A mount wins over an overlay and the root even when the file is not there; an overlay is
        // used only if it holds the file. The tail keeps its slash: with "gen" mounted at
        // "build/gen", "gen/a.png" gives "build/gen/a.png". Only the first folder of the path is
        // matched.
        if (it != mounts_.end()) return it->second + path.substr(slash);
        auto over = overlays_.find(folder);
        if (over != overlays_.end()) {
            std::error_code ec;
            std::string candidate = over->second + path.substr(slash);
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return root_.empty() ? path : root_ + "/" + path;
}

bool AssetDatabase::IsCached(const std::string& type, const std::string& path) const {
    return cache_.count({type, path}) != 0;
}

std::shared_ptr<Asset> AssetDatabase::Load(const std::string& type, const std::string& path) {
    std::string error;
    std::shared_ptr<Asset> asset = Load(type, path, error);
    if (!asset) Log::Error("asset database: " + error);
    return asset;
}

std::shared_ptr<Asset> AssetDatabase::Load(const std::string& type, const std::string& path,
                                           std::string& error) {
    if (!CheckPath(path, error)) return nullptr;
    auto key = std::make_pair(type, path);
    if (auto it = cache_.find(key); it != cache_.end()) {
        error = it->second.error;
        return it->second.asset;
    }
    // A loader may call Load again, as a font does for its atlas. References into a std::map
    // survive insertions, so entry stays valid meanwhile. A type without a loader is remembered as
    // failed too, and registering it later changes nothing until Clear.
    Entry& entry = cache_[key];
    const AssetType* loader = AssetTypes::Get().Find(type);
    std::error_code ec;
    const std::string full = FullPath(path);
    if (!loader) {
        entry.error = "no loader for asset type '" + type + "' (" + path + ")";
    } else if (!std::filesystem::is_regular_file(full, ec)) {
        entry.error = type + " '" + path + "': no such file under " + root_;
        entry.missing = true;
    } else {
        std::string why;
        try {
            entry.asset =
                loader->loadFrom ? loader->loadFrom(*this, path, why) : loader->load(full, why);
        } catch (const std::exception& e) {
            entry.asset = nullptr;
            why = e.what();
        }
        if (!entry.asset) {
            entry.error =
                type + " '" + path + "' cannot be loaded: " + (why.empty() ? "unknown error" : why);
        } else {
            // A path or name set by the loader is kept, while databasePath becomes the path asked
            // for. Without a name from the loader, "fonts/a.json" is named "a".
            if (entry.asset->path.empty()) entry.asset->path = path;
            entry.asset->databasePath = path;
            if (entry.asset->name.empty())
                entry.asset->name = std::filesystem::path(path).stem().string();
        }
    }
    error = entry.error;
    return entry.asset;
}

void AssetDatabase::ForgetMissing() {
    // An asset that failed because a file it refers to was missing is not marked missing itself,
    // so its entry stays.
    for (auto it = cache_.begin(); it != cache_.end();)
        it = it->second.missing ? cache_.erase(it) : std::next(it);
}

bool AssetDatabase::ReadText(const std::string& path, std::string& out, std::string& error) const {
    if (!CheckPath(path, error)) return false;
    const std::string full = FullPath(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec)) {
        error = "no such file under " + root_;
        return false;
    }
    auto size = std::filesystem::file_size(full, ec);
    if (ec || size > kMaxTextBytes) {
        error =
            ec ? "cannot read its size" : "larger than " + std::to_string(kMaxTextBytes) + " bytes";
        return false;
    }
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return false;
    }
    out.assign(static_cast<size_t>(size), '\0');
    in.read(out.data(), static_cast<std::streamsize>(size));
    // Binary mode keeps the byte count equal to the file size, so a lower count means a failed
    // read, with out perhaps partly filled. An empty file succeeds with empty text.
    if (static_cast<size_t>(in.gcount()) != size) {
        error = "cannot be read whole";
        return false;
    }
    return true;
}

}  // namespace engine
