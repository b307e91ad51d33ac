/*
 * Gives the generator tests one shared set of inputs and a way to look things up in scene JSON.
 * The tables and the build list are handed out by reference, and the build list is made once and
 * kept. Lookups by path start at the scene's "objects" array, go down through "children", and then
 * pick a component, its fields or its button bindings. The searches for references instead walk
 * the whole JSON tree, wherever a value sits. Lookups that return pointers point into the caller's
 * JSON, so that JSON must outlive them and stay unchanged.
 */
#include "tests/lessongen/scene_walk.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace walk {

namespace {

// A list that is not an array counts as having no match. An object without a name is compared as
// the empty string.
const json* Named(const json& list, const std::string& name) {
    if (!list.is_array()) return nullptr;
    for (const json& o : list)
        if (o.value("name", "") == name) return &o;
    return nullptr;
}

// Visits a parent before its children and builds the path on the way down: "Canvas", then
// "Canvas/Nav". Roots get no leading slash, so the paths can be passed back to Find.
void Objects(const json& list, const std::string& prefix,
             const std::function<void(const std::string&, const json&)>& visit) {
    if (!list.is_array()) return;
    for (const json& o : list) {
        const std::string path =
            prefix.empty() ? o.value("name", "") : prefix + "/" + o.value("name", "");
        visit(path, o);
        if (o.contains("children")) Objects(o["children"], path, visit);
    }
}

// Visits containers as well as plain values, which lets a visitor recognise a whole {"object":
// ...} value. The place is built from keys and array indexes, such as "/objects/0/name".
void Values(const json& j, const std::string& where,
            const std::function<void(const std::string&, const json&)>& visit) {
    visit(where, j);
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it)
            Values(it.value(), where + "/" + it.key(), visit);
    else if (j.is_array())
        for (size_t i = 0; i < j.size(); ++i) Values(j[i], where + "/" + std::to_string(i), visit);
}

}  // namespace

const content::Content& Tables() {
    return content::ContentOf(KIDS_CONTENT_DIR);
}

const lessongen::SceneTable& Table() {
    // Built on the first call and kept for the whole program. A refused list throws, which leaves
    // the static unset, so the next call tries again.
    static const lessongen::SceneTable table = [] {
        std::ifstream in(std::string(KIDS_ASSETS_DIR) + "/scenes/build.json");
        std::ostringstream text;
        text << in.rdbuf();
        const json hand = json::parse(text.str());
        lessongen::SceneTable t;
        std::string error;
        if (!lessongen::MakeBuildList(Tables(), hand["scenes"].get<std::vector<std::string>>(), t,
                                      error))
            throw std::runtime_error(error);
        return t;
    }();
    return table;
}

const lessongen::Assets& Assets() {
    static const lessongen::Assets assets{"baked"};
    return assets;
}

// Takes one name per round: "Canvas/Nav/Prev" looks for Canvas among the roots, Nav among its
// children, then Prev. The scene must have an "objects" key, because operator[] on a const JSON
// object does not add a missing one.
const json* Find(const json& scene, const std::string& path) {
    const json* list = &scene["objects"];
    const json* found = nullptr;
    size_t start = 0;
    // The bound includes path.size(), so a trailing slash gives a last, empty name to look for
    // instead of quietly returning the parent.
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        found = Named(*list, part);
        if (!found) return nullptr;
        if (slash == std::string::npos) return found;
        if (!found->contains("children")) return nullptr;
        list = &(*found)["children"];
        start = slash + 1;
    }
    return found;
}

const json* Component(const json& object, const std::string& type) {
    if (!object.contains("components")) return nullptr;
    for (const json& c : object["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// Null can mean no such object, no such component, or a component without fields; callers that
// need the difference must use Find and Component.
const json* Fields(const json& scene, const std::string& path, const std::string& type) {
    const json* o = Find(scene, path);
    const json* c = o ? Component(*o, type) : nullptr;
    return c && c->contains("fields") ? &(*c)["fields"] : nullptr;
}

void ForEachObject(const json& scene,
                   const std::function<void(const std::string&, const json&)>& visit) {
    Objects(scene["objects"], "", visit);
}

void ForEachObjectRef(const json& scene,
                      const std::function<void(const std::string&, const std::string&)>& visit) {
    Values(scene, "", [&](const std::string& where, const json& j) {
        // Besides "object" the value may hold up to three more keys; larger objects are passed
        // over, but the walk still looks inside them.
        if (j.is_object() && j.size() <= 4 && j.contains("object") && j["object"].is_string())
            visit(where, j["object"].get<std::string>());
    });
}

void ForEachAsset(const json& scene,
                  const std::function<void(const std::string&, const std::string&)>& visit) {
    Values(scene, "", [&](const std::string&, const json& j) {
        // Exactly one key marks an asset reference; an object that holds "sprite" among other keys
        // is not reported.
        if (!j.is_object() || j.size() != 1) return;
        for (const char* type : {"sprite", "clip", "animator"})
            if (j.contains(type) && j[type].is_string()) visit(type, j[type].get<std::string>());
    });
}

// Returns copies, so the bindings stay valid after the scene is gone. A missing object gives the
// same empty list as a missing button.
std::vector<json> Clicks(const json& scene, const std::string& path) {
    const json* o = Find(scene, path);
    const json* b = o ? Component(*o, "Button") : nullptr;
    if (!b || !b->contains("onClick")) return {};
    return (*b)["onClick"].get<std::vector<json>>();
}

// Only whole-number arguments count. A binding that calls op with a text argument is skipped, and
// the search goes on to the next one.
int ArgumentOf(const std::vector<json>& bindings, const std::string& op) {
    for (const json& b : bindings)
        if (b.value("operation", "") == op && b.contains("argument") &&
            b["argument"].is_number_integer())
            return b["argument"].get<int>();
    return -1;
}

}  // namespace walk
