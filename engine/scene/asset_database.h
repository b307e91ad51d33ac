#pragma once
// Assets by (type, path) under one root folder, each loaded once through the
// loader registered in AssetTypes and kept across scene loads.
//
// Paths are relative to the root, '/'-separated: no leading '/', no '\\', no
// ':' and no empty, "." or ".." part. Anything else is refused, so a scene
// file can never reach outside the root, and each asset has one spelling.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/asset.h"

namespace engine {

class AssetDatabase {
  public:
    explicit AssetDatabase(std::string root);

    const std::string& root() const { return root_; }

    // The asset, loaded on the first request; null with one log line when the
    // path is refused, the file is missing, the type has no loader or the
    // loader fails. A failure is remembered too: the file is not tried again.
    std::shared_ptr<Asset> Load(const std::string& type, const std::string& path);
    // The same, with the reason in error instead of the log.
    std::shared_ptr<Asset> Load(const std::string& type, const std::string& path,
                                std::string& error);
    // True when the (type, path) has been asked for (loaded or failed).
    bool IsCached(const std::string& type, const std::string& path) const;
    // Forgets every asset; holders keep theirs alive.
    void Clear() { cache_.clear(); }
    // Forgets the files remembered as missing, so those that arrived since
    // (a package unpacked while the app runs) are tried again; what loaded
    // and what failed to load stay.
    void ForgetMissing();

    // Reads a file under the root whole (scene files); false with the reason.
    bool ReadText(const std::string& path, std::string& out, std::string& error) const;
    // False with the reason when the path may not be used (see above).
    static bool CheckPath(const std::string& path, std::string& error);
    // The path of a file named inside the asset at from, relative to from's
    // folder ("fonts/a.json" names "a.png": "fonts/a.png"); false with the
    // reason when the written path may not be used.
    static bool Beside(const std::string& from, const std::string& written, std::string& out,
                       std::string& error);
    // Root and path joined (the path is not checked); a path in a mounted
    // folder goes to that folder's directory instead.
    std::string FullPath(const std::string& path) const;
    // Paths starting with folder + "/" are looked up under dir (generated
    // assets live in the build folder, beside the source assets).
    void Mount(const std::string& folder, std::string dir);
    // Paths starting with folder + "/" are looked up under dir first and under
    // the root when dir has no such file (generated scenes beside the
    // hand-written ones in one "scenes" folder).
    void Overlay(const std::string& folder, std::string dir);

    // Largest file ReadText accepts.
    static constexpr size_t kMaxTextBytes = 64u << 20;

  private:
    struct Entry {
        std::shared_ptr<Asset> asset;
        std::string error;     // set when loading failed
        bool missing = false;  // no such file when it was asked for
    };
    std::string root_;
    std::map<std::string, std::string> mounts_;
    std::map<std::string, std::string> overlays_;
    std::map<std::pair<std::string, std::string>, Entry> cache_;
};

}  // namespace engine
