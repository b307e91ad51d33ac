#pragma once
// Reading generated scene JSON the way the loader does: objects by path from
// the file's roots, their components, scripts' fields and bindings.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/content/content_tables.h"
#include "tools/lessongen/scene_writer.h"

namespace walk {

using nlohmann::json;

// The real content tables and the build list made from them with the
// hand-written list of the source assets.
const content::Content& Tables();
const lessongen::SceneTable& Table();
const lessongen::Assets& Assets();

// The object at "Root/Child/..." (first match at each step); null when none.
const json* Find(const json& scene, const std::string& path);
// The first component of the type on the object; null when none.
const json* Component(const json& object, const std::string& type);
// The fields of the object's script of that type; null when none.
const json* Fields(const json& scene, const std::string& path, const std::string& type);
// Every object with its path, depth first in file order.
void ForEachObject(const json& scene,
                   const std::function<void(const std::string& path, const json& object)>& visit);
// Every value of the form {"object": path} anywhere in the scene (field
// values, binding targets and object arguments), with where it was found.
void ForEachObjectRef(
    const json& scene,
    const std::function<void(const std::string& where, const std::string& path)>& visit);
// Every asset reference {"sprite"|"clip"|"animator": path} in the scene.
void ForEachAsset(
    const json& scene,
    const std::function<void(const std::string& type, const std::string& path)>& visit);
// The bindings of the object's button; empty when it has none.
std::vector<json> Clicks(const json& scene, const std::string& path);
// The argument of the first binding that calls op; -1 when none does.
int ArgumentOf(const std::vector<json>& bindings, const std::string& op);

}  // namespace walk
