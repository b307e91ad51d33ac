/*
 * Calls a UI callback and logs a thrown exception, so none unwinds into the caller.
 */
#include "engine/ui/ui_guard.h"

#include <exception>
#include <string>

#include "engine/log.h"
#include "engine/object.h"

namespace engine {

void RunUiGuarded(const GameObject* object, const char* component, const char* event,
                  const std::function<void()>& fn) {
    // Built before fn runs, because the callback may destroy the object.
    std::string where =
        std::string(component) + " on " + (object ? object->Path() : "-") + " in " + event;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(where + ": " + e.what());
    } catch (...) {
        Log::Error(where + ": unknown error");
    }
}

}  // namespace engine
