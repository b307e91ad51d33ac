/*
 * Moves values between scene JSON and memory described by FieldInfo, in both directions.
 * ReadFields walks an object's keys through WalkKeys and hands each value to ReadField, which
 * switches on the field's kind and comes back to itself for what lists and records hold. A false
 * result travels up to whoever knows the key, and that caller logs the one warning, worded by
 * ExpectedOf. Object references are finished later through the context, so the memory they point
 * into must not move before then. DumpField mirrors ReadField kind by kind, and DumpComponent uses
 * it for scripts.
 */
#include "engine/scene/field_reader.h"

#include <cxxabi.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/scene/component_builder.h"
#include "engine/scene/json_values.h"

namespace engine {

using nlohmann::json;

namespace {

// The demangler returns a malloc'ed buffer, so it is copied and then freed; free accepts the null
// left by a failure. A name that cannot be demangled comes back as it went in.
std::string Demangle(const std::string& mangled) {
    int status = 0;
    char* name = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : mangled;
    std::free(name);
    return out;
}

// The registered name of a reference's target type, for log lines.
std::string RefTypeName(const FieldInfo& f) {
    if (f.refToObject) return "GameObject";
    for (const TypeInfo* t : Registry::Get().All())
        if (f.refType == t->type.name()) return t->name;
    // Engine components: the class name without its namespace.
    std::string name = Demangle(f.refType);
    // "N6engine6CameraE" demangles to "engine::Camera"; the last "::" is at 6, so the text from 8
    // on, "Camera", is returned.
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

const char* const kRefExpected = "{\"object\": path}, {\"template\": path} or null";

// The size test refuses an object with extra keys, so {"object": "A", "template": "b"} matches
// neither form.
bool IsPathObject(const json& v, const char* key) {
    return v.is_object() && v.size() == 1 && v.contains(key) && v[key].is_string();
}

// Returns false only for a value of the wrong form or a null the field will not take. A target
// that lacks the wanted type is warned about here and still returns true, so the caller does not
// add a second warning.
bool ReadRef(const FieldInfo& f, RefBase& ref, const json& v, SceneContext& ctx) {
    if (!f.assignRef) return true;
    if (v.is_null()) return f.assignRef(ref, nullptr);
    if (IsPathObject(v, "object")) {
        // The assignment runs after this call has returned, so it holds plain addresses: the field
        // description, the reference and the context must all still be in place when the context
        // runs it.
        const FieldInfo* field = &f;
        RefBase* target = &ref;
        SceneContext* context = &ctx;
        ctx.DeferObjectRef(v, [field, target, context](GameObject* go) {
            if (!field->assignRef(*target, go))
                context->Warn(go->Path() + " has no " + RefTypeName(*field) + " for field '" +
                              field->name + "'");
        });
        return true;
    }
    if (IsPathObject(v, "template")) {
        const std::string path = v["template"].get<std::string>();
        // When the context takes the template over, nothing is loaded here. Otherwise the template
        // is loaded at once and its root assigned.
        if (f.deferTemplate && ctx.DeferTemplate(f, ref, path)) return true;
        GameObject* root = ctx.LoadTemplate(path);
        if (root && !f.assignRef(ref, root))
            ctx.Warn("template " + root->name() + " has no " + RefTypeName(f) + " for field '" +
                     f.name + "'");
        return true;
    }
    return false;
}

bool ReadAsset(const FieldInfo& f, void* p, const json& v, SceneContext& ctx) {
    if (!f.assignAsset) return true;
    std::string path;
    bool isNull = false;
    if (!keys::ReadAssetPath(v, f.assetType, false, path, isNull)) return false;
    // Null clears the field without asking the context for a file.
    if (isNull) return f.assignAsset(p, nullptr);
    // A file that cannot be had is warned by the context and leaves the field.
    keys::LoadTyped(ctx, f.name, f.assetType, path, [&](std::shared_ptr<Asset> asset) {
        // A missing asset counts as handled, which keeps the field's old value; false is left for
        // an asset that loaded but does not suit the field.
        return !asset || f.assignAsset(p, std::move(asset));
    });
    return true;
}

// One bad element does not fail the list: it is warned about under its own index, keeps whatever
// the resize put there, and the rest are still read. False means the value was no array, and then
// the list is not resized.
bool ReadList(const FieldInfo& f, void* p, const json& v, SceneContext& ctx) {
    if (!v.is_array()) return false;
    if (!f.element) return true;
    // Sized once: deferred references keep the elements' addresses.
    f.listResize(p, v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        KeyPlace place(ctx, std::to_string(i));
        if (!ReadField(*f.element, f.listAt(p, i), v[i], ctx))
            WarnValue(ctx, f.name, ExpectedOf(*f.element), v[i]);
    }
    return true;
}

// Reads through a double, which holds every 32-bit int exactly, so int and float fields share one
// range check. N must be the real type at p, since the cast is unchecked.
template <class N>
bool ReadNumber(const FieldInfo& f, void* p, const json& v, SceneContext& ctx, bool whole) {
    double d = 0;
    if (!keys::ReadInRange(v, f.range, f.name, ctx, d, whole)) return false;
    *static_cast<N*>(p) = static_cast<N>(d);
    return true;
}

// V picks the keys::Read overload and must match the type stored at p.
template <class V>
bool ReadPlain(void* p, const json& v) {
    return keys::Read(v, *static_cast<V*>(p));
}

// Encodes one 16-bit unit as one to three UTF-8 bytes. 0xE9 takes the second branch: 0xC0 | 3
// gives C3 and 0x80 | 0x29 gives A9. 0x20AC takes the last one and gives E2 82 AC.
std::string Utf8(char16_t c) {
    std::string out;
    const unsigned cp = c;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

}  // namespace

void WalkKeys(const json& body, SceneContext& ctx,
              const std::function<KeyRead(const std::string&, const json&, std::string&)>& read) {
    for (const auto& [key, value] : body.items()) {
        // Declared inside the loop so that it covers both the read and the warning for this key,
        // and ends before the next key starts.
        KeyPlace place(ctx, key);
        std::string expected;
        switch (read(key, value, expected)) {
            case KeyRead::Taken:
                break;
            case KeyRead::Unknown:
                ctx.Warn("unknown key '" + key + "' skipped");
                break;
            case KeyRead::Refused:
                WarnValue(ctx, key, expected, value);
                break;
        }
    }
}

// The casts trust f.kind, so p must point at a value of that kind. Scalars report a misfit through
// the result, while a list or record of the right outer shape returns true whatever its contents
// did.
bool ReadField(const FieldInfo& f, void* p, const json& v, SceneContext& ctx) {
    switch (f.kind) {
        case FieldKind::Bool:
            return ReadPlain<bool>(p, v);
        case FieldKind::Int:
            return ReadNumber<int>(f, p, v, ctx, true);
        case FieldKind::Float:
            return ReadNumber<float>(f, p, v, ctx, false);
        case FieldKind::String:
            return ReadPlain<std::string>(p, v);
        case FieldKind::Char16:
            return ReadPlain<char16_t>(p, v);
        case FieldKind::Color:
            return ReadPlain<Color>(p, v);
        case FieldKind::Vec2:
            return ReadPlain<Vec2>(p, v);
        case FieldKind::Vec3:
            return ReadPlain<Vec3>(p, v);
        case FieldKind::Enum: {
            int value = 0;
            // A field without a setter refuses any value, since there is no way to store the
            // number.
            if (!f.setEnum || !keys::ReadEnum(v, f.enumNames, value)) return false;
            f.setEnum(p, value);
            return true;
        }
        case FieldKind::Ref:
            return ReadRef(f, *static_cast<RefBase*>(p), v, ctx);
        case FieldKind::Asset:
            return ReadAsset(f, p, v, ctx);
        case FieldKind::List:
            return ReadList(f, p, v, ctx);
        case FieldKind::Record:
            if (!v.is_object()) return false;
            // Keys the record's JSON leaves out keep their present values, because just the keys
            // found are visited.
            ReadFields(v, f.recordFields, p, ctx);
            return true;
    }
    return false;
}

std::string ExpectedOf(const FieldInfo& f) {
    switch (f.kind) {
        case FieldKind::Bool:
            // The null pointer is there for its type, which selects the overload of Expected; the
            // same holds for the cases below.
            return keys::Expected(static_cast<const bool*>(nullptr));
        case FieldKind::Int:
            return keys::ExpectedInRange(f.range, true);
        case FieldKind::Float:
            return keys::ExpectedInRange(f.range, false);
        case FieldKind::String:
            return keys::Expected(static_cast<const std::string*>(nullptr));
        case FieldKind::Char16:
            return keys::Expected(static_cast<const char16_t*>(nullptr));
        case FieldKind::Color:
            return keys::Expected(static_cast<const Color*>(nullptr));
        case FieldKind::Vec2:
            return keys::Expected(static_cast<const Vec2*>(nullptr));
        case FieldKind::Vec3:
            return keys::Expected(static_cast<const Vec3*>(nullptr));
        case FieldKind::Enum:
            return keys::ExpectedEnum(f.enumNames);
        case FieldKind::Ref:
            return kRefExpected;
        case FieldKind::Asset:
            return keys::ExpectedAsset(f.assetType, false);
        case FieldKind::List:
            return "a list [...]";
        case FieldKind::Record:
            return "an object {...}";
    }
    return "";
}

void ReadFields(const json& body, const std::vector<FieldInfo>& fields, void* owner,
                SceneContext& ctx) {
    WalkKeys(body, ctx, [&](const std::string& key, const json& value, std::string& expected) {
        const FieldInfo* f = nullptr;
        // The search runs to the end, so if two descriptions share a name the later one is used.
        for (const FieldInfo& candidate : fields)
            if (candidate.name == key) f = &candidate;
        if (!f) return KeyRead::Unknown;
        if (ReadField(*f, f->at(owner), value, ctx)) return KeyRead::Taken;
        // Worded only after a refusal, so values that fit cost no string building.
        expected = ExpectedOf(*f);
        return KeyRead::Refused;
    });
}

json DumpField(const FieldInfo& f, const void* cp) {
    // Reading only: the accessors of a description take a mutable owner.
    void* p = const_cast<void*>(cp);
    switch (f.kind) {
        case FieldKind::Bool:
            return *static_cast<const bool*>(cp);
        case FieldKind::Int:
            return *static_cast<const int*>(cp);
        case FieldKind::Float:
            return *static_cast<const float*>(cp);
        case FieldKind::String:
            return *static_cast<const std::string*>(cp);
        case FieldKind::Char16:
            return Utf8(*static_cast<const char16_t*>(cp));
        case FieldKind::Color:
            return ToJson(*static_cast<const Color*>(cp));
        case FieldKind::Vec2:
            return ToJson(*static_cast<const Vec2*>(cp));
        case FieldKind::Vec3:
            return ToJson(*static_cast<const Vec3*>(cp));
        case FieldKind::Enum: {
            // An enum is written as the first name with its number. A number without a name is
            // written as it is, and a field without a getter counts as 0.
            const int value = f.getEnum ? f.getEnum(cp) : 0;
            for (const auto& [name, number] : f.enumNames)
                if (number == value) return name;
            return value;
        }
        case FieldKind::Ref: {
            // A reference to a component is written as the path of its owner, because the file
            // form names objects; reading it back finds the component again from the field's type.
            // An empty reference fails both casts and becomes null.
            Object* target = static_cast<const RefBase*>(cp)->GetObject();
            GameObject* go = dynamic_cast<GameObject*>(target);
            if (!go)
                if (auto* c = dynamic_cast<Component*>(target)) go = c->Owner();
            return go ? json{{"object", go->Path()}} : json(nullptr);
        }
        case FieldKind::Asset: {
            std::shared_ptr<Asset> asset = f.assetOf ? f.assetOf(cp) : nullptr;
            return asset ? json{{f.assetType, asset->path}} : json(nullptr);
        }
        case FieldKind::List: {
            json out = json::array();
            // Without an element description the items cannot be read, so the list dumps as [].
            if (!f.element) return out;
            for (size_t i = 0, n = f.listSize(cp); i < n; ++i)
                out.push_back(DumpField(*f.element, f.listAt(p, i)));
            return out;
        }
        case FieldKind::Record: {
            json out = json::object();
            for (const FieldInfo& rf : f.recordFields) out[rf.name] = DumpField(rf, rf.at(p));
            return out;
        }
    }
    return nullptr;
}

void DumpComponent(const Component& c, json& out) {
    out["type"] = c.TypeName();
    // Scripts are described by the Registry and engine components by ComponentTypes, so the cast
    // decides which table is asked.
    const auto* script = dynamic_cast<const Script*>(&c);
    if (!script) {
        if (const ComponentType* t = ComponentTypes::Get().FindFor(c))
            if (t->dump) t->dump(c, out);
        return;
    }
    out["enabled"] = script->enabled();
    // typeid on the dereferenced pointer gives the script's most derived class, which is what the
    // lookup needs. With no registration or no fields, "fields" is left out altogether.
    const TypeInfo* info = Registry::Get().Find(std::type_index(typeid(*script)));
    if (!info || info->fields.empty()) return;
    json fields = json::object();
    auto* owner = const_cast<Script*>(script);
    for (const FieldInfo& f : info->fields) fields[f.name] = DumpField(f, f.address(*owner));
    out["fields"] = std::move(fields);
}

}  // namespace engine
