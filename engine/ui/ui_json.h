#pragma once
// Shared pieces of the UI component readers: walking a component's keys with
// one handler each, and readers for the value kinds UI components use.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/binding.h"
#include "engine/scene/component_types.h"

namespace engine::uijson {

using Handler = std::function<bool(const nlohmann::json&)>;
using Handlers = std::vector<std::pair<const char*, Handler>>;

// Runs the handler of each key ("type" skipped). Unknown keys and values a
// handler refuses are reported through ctx and skipped.
void ReadKeys(const nlohmann::json& j, SceneContext& ctx, const std::string& type,
              const Handlers& handlers);

Handler FloatKey(float& out);
Handler IntKey(int& out);
Handler BoolKey(bool& out);
Handler StringKey(std::string& out);
Handler ColorKey(engine::Color& out);
Handler Vec2Key(engine::Vec2& out);

// A named value: one of the names, or its number (the position in names).
template <class E>
Handler EnumKey(E& out, std::vector<std::string> names) {
    return [&out, names = std::move(names)](const nlohmann::json& v) {
        int index = -1;
        if (v.is_string()) {
            for (size_t i = 0; i < names.size(); ++i)
                if (names[i] == v.get<std::string>()) index = static_cast<int>(i);
        } else if (v.is_number_integer()) {
            long long n = v.get<long long>();
            if (n >= 0 && n < static_cast<long long>(names.size())) index = static_cast<int>(n);
        }
        if (index < 0) return false;
        out = static_cast<E>(index);
        return true;
    };
}

// An asset by path ("path" or {"<type>": "path"}); a missing file is warned by ctx.
template <class A>
Handler AssetKey(std::shared_ptr<A>& out, SceneContext& ctx) {
    return [&out, &ctx](const nlohmann::json& v) {
        std::string path;
        if (v.is_string()) {
            path = v.get<std::string>();
        } else if (v.is_object() && v.size() == 1 && v.contains(A::kAssetType) &&
                   v[A::kAssetType].is_string()) {
            path = v[A::kAssetType].template get<std::string>();
        } else if (v.is_null()) {
            out = nullptr;
            return true;
        } else {
            return false;
        }
        std::shared_ptr<engine::Asset> asset = ctx.LoadAsset(A::kAssetType, path);
        out = std::dynamic_pointer_cast<A>(asset);
        return !asset || out;
    };
}

// An object of the same file ({"object": "Root/Child"} or the path string), filled once all exist.
Handler ObjectKey(Ref<GameObject>& out, SceneContext& ctx);

// Bindings from an array (the list must stay where it is until the load ends).
Handler BindingListKey(std::vector<Binding>& out, SceneContext& ctx);

nlohmann::json PathOf(const Ref<GameObject>& ref);

}  // namespace engine::uijson
