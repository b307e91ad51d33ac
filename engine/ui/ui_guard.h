#pragma once
// Runs a callback of a UI component the way the engine runs hooks: an
// exception becomes one error line naming the component, object and event.
#include <functional>

namespace engine {

class GameObject;

void RunUiGuarded(const GameObject* object, const char* component, const char* event,
                  const std::function<void()>& fn);

}  // namespace engine
