/*
 * Turns scene and template files into objects in a World. Prepare comes first and refuses a whole
 * file for its nesting, syntax or structure before anything is made; a FileLoad then builds from
 * the checked document, and from there bad content costs a warning and the piece concerned.
 * Objects are built depth first, while references to objects are queued and resolved once the tree
 * stands, so they may point forward. Scene roots are switched on last. Templates are cached by
 * path in SceneLoader, from before their components are read.
 */
#include "engine/scene/scene_loader.h"

#include <nlohmann/json.hpp>
#include "engine/scene/scene_document.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>

#include "engine/log.h"
#include "engine/reflect.h"
#include "engine/scene/asset_database.h"
#include "engine/scene/component_types.h"
#include "engine/scene/json_values.h"
#include "engine/world.h"

namespace engine {

using nlohmann::json;

namespace {

// JSON pointer escaping of one key.
std::string Esc(const std::string& key) {
    // Works character by character, so the '~' it adds is not escaped again: "a/b~c" becomes
    // "a~1b~0c".
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// One array step of a JSON pointer: 3 gives "/3".
std::string Index(size_t i) {
    return "/" + std::to_string(i);
}

// A short description of a value for log lines (never the whole of a big one).
std::string Brief(const json& v) {
    // Arrays and objects are answered from their type and size and never printed, so a huge value
    // costs nothing here.
    if (v.is_array()) return "an array of " + std::to_string(v.size());
    if (v.is_object()) return "an object";
    if (v.is_null()) return "null";
    // With the replace handler, dump puts a substitute for invalid UTF-8 where it would otherwise
    // throw. Text over 48 bytes is cut to 45 plus the dots, which makes 48 again.
    std::string s = v.dump(-1, ' ', false, json::error_handler_t::replace);
    if (s.size() > 48) s = s.substr(0, 45) + "...";
    return s;
}

std::string LineColumn(std::string_view text, size_t at) {
    if (at > text.size()) at = text.size();
    size_t line = 1, column = 1;
    for (size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The parser's message without its own prefix and position.
std::string ParseReason(const json::parse_error& e) {
    std::string what = e.what();
    size_t column = what.find("column ");
    size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
    std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
    if (reason.size() > 200) reason = reason.substr(0, 197) + "...";
    return reason;
}

// Only writes the log line; the caller still has to return false.
void Refuse(const std::string& file, const std::string& where, const std::string& what) {
    Log::Error(file + ": " + where + ": " + what + " (file refused)");
}

// Checks by running the real reader, so the structure check and BuildObject cannot disagree about
// what a vector is.
bool IsVec3(const json& j) {
    Vec3 v;
    return ReadVec3(j, v);
}
bool IsVec2(const json& j) {
    Vec2 v;
    return ReadVec2(j, v);
}

// These must stay in step with the keys ReadRect handles. ReadRect ignores the result of ReadVec2,
// so a key added there but not here would drop a bad value without a word.
const char* const kRectKeys[] = {"anchorMin", "anchorMax", "pivot", "anchoredPosition",
                                 "sizeDelta"};

// Step 0: the structure every file must have. Content (component bodies,
// field values) is checked while building and only warned about.
class Checker {
  public:
    // Where and why the first failure happened, set together by Fail. An empty pointer means the
    // document itself, which Prepare prints as "top level".
    std::string pointer;
    std::string message;

    // Stops at the first failure. A scene may have an empty list, but a template must have exactly
    // one entry, which is what lets RunTemplate take element 0 without looking.
    bool Document(const json& doc, bool isTemplate) {
        if (!doc.is_object())
            return Fail("", "the file must be a JSON object {\"objects\": [...]}, found " +
                                std::string(doc.type_name()));
        auto objects = doc.find("objects");
        if (objects == doc.end())
            return Fail("/objects", "missing; the file lists its objects here");
        if (!objects->is_array()) return Fail("/objects", "must be an array of objects");
        if (isTemplate && objects->size() != 1)
            return Fail("/objects", "a template file holds exactly one root object, found " +
                                        std::to_string(objects->size()));
        for (size_t i = 0; i < objects->size(); ++i)
            if (!Object((*objects)[i], "/objects" + Index(i), 1)) return false;
        return true;
    }

  private:
    // Counts objects across the whole file, children included, so the limit bounds the total and
    // not one list.
    size_t count_ = 0;

    bool Fail(std::string p, std::string m) {
        pointer = std::move(p);
        message = std::move(m);
        return false;
    }

    // Recurses through children, with roots at depth 1. The type checks here are what allow
    // BuildObject to fetch names, tags and flags without handling type errors. Keys it does not
    // know pass, and are warned about while building.
    bool Object(const json& o, const std::string& p, int depth) {
        if (!o.is_object())
            return Fail(
                p, "an object entry must be a JSON object, found " + std::string(o.type_name()));
        if (++count_ > SceneLoader::kMaxObjects)
            return Fail(p, "more than " + std::to_string(SceneLoader::kMaxObjects) + " objects");
        for (auto it = o.begin(); it != o.end(); ++it) {
            const std::string& key = it.key();
            const json& v = it.value();
            // Built only on failure: most files have none.
            auto at = [&] { return p + "/" + Esc(key); };
            if (key == "name" || key == "tag") {
                if (!v.is_string()) return Fail(at(), "must be a string, found " + Brief(v));
            } else if (key == "active") {
                if (!v.is_boolean()) return Fail(at(), "must be true or false, found " + Brief(v));
            } else if (key == "position" || key == "rotation" || key == "scale") {
                if (!IsVec3(v))
                    return Fail(at(), "must be [x, y, z] of finite numbers, found " + Brief(v));
            } else if (key == "rect") {
                if (!v.is_object()) return Fail(at(), "must be an object, found " + Brief(v));
                for (const char* k : kRectKeys)
                    if (auto it = v.find(k); it != v.end() && !IsVec2(*it))
                        return Fail(at() + "/" + k,
                                    "must be [x, y] of finite numbers, found " + Brief(*it));
            } else if (key == "components") {
                if (!v.is_array()) return Fail(at(), "must be an array, found " + Brief(v));
                const std::string base = at();
                for (size_t i = 0; i < v.size(); ++i)
                    if (!Component(v[i], base + Index(i))) return false;
            } else if (key == "children") {
                if (!v.is_array()) return Fail(at(), "must be an array, found " + Brief(v));
                // Tested before going down, so recursion stays within the limit. An object at the
                // deepest level may still carry an empty "children" list.
                if (!v.empty() && depth + 1 > SceneLoader::kMaxObjectDepth)
                    return Fail(at(), "objects nested deeper than " +
                                          std::to_string(SceneLoader::kMaxObjectDepth) + " levels");
                const std::string base = at();
                for (size_t i = 0; i < v.size(); ++i)
                    if (!Object(v[i], base + Index(i), depth + 1)) return false;
            }
        }
        return true;
    }

    bool Component(const json& c, const std::string& p) {
        if (!c.is_object()) return Fail(p, "a component must be a JSON object, found " + Brief(c));
        auto type = c.find("type");
        // Order matters: the value is fetched as a string only after it is known to be one.
        if (type == c.end() || !type->is_string() || type->get_ref<const std::string&>().empty())
            return Fail(p + "/type", "a component needs a \"type\" name");
        // The body of a registered engine component is left to its own reader. The checks below
        // apply to everything else, and ReadComponent relies on them when it fetches "enabled" as
        // a bool and walks "fields".
        if (ComponentTypes::Get().Find(type->get<std::string>())) return true;
        // Scripts (known or not) share one shape.
        if (auto f = c.find("fields"); f != c.end() && !f->is_object())
            return Fail(p + "/fields", "must be an object of field values, found " + Brief(*f));
        if (auto e = c.find("enabled"); e != c.end() && !e->is_boolean())
            return Fail(p + "/enabled", "must be true or false, found " + Brief(*e));
        return true;
    }
};

// The buffer comes from malloc and must go back through free, whether or not the call succeeded.
std::string Demangle(const std::string& mangled) {
    int status = 0;
    char* name = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : mangled;
    std::free(name);
    return out;
}

// The registered name of a Ref's target type, for log lines.
std::string RefTypeName(const FieldInfo& f) {
    if (f.refToObject) return "GameObject";
    for (const TypeInfo* t : Registry::Get().All())
        if (f.refType == t->type.name()) return t->name;
    // Engine components: the class name without its namespace.
    std::string name = Demangle(f.refType);
    // Drops everything up to the last "::", so "engine::Camera" is logged as "Camera".
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Decodes s when it is exactly one UTF-8 character in the 16-bit range.
bool OneChar16(const std::string& s, char16_t& out) {
    // The lead byte gives the length and the top bits, and each following byte adds six more. C3
    // A9 starts with 3 and length 2, then (3 << 6) | 0x29 gives 0xE9. Four-byte characters do not
    // fit char16_t and are refused at the lead byte.
    const auto* b = reinterpret_cast<const unsigned char*>(s.data());
    unsigned cp = 0;
    size_t len = 0;
    if (s.empty()) return false;
    if (b[0] < 0x80)
        cp = b[0], len = 1;
    else if ((b[0] & 0xE0) == 0xC0)
        cp = b[0] & 0x1Fu, len = 2;
    else if ((b[0] & 0xF0) == 0xE0)
        cp = b[0] & 0x0Fu, len = 3;
    else
        return false;
    // Refuses both a second character and a cut-off sequence, and keeps the loop below inside the
    // string.
    if (s.size() != len) return false;
    for (size_t i = 1; i < len; ++i) {
        if ((b[i] & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (b[i] & 0x3Fu);
    }
    // Surrogates are halves of a pair and not characters by themselves.
    if (cp >= 0xD800 && cp <= 0xDFFF) return false;
    out = static_cast<char16_t>(cp);
    return true;
}

}  // namespace

// Steps 1-3 for one file.
class FileLoad final : public SceneContext {
  public:
    // Keeps references to both arguments, so the document must outlive the load.
    FileLoad(SceneLoader& loader, const SceneDocument& doc) : loader_(loader), doc_(doc) {}

    // Logs and lets the build go on. The place makes a line such as "file: /objects/0/components/1
    // (Root, Camera): message", where the part in brackets appears once an object is known.
    void Warn(const std::string& message) override {
        std::string where = place_.pointer.empty() ? std::string("top level") : place_.pointer;
        if (!place_.object.empty())
            where += " (" + place_.object +
                     (place_.component.empty() ? "" : ", " + place_.component) + ")";
        Log::Error(doc_.file + ": " + where + ": " + message);
    }

    // The place is copied now because place_ will have moved on by the time the reference is
    // resolved. The path is copied as well, so the JSON passed in need not live that long.
    void DeferObjectRef(const json& ref, std::function<void(GameObject*)> assign) override {
        Deferred d;
        d.place = place_;
        d.assign = std::move(assign);
        if (ref.is_string()) {
            d.path = ref.get<std::string>();
        } else if (ref.is_object() && ref.contains("object") && ref["object"].is_string()) {
            d.path = ref["object"].get<std::string>();
        } else if (ref.is_null()) {
            d.none = true;
        } else {
            Warn("an object reference must be {\"object\": \"Root/Child\"}, found " + Brief(ref));
            // The assigner is still queued after a bad value, and will be called with null.
            d.none = true;
        }
        deferred_.push_back(std::move(d));
    }

    // A null result has been warned about here already, so callers add no warning of their own.
    std::shared_ptr<Asset> LoadAsset(const std::string& type, const std::string& path) override {
        if (type == "template") {
            Warn("templates are objects, not assets: '" + path + "' not loaded");
            return nullptr;
        }
        std::string error;
        auto asset = loader_.assets().Load(type, path, error);
        if (!asset) Warn(error);
        return asset;
    }

    // The loader logs faults inside the template under the template's name; this line adds the
    // place that asked for it. For a template that failed before, it is the only line logged.
    GameObject* LoadTemplate(const std::string& path) override {
        GameObject* root = loader_.LoadTemplate(path);
        if (!root) Warn("template '" + path + "' cannot be loaded");
        return root;
    }

    // A scene: its roots join the world.
    void RunScene(std::vector<GameObject*>* roots) {
        // Indexing a const json by a missing key is undefined, so this depends on the structure
        // check having found "objects".
        const json& objects = doc_.json["objects"];
        TopLevelKeys();
        // References are resolved inside the try as well, so an exception from either step removes
        // the whole scene and nothing gets switched on.
        try {
            for (size_t i = 0; i < objects.size(); ++i)
                BuildObject(objects[i], nullptr, "/objects" + Index(i));
            ResolveRefs();
        } catch (const std::exception& e) {
            Abandon(e);
            return;
        }
        World& world = loader_.world();
        // Switching on one root may destroy another, so ids are collected first and each root is
        // looked up again just before use. One that no longer resolves is skipped.
        std::vector<ObjectId> ids;
        for (GameObject* r : roots_) ids.push_back(r->Id());
        for (size_t i = 0; i < ids.size(); ++i) {
            auto* r = dynamic_cast<GameObject*>(world.Resolve(ids[i]));
            if (!r) continue;
            // ids runs parallel to rootActive_. A root with "active": false stays off but is still
            // handed to the caller.
            if (rootActive_[i]) r->SetActive(true);
            if (roots) roots->push_back(r);
        }
    }

    // A template: its one root becomes a template root cached under path.
    GameObject* RunTemplate(const std::string& path) {
        // Must be set before BuildObject, because MakeObject uses it to enter the root into the
        // cache.
        templatePath_ = &path;
        TopLevelKeys();
        try {
            BuildObject(doc_.json["objects"][0], nullptr, "/objects/0");
            ResolveRefs();
        } catch (const std::exception& e) {
            Abandon(e);
            // Replaces the entry made while building, whose root is now destroyed. Later requests
            // for this path then fail at once without building again.
            loader_.templates_[path] = {Ref<GameObject>(), true};
            return nullptr;
        }
        return roots_.empty() ? nullptr : roots_.front();
    }

  private:
    // Where the load is in the file: the JSON pointer, the object's path in the tree and the
    // component type. The last two stay empty where they do not apply.
    struct Place {
        std::string pointer, object, component;
    };
    struct Deferred {
        Place place;
        std::string path;
        // Marks a reference meant to be empty, so that resolving it passes null without a "no
        // object" warning.
        bool none = false;
        std::function<void(GameObject*)> assign;
    };
    // Restores the place on leaving a scope.
    struct PlaceScope {
        FileLoad& load;
        Place saved;
        explicit PlaceScope(FileLoad& l) : load(l), saved(l.place_) {}
        ~PlaceScope() { load.place_ = std::move(saved); }
    };

    void TopLevelKeys() {
        for (const auto& [key, v] : doc_.json.items()) {
            (void)v;
            if (key != "objects") {
                PlaceScope scope(*this);
                // The object and component are blank because the key belongs to the file as a
                // whole.
                place_ = {"/" + Esc(key), "", ""};
                Warn("unknown key '" + key + "' skipped");
            }
        }
    }

    void Abandon(const std::exception& e) {
        Log::Error(doc_.file + ": loading stopped: " + e.what());
        // A root that its id no longer resolves to is passed over.
        for (GameObject* r : roots_)
            if (loader_.world().Resolve(r->Id()) == r) loader_.world().Destroy(*r);
        roots_.clear();
    }

    // A child goes under its parent whether the file is a scene or a template; just the root
    // differs, as CreateTemplate makes it for a template and CreateObject for a scene.
    GameObject& MakeObject(const std::string& name, GameObject* parent) {
        World& world = loader_.world();
        if (parent) return world.CreateObject(name, parent);
        if (doc_.isTemplate) {
            GameObject& root = world.CreateTemplate(name);
            // Cached before its components are read, so it may refer to itself.
            if (templatePath_) loader_.templates_[*templatePath_] = {Ref<GameObject>(&root), false};
            return root;
        }
        return world.CreateObject(name);
    }

    // Order within one object: its own values, then components in file order, then children. A
    // component is therefore read before the children of its object exist, which is one reason
    // references wait for ResolveRefs.
    void BuildObject(const json& o, GameObject* parent, const std::string& pointer) {
        // value() throws when a key holds the wrong type, so the defaults cover missing keys and
        // the structure check covers the rest.
        const std::string name = o.value("name", std::string("GameObject"));
        GameObject& go = MakeObject(name, parent);
        // A scene root with "active": true is set inactive below and switched on at the end of
        // RunScene. Children and template roots take their flag at once.
        const bool active = o.value("active", true);
        if (!parent) {
            // The two lists grow together, so one index serves both.
            roots_.push_back(&go);
            rootActive_.push_back(active);
        }
        // Scene roots wait inactive until the whole file is built.
        go.SetActive(parent || doc_.isTemplate ? active : false);

        PlaceScope scope(*this);
        // Warnings from here on carry this object's place; the scope puts the parent's back when
        // the function returns, children included.
        place_ = {pointer, go.Path(), ""};
        for (const auto& [key, v] : o.items()) {
            // Name and active are used above, and components and children are handled after this
            // loop.
            if (key == "name" || key == "active" || key == "components" || key == "children")
                continue;
            if (key == "tag")
                go.SetTag(v.get<std::string>());
            else if (key == "position")
                ReadVec3(v, go.local().localPosition);
            else if (key == "rotation")
                ReadVec3(v, go.local().localEulerAngles);
            else if (key == "scale")
                ReadVec3(v, go.local().localScale);
            else if (key == "rect")
                ReadRect(v, go, pointer + "/rect");
            else
                Warn("unknown key '" + key + "' skipped");
        }
        if (auto c = o.find("components"); c != o.end())
            for (size_t i = 0; i < c->size(); ++i)
                ReadComponent((*c)[i], go, pointer + "/components" + Index(i));
        if (auto ch = o.find("children"); ch != o.end())
            for (size_t i = 0; i < ch->size(); ++i)
                BuildObject((*ch)[i], &go, pointer + "/children" + Index(i));
    }

    // Keys not given keep the value the rect already has.
    void ReadRect(const json& r, GameObject& go, const std::string& pointer) {
        RectData& rect = go.rect();
        for (const auto& [key, v] : r.items()) {
            if (key == "anchorMin")
                ReadVec2(v, rect.anchorMin);
            else if (key == "anchorMax")
                ReadVec2(v, rect.anchorMax);
            else if (key == "pivot")
                ReadVec2(v, rect.pivot);
            else if (key == "anchoredPosition")
                ReadVec2(v, rect.anchoredPosition);
            else if (key == "sizeDelta")
                ReadVec2(v, rect.sizeDelta);
            else {
                // Only the pointer changes, so the warning still names the object.
                PlaceScope scope(*this);
                place_.pointer = pointer + "/" + Esc(key);
                Warn("unknown rect key '" + key + "' skipped");
            }
        }
    }

    // Engine component types are looked up before scripts, in the same order as the structure
    // check, so a body checked as a script is also read as one. If both tables know a name, the
    // engine component is made.
    void ReadComponent(const json& c, GameObject& go, const std::string& pointer) {
        const std::string type = c["type"].get<std::string>();
        PlaceScope scope(*this);
        place_.pointer = pointer;
        place_.component = type;
        if (const ComponentType* ct = ComponentTypes::Get().Find(type)) {
            std::unique_ptr<Component> made = ct->create ? ct->create() : nullptr;
            if (!made) {
                Warn("component type '" + type + "' cannot be made; skipped");
                return;
            }
            // Attached before its body is read, so the reader works on a component that already
            // has its object. It stays attached even if reading it fails.
            Component& added = go.AdoptComponent(std::move(made));
            if (!ct->read) return;
            // The reader gets a copy without "type", which is the loader's key and not one of the
            // component's own.
            json body = c;
            body.erase("type");
            // Caught here, an exception costs the rest of this component. Left to reach RunScene
            // or RunTemplate, it would abandon the file.
            try {
                ct->read(added, body, *this);
            } catch (const std::exception& e) {
                Warn(std::string("reading the component failed: ") + e.what());
            }
            return;
        }
        const TypeInfo* info = Registry::Get().Find(type);
        // A registered type without a create function is reported like an unknown one, as it
        // cannot be made from a file.
        if (!info || !info->create) {
            place_.pointer = pointer + "/type";
            Warn("unknown component or script type '" + type + "' skipped");
            return;
        }
        std::unique_ptr<Script> made = info->create();
        if (!made) return;
        // The static cast holds because the object handed over was made as a Script two lines up.
        auto& script = static_cast<Script&>(go.AdoptComponent(std::move(made)));
        // This loop ends before any field is set, so the enabled flag is in place first, wherever
        // it stands in the file.
        for (const auto& [key, v] : c.items()) {
            if (key == "type" || key == "fields") continue;
            if (key == "enabled") {
                // Only false has an effect; true leaves the script as it was created.
                if (!v.get<bool>()) script.SetEnabled(false);
                continue;
            }
            PlaceScope inner(*this);
            place_.pointer = pointer + "/" + Esc(key);
            Warn("unknown key '" + key + "' skipped");
        }
        auto fields = c.find("fields");
        if (fields == c.end()) return;
        // The json type keeps its keys sorted, so fields are set in name order and not in the
        // order written.
        for (const auto& [key, v] : fields->items()) {
            PlaceScope inner(*this);
            place_.pointer = pointer + "/fields/" + Esc(key);
            const FieldInfo* f = info->FindField(key);
            if (!f) {
                Warn("unknown field '" + key + "' of " + type + " skipped");
                continue;
            }
            SetField(f->address(script), *info, *f, v);
        }
    }

    // Stores a value that fits or warns and leaves the field alone, so one bad field does not stop
    // the others. The casts are unchecked: p must point at the type f.kind names. Lists and
    // records call it again for what they hold, still with the outermost script's type for the log
    // lines.
    void SetField(void* p, const TypeInfo& type, const FieldInfo& f, const json& v) {
        auto wrong = [&](const std::string& expected) {
            Warn("field '" + f.name + "' of " + type.name + " takes " + expected + ", found " +
                 Brief(v) + "; skipped");
        };
        switch (f.kind) {
            case FieldKind::Bool: {
                auto* out = static_cast<bool*>(p);
                int i = -1;
                // The numbers 0 and 1 are taken as well; 2 or "true" is refused.
                if (v.is_boolean())
                    *out = v.get<bool>();
                else if (ReadInt(v, i) && (i == 0 || i == 1))
                    *out = i == 1;
                else
                    wrong("true or false");
                break;
            }
            case FieldKind::Int: {
                auto* out = static_cast<int*>(p);
                if (ReadInt(v, *out)) break;
                // Whole numbers written as floats are accepted, so 3.0 becomes 3, while 3.5 fails
                // the floor test and 1e10 the range. The 0.5 stands in for anything that is not a
                // float and fails the floor test on purpose.
                double d = v.is_number_float() ? v.get<double>() : 0.5;
                if (std::isfinite(d) && d == std::floor(d) &&
                    d >= static_cast<double>(std::numeric_limits<int>::min()) &&
                    d <= static_cast<double>(std::numeric_limits<int>::max()))
                    *out = static_cast<int>(d);
                else
                    wrong("an integer");
                break;
            }
            case FieldKind::Float:
                if (!ReadFloat(v, *static_cast<float*>(p))) wrong("a finite number");
                break;
            case FieldKind::String:
                if (!ReadString(v, *static_cast<std::string*>(p))) wrong("a string");
                break;
            case FieldKind::Char16: {
                char16_t c = 0;
                int i = -1;
                // "A" and 65 store the same value. An empty or longer string fails here and also
                // fails ReadInt, so it ends in the warning.
                if (v.is_string() && OneChar16(v.get_ref<const std::string&>(), c))
                    *static_cast<char16_t*>(p) = c;
                else if (ReadInt(v, i) && i >= 0 && i <= 0xFFFF)
                    *static_cast<char16_t*>(p) = static_cast<char16_t>(i);
                else
                    wrong("one character or a number 0-65535");
                break;
            }
            case FieldKind::Color:
                if (!ReadColor(v, *static_cast<Color*>(p)))
                    wrong("a colour [r, g, b, a] or \"#rrggbb\"");
                break;
            case FieldKind::Vec2:
                if (!ReadVec2(v, *static_cast<Vec2*>(p))) wrong("[x, y]");
                break;
            case FieldKind::Vec3:
                if (!ReadVec3(v, *static_cast<Vec3*>(p))) wrong("[x, y, z]");
                break;
            case FieldKind::Enum:
                SetEnum(p, type, f, v, wrong);
                break;
            case FieldKind::Ref:
                SetRef(p, f, v, wrong);
                break;
            case FieldKind::Asset:
                SetAsset(p, f, v, wrong);
                break;
            case FieldKind::List: {
                if (!v.is_array()) {
                    wrong("a list [...]");
                    break;
                }
                // Without an element description there is no way to read the items, so the list is
                // left as it is.
                if (!f.element) break;
                // Sized once: deferred references keep the elements' addresses.
                f.listResize(p, v.size());
                // Each index is added to this copy, giving places such as "/fields/waves/2". An
                // element that is refused keeps what the resize put there, so later elements keep
                // their positions.
                const std::string pointer = place_.pointer;
                for (size_t i = 0; i < v.size(); ++i) {
                    PlaceScope inner(*this);
                    place_.pointer = pointer + "/" + std::to_string(i);
                    SetField(f.listAt(p, i), type, *f.element, v[i]);
                }
                break;
            }
            case FieldKind::Record: {
                if (!v.is_object()) {
                    wrong("an object {...}");
                    break;
                }
                const std::string pointer = place_.pointer;
                // Members the file leaves out keep their values. An unknown one is skipped with a
                // warning at its own pointer.
                for (const auto& [key, value] : v.items()) {
                    PlaceScope inner(*this);
                    place_.pointer = pointer + "/" + Esc(key);
                    const FieldInfo* rf = f.FindRecordField(key);
                    if (!rf) {
                        Warn("unknown field '" + key + "' in '" + f.name + "' of " + type.name +
                             " skipped");
                        continue;
                    }
                    SetField(rf->at(p), type, *rf, value);
                }
                break;
            }
        }
    }

    template <class Wrong>
    void SetEnum(void* p, const TypeInfo& type, const FieldInfo& f, const json& v,
                 const Wrong& wrong) {
        if (!f.setEnum) return;
        // Joins the known names for a warning, for example "Slow, Fast"; it runs only when a value
        // is refused.
        auto names = [&] {
            std::string list;
            for (const auto& [n, value] : f.enumNames) list += (list.empty() ? "" : ", ") + n;
            return list;
        };
        int number = 0;
        if (v.is_string()) {
            for (const auto& [n, value] : f.enumNames)
                if (n == v.get_ref<const std::string&>()) {
                    f.setEnum(p, value);
                    return;
                }
            Warn("'" + v.get<std::string>() + "' is not a value of field '" + f.name + "' of " +
                 type.name + " (" + names() + "); skipped");
        } else if (ReadInt(v, number)) {
            // With no names listed, any int is accepted. With names for 0 and 2, the number 2 is
            // stored and 1 is refused with the list of names.
            bool known = f.enumNames.empty();
            for (const auto& [n, value] : f.enumNames) known = known || value == number;
            if (known)
                f.setEnum(p, number);
            else
                Warn(std::to_string(number) + " is not a value of field '" + f.name + "' of " +
                     type.name + " (" + names() + "); skipped");
        } else {
            wrong("a value name or number");
        }
    }

    template <class Wrong>
    void SetRef(void* p, const FieldInfo& f, const json& v, const Wrong& wrong) {
        // Null clears the reference at once, an object path waits until the tree is built, and a
        // template is loaded now or on first use, depending on the field. The size tests refuse
        // objects with extra keys.
        auto& ref = *static_cast<RefBase*>(p);
        if (!f.assignRef) return;
        if (v.is_null()) {
            f.assignRef(ref, nullptr);
        } else if (v.is_object() && v.size() == 1 && v.contains("object") &&
                   v["object"].is_string()) {
            // The queued call holds the address of the reference itself, so the script or list
            // element containing it must not move before ResolveRefs runs.
            const FieldInfo* field = &f;
            DeferObjectRef(v, [this, &ref, field](GameObject* go) {
                if (!field->assignRef(ref, go))
                    Warn(go->Path() + " has no " + RefTypeName(*field) + " for field '" +
                         field->name + "'");
            });
        } else if (v.is_object() && v.size() == 1 && v.contains("template") &&
                   v["template"].is_string() && f.deferTemplate) {
            // Built when first used; a path that cannot name a file is told now.
            const std::string path = v["template"].get<std::string>();
            std::string error;
            // Only the form of the path and the presence of the file are tested here. Faults
            // inside the template appear when it is first used.
            if (!AssetDatabase::CheckPath(path, error)) {
                Warn("template '" + path + "' cannot be loaded: " + error);
            } else if (std::error_code ec;
                       !std::filesystem::is_regular_file(loader_.assets().FullPath(path), ec)) {
                Warn("template '" + path + "' cannot be loaded: no such file");
            } else {
                // The field gets a loader function that can outlive this FileLoad, since the
                // template may be asked for long after the scene is built.
                f.deferTemplate(ref, path, loader_.DeferredTemplates());
            }
        } else if (v.is_object() && v.size() == 1 && v.contains("template") &&
                   v["template"].is_string()) {
            // A null root was warned about by LoadTemplate, so only a root without the wanted type
            // is reported here.
            GameObject* root = LoadTemplate(v["template"].get<std::string>());
            if (root && !f.assignRef(ref, root))
                Warn("template " + root->name() + " has no " + RefTypeName(f) + " for field '" +
                     f.name + "'");
        } else {
            wrong("{\"object\": path}, {\"template\": path} or null");
        }
    }

    template <class Wrong>
    void SetAsset(void* p, const FieldInfo& f, const json& v, const Wrong& wrong) {
        if (!f.assignAsset) return;
        if (v.is_null()) {
            f.assignAsset(p, nullptr);
            return;
        }
        // begin() is read only after the size is known to be 1, so there is an element to look at.
        if (!v.is_object() || v.size() != 1 || !v.begin().value().is_string()) {
            wrong("{\"" + f.assetType + "\": path} or null");
            return;
        }
        const std::string kind = v.begin().key();
        // The key names the asset type, and a type other than the field's is refused before any
        // file is opened.
        if (kind != f.assetType) {
            wrong("a " + f.assetType + " asset");
            return;
        }
        // The field keeps its old asset if loading fails, or if the loaded asset turns out to be
        // of another kind.
        auto asset = LoadAsset(kind, v.begin().value().get<std::string>());
        if (asset && !f.assignAsset(p, asset))
            Warn("'" + asset->path + "' is not the kind of " + f.assetType + " field '" + f.name +
                 "' holds");
    }

    // For "Root/Child/Leaf" the head is "Root" and the rest, "Child/Leaf", goes to FindPath. The
    // first root with that name decides: a later root of the same name is not tried. Only roots
    // made by this load are searched, so a path cannot reach other objects in the world.
    GameObject* FindInFile(const std::string& path) const {
        size_t slash = path.find('/');
        const std::string head = path.substr(0, slash);
        for (GameObject* r : roots_)
            if (r->name() == head)
                return slash == std::string::npos ? r : r->FindPath(path.substr(slash + 1));
        return nullptr;
    }

    void ResolveRefs() {
        // Assigners may defer more; take those too.
        for (size_t i = 0; i < deferred_.size(); ++i) {
            // Moved out first because an assigner may defer another reference, and the growing
            // vector would then move its elements under a call still running. The loop goes by
            // index for the same reason.
            Deferred d = std::move(deferred_[i]);
            // Back to where the reference was written, so that warnings from the assigner point
            // there.
            place_ = d.place;
            GameObject* go = nullptr;
            if (!d.none) {
                go = FindInFile(d.path);
                if (!go) Warn("no object '" + d.path + "' in this file; the reference stays empty");
            }
            // An exception from one assigner is reported and the remaining references are still
            // resolved.
            try {
                if (d.assign) d.assign(go);
            } catch (const std::exception& e) {
                Warn(std::string("setting the reference failed: ") + e.what());
            }
        }
        deferred_.clear();
        place_ = {};
    }

    SceneLoader& loader_;
    const SceneDocument& doc_;
    // Stays null for a scene. For a template it points at the caller's string, which must last
    // until RunTemplate returns.
    const std::string* templatePath_ = nullptr;
    Place place_;
    std::vector<Deferred> deferred_;
    std::vector<GameObject*> roots_;
    std::vector<bool> rootActive_;
};

// ---------------------------------------------------------------- SceneLoader

SceneLoader::SceneLoader(World& world, AssetDatabase& assets)
    : world_(world), assets_(assets), self_(std::make_shared<SceneLoader*>(this)) {}

// The returned function holds a weak pointer to self_, which the loader owns. Once the loader is
// destroyed the lock fails and the result is null, so no dead loader is called.
Prefab::Loader SceneLoader::DeferredTemplates() {
    // A template asked for after this loader is gone is not built.
    return [self = std::weak_ptr<SceneLoader*>(self_)](const std::string& path) -> GameObject* {
        const std::shared_ptr<SceneLoader*> loader = self.lock();
        return loader ? (*loader)->LoadTemplate(path) : nullptr;
    };
}

SceneLoader::~SceneLoader() = default;

// Works in three steps: the nesting scan, then the parser, then the structure check. Each relies
// on the one before it, and out is written only after all have passed. The world is not touched,
// so a refused file leaves nothing to undo.
bool SceneLoader::Prepare(std::string_view text, const std::string& file, bool isTemplate,
                          SceneDocument& out) const {
    if (size_t at = TooDeepAt(text, kMaxJsonDepth); at != std::string_view::npos) {
        Refuse(file, LineColumn(text, at),
               "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        return false;
    }
    json parsed;
    try {
        parsed = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // The library counts bytes from 1 and LineColumn wants an offset from 0, so byte 5 becomes
        // 4; a count of 0 stays 0.
        Refuse(file, LineColumn(text, e.byte > 0 ? e.byte - 1 : 0), ParseReason(e));
        return false;
    } catch (const std::exception& e) {
        Refuse(file, "line 1, column 1", e.what());
        return false;
    }
    Checker checker;
    if (!checker.Document(parsed, isTemplate)) {
        Refuse(file, checker.pointer.empty() ? "top level" : checker.pointer, checker.message);
        return false;
    }
    out.file = file;
    out.json = std::move(parsed);
    out.isTemplate = isTemplate;
    return true;
}

// The path doubles as the name in log lines. A file that cannot be read is logged here and does
// not reach Prepare.
bool SceneLoader::PrepareFile(const std::string& path, bool isTemplate, SceneDocument& out) const {
    std::string text, error;
    if (!assets_.ReadText(path, text, error)) {
        Log::Error(path + ": cannot be read: " + error);
        return false;
    }
    return Prepare(text, path, isTemplate, out);
}

// Takes a document filled by Prepare, because building does not repeat the structure check.
// Templates are turned away: they need a path to be cached under, which this call does not have.
void SceneLoader::Build(const SceneDocument& doc, std::vector<GameObject*>* roots) {
    if (doc.isTemplate) {
        Log::Error(doc.file + ": a template is loaded with LoadTemplate, not as a scene");
        return;
    }
    FileLoad load(*this, doc);
    load.RunScene(roots);
}

// True means the file passed Prepare and was handed to Build. Trouble during the build is found in
// the log and not in the result.
bool SceneLoader::LoadText(std::string_view text, const std::string& file,
                           std::vector<GameObject*>* roots) {
    SceneDocument doc;
    if (!Prepare(text, file, false, doc)) return false;
    Build(doc, roots);
    return true;
}

bool SceneLoader::LoadFile(const std::string& path, std::vector<GameObject*>* roots) {
    SceneDocument doc;
    if (!PrepareFile(path, false, doc)) return false;
    Build(doc, roots);
    return true;
}

// The chain counts builds in progress at this moment: reading a template's components can load
// another template, which comes back here. RunTemplate turns standard exceptions into null, so the
// count is lowered again after a failed build too.
GameObject* SceneLoader::BuildTemplate(const SceneDocument& doc, const std::string& path) {
    ++templateChain_;
    FileLoad load(*this, doc);
    GameObject* root = load.RunTemplate(path);
    --templateChain_;
    return root;
}

// A known failure returns null without touching the file again, and a live root is shared between
// callers. An entry whose root has been destroyed is dropped and the template is built anew.
GameObject* SceneLoader::LoadTemplate(const std::string& path) {
    if (auto it = templates_.find(path); it != templates_.end()) {
        if (it->second.failed) return nullptr;
        if (auto* root = dynamic_cast<GameObject*>(world_.Resolve(it->second.root.Id())))
            return root;
        templates_.erase(it);
    }
    // A template that refers to itself is found in the cache above, so this stops long chains of
    // different files, where each loads the next. The refusal is not cached, and the same path can
    // load later from a shallower place.
    if (templateChain_ >= kMaxTemplateChain) {
        Log::Error(path + ": templates load each other more than " +
                   std::to_string(kMaxTemplateChain) + " deep; not loaded");
        return nullptr;
    }
    SceneDocument doc;
    if (!PrepareFile(path, true, doc)) {
        templates_[path] = {Ref<GameObject>(), true};
        return nullptr;
    }
    return BuildTemplate(doc, path);
}

// Unlike LoadTemplate, an earlier failure does not block the path: the entry is dropped and the
// text is tried. If a live root exists it is returned and the text is not looked at.
GameObject* SceneLoader::LoadTemplateText(std::string_view text, const std::string& path) {
    if (auto it = templates_.find(path); it != templates_.end()) {
        if (auto* root = dynamic_cast<GameObject*>(world_.Resolve(it->second.root.Id())))
            return root;
        templates_.erase(it);
    }
    SceneDocument doc;
    if (!Prepare(text, path, true, doc)) return nullptr;
    return BuildTemplate(doc, path);
}

// Failures are forgotten together with the roots, so a path that failed before is read afresh the
// next time it is asked for.
void SceneLoader::ForgetTemplates() {
    for (auto& [path, t] : templates_)
        if (auto* root = dynamic_cast<GameObject*>(world_.Resolve(t.root.Id())))
            world_.Destroy(*root);
    templates_.clear();
}

}  // namespace engine
