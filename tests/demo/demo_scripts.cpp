/*
 * Two scripts each expose one text operation by name through Reflect, so scene data can call it
 * once RegisterDemoScripts has added both types to the registry.
 */
#include "tests/demo/demo_scripts.h"

#include "engine/log.h"
#include "engine/scene/scene_manager.h"

namespace demo {

void DemoLabel::Reflect(engine::TypeBuilder<DemoLabel>& t) {
    t.Operation("SetText", &DemoLabel::SetText);
}

void DemoLabel::SetText(const std::string& text) {
    ++clicks;
    // The text component is optional; without one the call is still counted and logged.
    if (auto* label = gameObject().GetComponent<engine::Text>()) label->text = text;
    engine::Log::Info("label set to \"" + text + "\" (" + std::to_string(clicks) + ")");
}

void DemoSceneLink::Reflect(engine::TypeBuilder<DemoSceneLink>& t) {
    t.Operation("LoadNamed", &DemoSceneLink::LoadNamed);
}

void DemoSceneLink::LoadNamed(const std::string& name) {
    engine::Log::Info("animation asks for scene " + name);
    engine::LoadScene(name);
}

void RegisterDemoScripts() {
    auto& r = engine::Registry::Get();
    r.Register<DemoLabel>("DemoLabel");
    r.Register<DemoSceneLink>("DemoSceneLink");
}

}  // namespace demo
