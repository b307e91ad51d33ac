#include "album/escape_event.h"

#include "engine/world.h"

void EscapeEvent::Reflect(engine::TypeBuilder<EscapeEvent>& type) {
    type.Operation("OnEscapeClick", &EscapeEvent::OnEscapeClick);
}

void EscapeEvent::OnFrame() {
    if (world().input().KeyPressed(engine::Key::Back)) OnEscapeClick();
}

void EscapeEvent::OnEscapeClick() {
    // A copy: a listener may add listeners or leave the scene.
    const std::vector<std::function<void()>> listeners = listeners_.value;
    for (const auto& listener : listeners) listener();
    engine::InvokeAll(escapeEvent);
}

void EscapeEvent::AddListener(std::function<void()> listener) {
    listeners_.value.push_back(std::move(listener));
}

void EscapeEvent::RemapRefs(const engine::RefRemap& remap) {
    engine::Script::RemapRefs(remap);
    engine::RemapBindings(escapeEvent, remap);
}
