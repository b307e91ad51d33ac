#include "tools/packer/split.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/scene/asset_database.h"
#include "engine/scene/scene_manager.h"

namespace packer {
namespace fs = std::filesystem;

namespace {

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

void Strings(const nlohmann::json& j, std::vector<std::string>& out) {
    if (j.is_string()) {
        out.push_back(j.get<std::string>());
    } else if (j.is_structured()) {
        for (const auto& v : j) Strings(v, out);
    }
}

}  // namespace

bool Resolve(const Folders& folders, const std::string& name, File& out) {
    std::string why;
    if (!engine::AssetDatabase::CheckPath(name, why)) return false;
    File f{name, "", ""};
    if (StartsWith(name, "baked/")) {
        f.target = name;
        f.source = folders.baked + "/" + name.substr(6);
    } else if (StartsWith(name, "fonts/")) {
        f.target = name;
        f.source = folders.fonts + "/" + name.substr(6);
    } else if (StartsWith(name, "scenes/") && IsFile(folders.baked + "/" + name)) {
        f.target = "baked/" + name;
        f.source = folders.baked + "/" + name;
    } else {
        f.target = "assets/" + name;
        f.source = folders.assets + "/" + name;
    }
    if (!IsFile(f.source)) return false;
    out = f;
    return true;
}

std::set<File> Reach(const Folders& folders, const std::string& scene,
                     std::vector<std::string>& errors) {
    std::set<File> reached;
    std::vector<File> todo;
    File start;
    if (!Resolve(folders, engine::BuildList::ScenePath(scene), start)) {
        errors.push_back("scene '" + scene + "' has no scene file");
        return reached;
    }
    reached.insert(start);
    todo.push_back(start);
    while (!todo.empty()) {
        const File file = todo.back();
        todo.pop_back();
        std::ifstream in(file.source);
        std::stringstream text;
        text << in.rdbuf();
        const auto j = nlohmann::json::parse(text.str(), nullptr, false);
        if (j.is_discarded()) {
            errors.push_back(file.source + " is not valid JSON");
            continue;
        }
        std::vector<std::string> strings;
        Strings(j, strings);
        for (const std::string& s : strings) {
            // A name from the root, or one beside the file (a controller's clips).
            std::string beside, why;
            for (const std::string& name :
                 {s, engine::AssetDatabase::Beside(file.name, s, beside, why) ? beside : s}) {
                File found;
                if (!Resolve(folders, name, found) || !reached.insert(found).second) continue;
                if (found.name.size() > 5 &&
                    found.name.compare(found.name.size() - 5, 5, ".json") == 0)
                    todo.push_back(found);
            }
        }
    }
    return reached;
}

Split SplitScenes(const Folders& folders, const std::vector<std::string>& scenes,
                  const std::vector<std::string>& firstScenes, std::vector<std::string>& errors) {
    std::set<File> first;
    File list;
    if (Resolve(folders, engine::BuildList::kPath, list)) first.insert(list);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folders.fonts, ec)) {
        File font;
        if (entry.is_regular_file() &&
            Resolve(folders, "fonts/" + entry.path().filename().string(), font))
            first.insert(font);
    }
    for (const std::string& scene : firstScenes)
        for (const File& f : Reach(folders, scene, errors)) first.insert(f);

    Split split;
    split.first.assign(first.begin(), first.end());
    std::map<std::string, std::string> packageOf;  // file name -> package
    for (const std::string& scene : scenes) {
        if (std::find(firstScenes.begin(), firstScenes.end(), scene) != firstScenes.end()) continue;
        const std::set<File> reached = Reach(folders, scene, errors);
        Package own{scene, {}};
        std::set<std::string> needs;
        for (const File& f : reached) {
            if (first.count(f)) continue;
            auto it = packageOf.find(f.name);
            if (it == packageOf.end()) {
                own.files.push_back(f);
                packageOf[f.name] = scene;
            } else {
                needs.insert(it->second);
            }
        }
        if (!own.files.empty()) {
            needs.insert(scene);
            split.packages.push_back(std::move(own));
        }
        // In build-list order, so the bar fills in the order the files are used.
        std::vector<std::string> ordered;
        for (const Package& p : split.packages)
            if (needs.count(p.name)) ordered.push_back(p.name);
        if (!ordered.empty()) split.needs[scene] = ordered;
    }
    return split;
}

}  // namespace packer
