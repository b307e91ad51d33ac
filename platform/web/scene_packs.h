#pragma once
// Which packages of files each scene needs and which of them are here: the
// browser's side of SceneAssets with the browser left out (tested natively).
// The index is written by tools/packer beside the first download:
//   {"packs": [{"name": "Album", "file": "packs/Album.pack", "bytes": 123},
//              {"name": "Album.fr", "file": "packs/Album.fr.pack", "bytes": 45,
//               "language": "fr"}],
//    "scenes": {"Album": ["Album", "Album.fr"], "Game": ["Album", "Game"]}}
// A scene the index does not name needs nothing beyond the first download.
// A package with a language holds voices in it: it is needed only while that
// language is chosen.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class ScenePacks {
  public:
    struct Pack {
        std::string name;
        std::string file;      // relative to the page
        uint64_t bytes = 0;    // of the package file, for progress
        std::string language;  // empty: needed in every language
        bool here = false;
    };

    // Where the index lies in the first download, relative to the app's folder.
    static constexpr const char* kIndexFile = "packs.json";

    // Takes the index; false with error (and nothing taken) when it is unusable.
    bool ParseIndex(const std::string& text, std::string& error);
    // The packages scene needs in language that are not here yet, by their
    // place in Packs().
    std::vector<size_t> Missing(const std::string& scene, const std::string& language) const;
    // Every package language needs that is not here yet, in the index's order.
    std::vector<size_t> Pending(const std::string& language) const;
    const std::vector<Pack>& Packs() const { return packs_; }
    // Unpacks a fetched package under root and marks it here. Files that are
    // damaged or cannot be written are left out and named in damaged
    // ("path: why"); false with error when the package as a whole is unusable.
    bool Install(size_t pack, const uint8_t* data, size_t size, const std::string& root,
                 std::vector<std::string>& damaged, std::string& error);

  private:
    std::vector<Pack> packs_;
    std::vector<std::pair<std::string, std::vector<size_t>>> scenes_;
};

}  // namespace platform
