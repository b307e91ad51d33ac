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

// Folders of voices in other languages: those under baked/voices holding
// their words.json. A voice's variant there goes wherever the voice goes,
// since the app picks the language when the line plays.
constexpr const char* kVoices = "baked/voices/";
constexpr const char* kWords = "words.json";

std::vector<std::string> Languages(const Folders& folders) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folders.baked + "/voices", ec))
        if (entry.is_directory() && IsFile((entry.path() / kWords).string()))
            out.push_back(entry.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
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
    File start;
    if (!Resolve(folders, engine::BuildList::ScenePath(scene), start)) {
        errors.push_back("scene '" + scene + "' has no scene file");
        return {};
    }
    return ReachFrom(folders, start, errors);
}

std::set<File> ReachFrom(const Folders& folders, const File& start,
                         std::vector<std::string>& errors) {
    std::set<File> reached;
    std::vector<File> todo;
    reached.insert(start);
    todo.push_back(start);
    const std::vector<std::string> languages = Languages(folders);
    auto variants = [&](const File& voice) {
        if (!StartsWith(voice.name, kVoices)) return;
        const std::string rest = voice.name.substr(std::string(kVoices).size());
        for (const std::string& language : languages) {
            File variant;
            if (Resolve(folders, kVoices + language + "/" + rest, variant)) reached.insert(variant);
        }
    };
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
                variants(found);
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
    // The baked fonts every text is drawn with (their descriptions and what
    // they name); other files there (the sheets' TrueType files) stay home.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folders.fonts, ec)) {
        File font;
        if (entry.is_regular_file() && entry.path().extension() == ".json" &&
            Resolve(folders, "fonts/" + entry.path().filename().string(), font))
            for (const File& f : ReachFrom(folders, font, errors)) first.insert(f);
    }
    // The words of every language: the captions and on-screen words from the start.
    File words;
    if (Resolve(folders, std::string(kVoices) + kWords, words)) first.insert(words);
    for (const std::string& language : Languages(folders))
        if (Resolve(folders, kVoices + language + "/" + kWords, words)) first.insert(words);
    for (const std::string& scene : firstScenes)
        for (const File& f : Reach(folders, scene, errors)) first.insert(f);

    Split split;
    split.first.assign(first.begin(), first.end());
    // Which later scenes reach each file; files reached by the same scenes
    // share a package, so a scene fetches exactly the files it reaches.
    std::vector<std::string> later;
    std::map<File, std::vector<std::string>> reachedBy;
    for (const std::string& scene : scenes) {
        if (std::find(firstScenes.begin(), firstScenes.end(), scene) != firstScenes.end()) continue;
        later.push_back(scene);
        for (const File& f : Reach(folders, scene, errors))
            if (!first.count(f)) reachedBy[f].push_back(scene);
    }
    // Named after the scenes that reach it; files that three or more reach
    // (small pictures and sounds of the lessons) share one package.
    auto nameOf = [](const std::vector<std::string>& by) {
        if (by.size() > 2) return std::string("shared");
        return by.size() == 1 ? by[0] : by[0] + "-" + by[1];
    };
    // A voice in another language goes in that language's package.
    const std::vector<std::string> languages = Languages(folders);
    auto languageOf = [&](const File& file) {
        for (const std::string& language : languages)
            if (StartsWith(file.name, kVoices + language + "/")) return language;
        return std::string();
    };
    std::map<std::string, size_t> packageOf;
    std::map<std::string, std::set<std::string>> needs;
    // Packages in the order of the first scene that needs them.
    for (const std::string& scene : later)
        for (const auto& [file, by] : reachedBy) {
            if (by.front() != scene) continue;
            const std::string language = languageOf(file);
            const std::string name = nameOf(by) + (language.empty() ? "" : "." + language);
            auto it = packageOf.find(name);
            if (it == packageOf.end()) {
                it = packageOf.emplace(name, split.packages.size()).first;
                split.packages.push_back({name, language, {}});
            }
            split.packages[it->second].files.push_back(file);
            for (const std::string& s : by) needs[s].insert(name);
        }
    for (const auto& [scene, names] : needs) split.needs[scene].assign(names.begin(), names.end());
    for (auto& [scene, names] : split.needs) {
        std::vector<std::string> ordered;
        for (const Package& p : split.packages)
            if (std::find(names.begin(), names.end(), p.name) != names.end())
                ordered.push_back(p.name);
        names = ordered;
    }
    return split;
}

}  // namespace packer
