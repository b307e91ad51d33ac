// lessongen: the content tables -> the menu, lesson and check scenes and the
// build list that names every scene by its index.
//
//   lessongen --content assets/lessons --build-list assets/scenes/build.json
//             --out <build>/assets/baked [--prefix baked]
//
// Writes, under --out:
//   scenes/<Scene>.json   the menu, every lesson and every check
//   prefabs/MenuReturn.json  the tracing scenes' way back to the menu
//   scenes/build.json     the full build list (last, so its time marks a finished run)
// --build-list is the hand-written list; its first scene stays first.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/content/content_tables.h"
#include "tools/lessongen/scene_writer.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
    std::cerr << "usage: lessongen --content DIR --build-list FILE --out DIR [--prefix PREFIX]\n";
    return 2;
}

// Rewrites a file only when its text changes, so unchanged outputs keep their times.
bool WriteJson(const fs::path& path, const nlohmann::json& j, std::string& error) {
    const std::string text = j.dump(1) + "\n";
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream old;
        if (in) old << in.rdbuf();
        if (in && old.str() == text) return true;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

bool ReadHandList(const std::string& path, std::vector<std::string>& names, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (!in || j.is_discarded() || !j.is_object() || !j.contains("scenes") ||
        !j["scenes"].is_array()) {
        error = path + ": must be {\"scenes\": [\"Name\", ...]}";
        return false;
    }
    for (const auto& name : j["scenes"]) {
        if (!name.is_string()) {
            error = path + ": /scenes: scene names are strings";
            return false;
        }
        names.push_back(name.get<std::string>());
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string contentDir, handList, out, prefix = "baked";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return Usage();
        if (a == "--content")
            contentDir = argv[++i];
        else if (a == "--build-list")
            handList = argv[++i];
        else if (a == "--out")
            out = argv[++i];
        else if (a == "--prefix")
            prefix = argv[++i];
        else
            return Usage();
    }
    if (contentDir.empty() || handList.empty() || out.empty()) return Usage();

    std::string error;
    content::Content tables;
    std::vector<std::string> hand;
    lessongen::SceneTable table;
    if (!content::ReadContent(contentDir, tables, error) || !ReadHandList(handList, hand, error) ||
        !lessongen::MakeBuildList(tables, hand, table, error)) {
        std::cerr << "lessongen: " << error << "\n";
        return 1;
    }
    const fs::path scenes = fs::path(out) / "scenes";
    std::error_code ec;
    fs::create_directories(scenes, ec);
    if (ec) {
        std::cerr << "lessongen: cannot create " << scenes.string() << ": " << ec.message() << "\n";
        return 1;
    }
    const lessongen::Assets assets{prefix};
    bool ok = WriteJson(scenes / (tables.menu.scene + ".json"),
                        lessongen::MenuScene(tables, table, assets), error);
    for (const content::Lesson& lesson : tables.lessons)
        ok = ok && WriteJson(scenes / (lesson.scene + ".json"),
                             lessongen::LessonScene(tables, lesson, table, assets), error);
    for (const content::Check& check : tables.checks)
        ok = ok && WriteJson(scenes / (check.scene + ".json"),
                             lessongen::CheckScene(tables, check, table, assets), error);
    const fs::path menuReturn = fs::path(out) / lessongen::kMenuReturnTemplate;
    fs::create_directories(menuReturn.parent_path(), ec);
    ok = ok && !ec &&
         WriteJson(menuReturn, lessongen::MenuReturnTemplate(tables, table, assets), error);
    if (ec) error = "cannot create " + menuReturn.parent_path().string() + ": " + ec.message();
    ok = ok && WriteJson(scenes / "build.json", table.ToJson(), error);
    if (!ok) {
        std::cerr << "lessongen: " << error << "\n";
        return 1;
    }
    std::cout << "lessongen: " << lessongen::GeneratedScenes(tables).size() << " scenes, "
              << table.names.size() << " in the build list, in " << scenes.string() << "\n";
    return 0;
}
