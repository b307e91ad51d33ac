/*
 * Registers animation with the engine's tables: the controller asset type, the Animator component
 * with its settable fields and state dump, and the Image properties that curves can drive. The
 * asset loader and DumpAnimator are only stored here; they run later, when a controller is loaded
 * or a component is dumped.
 */
#include "engine/anim/anim.h"

#include <nlohmann/json.hpp>
#include "engine/scene/component_builder.h"

namespace engine {
namespace {

using nlohmann::json;

void DumpAnimator(const Animator& animator, json& out) {
    out["enabled"] = animator.enabled;
    const auto& controller = animator.controller();
    // Without a controller, "controller" and "state" are written as null rather than left out, so
    // the dump has the same keys either way.
    out["controller"] = controller ? json(controller->path) : json();
    out["state"] = controller ? json(animator.CurrentStateName()) : json();
    out["normalizedTime"] = animator.NormalizedTime();
    json bools = json::object();
    json triggers = json::array();
    if (controller)
        for (const AnimatorParameter& p : controller->parameters) {
            // Bools are listed with their value, other parameters only while their trigger is set.
            // A false Bool "open" and a set trigger "jump" give parameters {"open": false} and
            // triggers ["jump"].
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
    ComponentTypes::Get().Add(
        ComponentBuilder<Animator>(Animator::kTypeName)
            // A controller that cannot be loaded leaves the animator as it was.
            .AssetSetter<AnimatorController>(
                "controller",
                [](Animator& a, std::shared_ptr<AnimatorController> c) {
                    a.SetController(std::move(c));
                },
                false, false)
            .Field("enabled", &Animator::enabled)
            .Dump(DumpAnimator)
            .Build());
    // ReadCurve skips curves whose property is not in the table, so this has to run before clips
    // that animate an Image are read.
    AddUiAnimProperties();
}

}  // namespace engine
