/*
 * Exposes the cursor status by name, as ENABLED (0) or DISABLED (1).
 */
#include "album/os_cursor_manager.h"

void OSCursorManager::Reflect(engine::TypeBuilder<OSCursorManager>& type) {
    type.Field("status", &OSCursorManager::status, {{"ENABLED", 0}, {"DISABLED", 1}});
}
