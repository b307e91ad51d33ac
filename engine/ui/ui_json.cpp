/*
 * Fills component fields from a JSON object: ReadKeys matches each key to a handler in the
 * caller's table, and the factories below build handlers that convert one value and store it
 * through a captured reference. A handler returns false to refuse a value, which ReadKeys reports
 * before going on to the next key. The captured fields must outlive the handlers, and for object
 * references also the deferred write.
 */
#include "engine/ui/ui_json.h"

#include "engine/scene/json_values.h"

namespace engine::uijson {

void ReadKeys(const nlohmann::json& j, SceneContext& ctx, const std::string& type,
              const Handlers& handlers) {
    if (!j.is_object()) {
        ctx.Warn(type + ": a component must be a JSON object");
        return;
    }
    for (const auto& [key, value] : j.items()) {
        if (key == "type") continue;
        const Handler* handler = nullptr;
        // The search does not stop at a match, so of two entries with the same name the last one
        // wins.
        for (const auto& [name, h] : handlers)
            if (key == name) handler = &h;
        if (!handler) {
            ctx.Warn(type + ": unknown key '" + key + "' skipped");
            continue;
        }
        if (!(*handler)(value)) {
            std::string shown = value.dump();
            // At most 60 bytes are shown: 57 of the dump plus three dots.
            if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
            ctx.Warn(type + ": bad value " + shown + " for '" + key + "' skipped");
        }
    }
}

Handler FloatKey(float& out) {
    return [&out](const nlohmann::json& v) { return ReadFloat(v, out); };
}
Handler IntKey(int& out) {
    return [&out](const nlohmann::json& v) { return ReadInt(v, out); };
}
Handler BoolKey(bool& out) {
    return [&out](const nlohmann::json& v) { return ReadBool(v, out); };
}
Handler StringKey(std::string& out) {
    return [&out](const nlohmann::json& v) { return ReadString(v, out); };
}
Handler ColorKey(engine::Color& out) {
    return [&out](const nlohmann::json& v) { return ReadColor(v, out); };
}
Handler Vec2Key(engine::Vec2& out) {
    return [&out](const nlohmann::json& v) { return ReadVec2(v, out); };
}

Handler ObjectKey(Ref<GameObject>& out, SceneContext& ctx) {
    return [&out, &ctx](const nlohmann::json& v) {
        if (v.is_null()) {
            out = nullptr;
            return true;
        }
        // A bare "Root/Child" is wrapped as {"object": "Root/Child"}, so both spellings continue
        // the same way.
        nlohmann::json ref;
        if (v.is_string())
            ref = {{"object", v}};
        else if (v.is_object() && v.contains("object") && v["object"].is_string())
            ref = v;
        else
            return false;
        // The target may not exist yet; out is written later and must not move until then.
        ctx.DeferObjectRef(ref, [&out](GameObject* go) { out = go; });
        return true;
    };
}

Handler BindingListKey(std::vector<Binding>& out, SceneContext& ctx) {
    return [&out, &ctx](const nlohmann::json& v) {
        if (!v.is_array()) return false;
        ReadBindings(v, ctx, out);
        return true;
    };
}

nlohmann::json PathOf(const Ref<GameObject>& ref) {
    GameObject* go = ref.TryGet();
    return go ? nlohmann::json(go->Path()) : nlohmann::json(nullptr);
}

}  // namespace engine::uijson
