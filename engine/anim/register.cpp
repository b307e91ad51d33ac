#include "engine/anim/anim.h"

#include <nlohmann/json.hpp>
#include "engine/scene/component_types.h"
#include "engine/scene/json_values.h"

namespace engine {
namespace {

using nlohmann::json;

void ReadController(Animator& animator, const json& v, SceneContext& ctx) {
    if (v.is_null()) {
        animator.SetController(nullptr);
        return;
    }
    std::string path;
    if (!v.is_object() || v.size() != 1 || !v.contains(AnimatorController::kAssetType) ||
        !ReadString(v[AnimatorController::kAssetType], path)) {
        WarnValue(ctx, "controller", "{\"animator\": path}", v);
        return;
    }
    std::shared_ptr<Asset> asset = ctx.LoadAsset(AnimatorController::kAssetType, path);
    auto controller = std::dynamic_pointer_cast<AnimatorController>(asset);
    if (asset && !controller) ctx.Warn("Animator: '" + path + "' is not an animator controller");
    if (controller) animator.SetController(std::move(controller));
}

void ReadAnimator(Component& c, const json& j, SceneContext& ctx) {
    auto& animator = static_cast<Animator&>(c);
    ReadComponentKeys(j, ctx, [&](const std::string& key, const json& v) {
        if (key == "controller") {
            ReadController(animator, v, ctx);
        } else if (key == "enabled") {
            if (!ReadBool(v, animator.enabled)) WarnValue(ctx, key, "true or false", v);
        } else {
            return false;
        }
        return true;
    });
}

void DumpAnimator(const Component& c, json& out) {
    const auto& animator = static_cast<const Animator&>(c);
    out["enabled"] = animator.enabled;
    const auto& controller = animator.controller();
    out["controller"] = controller ? json(controller->path) : json();
    out["state"] = controller ? json(animator.CurrentStateName()) : json();
    out["normalizedTime"] = animator.NormalizedTime();
    json bools = json::object();
    json triggers = json::array();
    if (controller)
        for (const AnimatorParameter& p : controller->parameters) {
            if (p.type == ParameterType::Bool)
                bools[p.name] = animator.GetBool(p.name);
            else if (animator.IsTriggerSet(p.name))
                triggers.push_back(p.name);
        }
    out["parameters"] = std::move(bools);
    out["triggers"] = std::move(triggers);
}

}  // namespace

void RegisterAnimComponents() {
    AssetType controllers{AnimatorController::kAssetType, nullptr, nullptr};
    controllers.loadFrom = [](AssetDatabase& assets, const std::string& path, std::string& error) {
        return std::shared_ptr<Asset>(LoadAnimatorControllerFrom(assets, path, error));
    };
    AssetTypes::Get().Add(std::move(controllers));
    ComponentTypes::Get().Add({Animator::kTypeName, [] { return std::make_unique<Animator>(); },
                               ReadAnimator, DumpAnimator});
    AddUiAnimProperties();
}

}  // namespace engine
