/*
 * Polls the back key and turns a press into one run of the event, passing the scene's calls to the
 * engine as bindings.
 */
#include "album/escape_event.h"

#include "engine/scene/binding.h"
#include "engine/world.h"

void EscapeEvent::Call::Reflect(engine::RecordBuilder<Call>& record) {
    record.Field("target", &Call::target)
        .Field("script", &Call::script)
        .Field("operation", &Call::operation)
        .Field("argument", &Call::argument);
}

void EscapeEvent::Reflect(engine::TypeBuilder<EscapeEvent>& type) {
    type.Field("escapeEvent", &EscapeEvent::escapeEvent)
        .Operation("OnEscapeClick", &EscapeEvent::OnEscapeClick);
}

void EscapeEvent::OnFrame() {
    if (world().input().KeyPressed(engine::Key::Back)) OnEscapeClick();
}

void EscapeEvent::OnEscapeClick() {
    // Copies: a listener or call may change the lists or leave the scene.
    const std::vector<std::function<void()>> listeners = listeners_.value;
    for (const auto& listener : listeners) listener();
    // Copied after the listeners have run, so their changes to escapeEvent count for this press,
    // while changes made by a call wait for the next.
    const std::vector<Call> calls = escapeEvent;
    for (const Call& call : calls) {
        engine::Binding binding{call.target, call.script, call.operation, {}};
        // An empty text leaves the binding's argument unset, so an operation cannot be handed an
        // empty string from here.
        if (!call.argument.empty()) binding.argument = call.argument;
        engine::Invoke(binding);
    }
}

void EscapeEvent::AddListener(std::function<void()> listener) {
    listeners_.value.push_back(std::move(listener));
}
