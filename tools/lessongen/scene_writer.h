#pragma once
// The lesson, check and menu scenes made from the content tables, and the
// build list they are reached through. Every scene index a button passes to
// FadeToLevel is looked up in that one list.
#include <string>
#include <vector>

#include "tools/content/content_tables.h"
#include "tools/lessongen/scene_kit.h"

namespace lessongen {

// Scene index <-> name, as the build list file holds it.
struct SceneTable {
    std::vector<std::string> names;
    // -1 when the name is not listed.
    int IndexOf(const std::string& name) const;
    json ToJson() const { return {{"scenes", names}}; }
};

// The start screen (the hand-written list's first scene) first, then the
// menu, the lessons and the checks, then the rest of the hand-written list.
// False with the reason when a name is made twice, a menu button leads to a
// scene in neither list, or the menu does not have six categories.
bool MakeBuildList(const content::Content& content, const std::vector<std::string>& handWritten,
                   SceneTable& out, std::string& error);

// Names of the generated scenes, in build-list order.
std::vector<std::string> GeneratedScenes(const content::Content& content);

json LessonScene(const content::Content& content, const content::Lesson& lesson,
                 const SceneTable& table, const Assets& assets);
json CheckScene(const content::Content& content, const content::Check& check,
                const SceneTable& table, const Assets& assets);
json MenuScene(const content::Content& content, const SceneTable& table, const Assets& assets);

// The way back to the menu for the hand-written tracing scenes: a template
// (kMenuReturnTemplate under the baked folder) with a home button and the
// back key, both leading to the menu behind a fade. The hand-written album
// makes it through its SingletonManager, so the menu's index it passes to
// FadeToLevel comes from this build list and no scene file types a number.
inline constexpr const char* kMenuReturnTemplate = "prefabs/MenuReturn.json";
json MenuReturnTemplate(const content::Content& content, const SceneTable& table,
                        const Assets& assets);

// The menu's page-pair fields, in category order.
const std::vector<std::string>& MenuFields();

}  // namespace lessongen
