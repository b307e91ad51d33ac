/*
 * Enters the tracing screen's script classes in the engine's registry, each under a text name
 * equal to its C++ class name; a further class needs both its include and its Register line here.
 */
#include "tracing/register.h"

#include "engine/reflect.h"
#include "tracing/area.h"
#include "tracing/audio_sources.h"
#include "tracing/game_layout.h"
#include "tracing/game_manager.h"
#include "tracing/path.h"
#include "tracing/pencil.h"
#include "tracing/shape.h"
#include "tracing/stars_effect.h"

void RegisterTracingScripts() {
    auto& registry = engine::Registry::Get();
    registry.Register<Path>("Path");
    registry.Register<Shape>("Shape");
    registry.Register<GameManager>("GameManager");
    registry.Register<GameLayout>("GameLayout");
    registry.Register<Pencil>("Pencil");
    registry.Register<Area>("Area");
    registry.Register<AudioSources>("AudioSources");
    registry.Register<StarsEffect>("StarsEffect");
}
