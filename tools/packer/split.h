#pragma once
// What the page downloads when: the files each scene reaches (its scene file,
// then every file named in it, in the templates, controllers and shapes it
// names, and so on), the first download holding what the first scenes reach,
// and the rest in packages of the files the same later scenes reach, named
// after them ("Album", "Album-Game"): a scene fetches the files it reaches
// and none twice. Files three or more later scenes reach (small pictures and
// sounds the lessons share) make one package, "shared". A voice's variants
// in other languages (baked/voices/<language>/..., a folder with its
// words.json) go in a package of that language beside the voice's ("Album.fr"),
// so the page fetches only the chosen language's; every words.json goes
// with the first download.
//
// Files are named as the app's asset database names them ("baked/x.png",
// "scenes/Menu.json") and mapped to the folders the page unpacks them to
// ("baked/x.png", "baked/scenes/Menu.json" when generated, "assets/...").
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace packer {

// The folders of a build, as the app mounts them.
struct Folders {
    std::string assets;  // the asset root
    std::string baked;   // mounted as "baked"; its "scenes" overlays the root's
    std::string fonts;   // mounted as "fonts"
};

// A file by the asset database's name, and where it lies.
struct File {
    std::string name;    // "baked/voices/x.ogg"
    std::string target;  // relative to the app's folder on the page
    std::string source;  // on this machine
    bool operator<(const File& o) const { return name < o.name; }
};

struct Package {
    std::string name;      // see above
    std::string language;  // of the voices in it; empty for every language
    std::vector<File> files;
};

struct Split {
    std::vector<File> first;                                // the first download
    std::vector<Package> packages;                          // in build-list order
    std::map<std::string, std::vector<std::string>> needs;  // scene -> packages
};

// The file a name stands for; false when no such file exists.
bool Resolve(const Folders& folders, const std::string& name, File& out);

// The files a scene reaches, its own scene file included; unreadable JSON
// is reported in error and skipped.
std::set<File> Reach(const Folders& folders, const std::string& scene,
                     std::vector<std::string>& errors);

// The files reached from one file, itself included.
std::set<File> ReachFrom(const Folders& folders, const File& start,
                         std::vector<std::string>& errors);

// Splits the build list's scenes: firstScenes (and the build list, the baked
// fonts) go in the first download.
Split SplitScenes(const Folders& folders, const std::vector<std::string>& scenes,
                  const std::vector<std::string>& firstScenes, std::vector<std::string>& errors);

}  // namespace packer
