/*
 * Ties each catalogue class to the name string under which the engine's registry knows it.
 */
#include "tracing_base/shapes_manager.h"

void RegisterCatalogueScripts() {
    auto& registry = engine::Registry::Get();
    registry.Register<ShapesManager>("ShapesManager");
    registry.Register<ShapesManager2>("ShapesManager2");
    registry.Register<ShapesManagerAlphabets>("ShapesManagerAlphabets");
}
