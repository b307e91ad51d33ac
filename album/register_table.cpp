/*
 * Registers the scripts of the shapes table, the start screen and scene-wide events under fixed
 * names; RegisterAlbumScripts calls it with the other groups.
 */
#include "album/escape_event.h"
#include "album/logo.h"
#include "album/os_cursor_manager.h"
#include "album/scene_loader_script.h"
#include "album/shapes_table.h"
#include "album/singleton_manager.h"
#include "album/table_shape.h"
#include "album/ui_events.h"
#include "engine/reflect.h"

void RegisterTableScripts() {
    auto& registry = engine::Registry::Get();
    registry.Register<ShapesTable>("ShapesTable");
    registry.Register<TableShape>("TableShape");
    // Must stay equal to the name ReportTap in pointer.cpp searches for, or taps on page dots
    // would throw.
    registry.Register<UIEvents>("UIEvents");
    registry.Register<EscapeEvent>("EscapeEvent");
    registry.Register<Logo>("Logo");
    registry.Register<SceneLoader>("SceneLoader");
    registry.Register<SingletonManager>("SingletonManager");
    registry.Register<OSCursorManager>("OSCursorManager");
}
