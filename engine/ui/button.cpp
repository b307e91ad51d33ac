#include "engine/ui/button.h"

#include "engine/guard.h"

namespace engine {

void Button::AddListener(std::function<void()> listener) {
    if (listener) listeners_.value.push_back(std::move(listener));
}

void Button::Click() {
    // Copies: a listener may add listeners, change the bindings or destroy the button.
    auto listeners = listeners_.value;
    auto bindings = onClick;
    GameObject* owner = Owner();
    for (const auto& listener : listeners) RunGuarded("Button", owner, "onClick", listener);
    for (const Binding& b : bindings) RunGuarded("Button", owner, "onClick", [&b] { Invoke(b); });
}

Color Button::CurrentTint() const {
    if (!interactable) return disabledColor;
    return pressed_.value ? pressedColor : normalColor;
}

}  // namespace engine
