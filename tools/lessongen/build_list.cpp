/*
 * Merges the hand-written scene list with the scenes the content tables ask for into one ordered
 * table, in which a scene's position is the index used to load it. MakeBuildList checks its
 * inputs, joins the names, then uses SceneTable::IndexOf to find repeated names and menu buttons
 * that lead nowhere. The caller's table changes only on success.
 */
#include <algorithm>

#include "tools/lessongen/scene_writer.h"

namespace lessongen {

int SceneTable::IndexOf(const std::string& name) const {
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

const std::vector<std::string>& MenuFields() {
    static const std::vector<std::string> fields = {"MenuAlpha", "MenuNumb", "MenuAnim",
                                                    "MenuFrui",  "MenuDays", "MenuMont"};
    return fields;
}

std::vector<std::string> GeneratedScenes(const content::Content& content) {
    std::vector<std::string> names = {content.menu.scene};
    for (const content::Lesson& l : content.lessons) names.push_back(l.scene);
    for (const content::Check& c : content.checks) names.push_back(c.scene);
    return names;
}

bool MakeBuildList(const content::Content& content, const std::vector<std::string>& handWritten,
                   SceneTable& out, std::string& error) {
    if (handWritten.empty()) {
        error = "the hand-written build list is empty: it must start with the start screen";
        return false;
    }
    if (content.categories.size() != MenuFields().size()) {
        error = "the menu has " + std::to_string(MenuFields().size()) + " categories, the tables " +
                std::to_string(content.categories.size());
        return false;
    }
    SceneTable table;
    // The start screen keeps index 0, the generated scenes follow and the other hand-written ones
    // close the list. Both front() and begin() + 1 rely on the empty check above.
    table.names.push_back(handWritten.front());
    for (const std::string& name : GeneratedScenes(content)) table.names.push_back(name);
    table.names.insert(table.names.end(), handWritten.begin() + 1, handWritten.end());
    // IndexOf returns the first match, so a name at position 5 that already stood at 2 gives 2 and
    // is refused.
    for (size_t i = 0; i < table.names.size(); ++i)
        if (table.IndexOf(table.names[i]) != static_cast<int>(i)) {
            error = "scene '" + table.names[i] + "' is both hand-written and generated";
            return false;
        }
    for (const auto* page : {&content.menu.firstPage, &content.menu.secondPage})
        for (const std::string& target : *page)
            if (table.IndexOf(target) < 0) {
                error = "a menu button leads to '" + target + "', which is in no build list";
                return false;
            }
    out = std::move(table);
    return true;
}

}  // namespace lessongen
