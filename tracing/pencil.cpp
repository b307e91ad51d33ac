/*
 * Connects a pencil's button to the screen events script and shows the selection through an
 * animator bool. The listener is added once on the first frame, and each click then searches the
 * world's scripts by type name.
 */
#include "tracing/pencil.h"

#include "engine/anim/animator.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/world.h"

namespace {
const char* const kScreenEventsType = "UIEvents";
const char* const kClickOperation = "PencilClickEvent";
}  // namespace

void Pencil::Reflect(engine::TypeBuilder<Pencil>& t) {
    t.Field("value", &Pencil::value)
        .Operation("EnableSelection", &Pencil::EnableSelection)
        .Operation("DisableSelection", &Pencil::DisableSelection);
}

void Pencil::OnFirstFrame() {
    auto* button = gameObject().GetComponent<engine::Button>();
    if (!button) return;
    // The listener may outlive the pencil, so it captures a Ref and a click after the pencil is
    // gone does nothing.
    engine::Ref<Pencil> self = this;
    button->AddListener([self] {
        Pencil* pencil = self.TryGet();
        if (!pencil) return;
        // By name: the screen events live with the album's scripts.
        for (engine::Script* script : pencil->world().FindAllScripts<engine::Script>())
            if (script->TypeName() == kScreenEventsType) {
                // Only the first matching script is called, so one click gives one event.
                script->CallOperation(kClickOperation, engine::Value(&pencil->gameObject()));
                return;
            }
    });
}

void Pencil::EnableSelection() {
    if (auto* animator = gameObject().GetComponent<engine::Animator>())
        animator->SetBool("RunScale", true);
}

void Pencil::DisableSelection() {
    if (auto* animator = gameObject().GetComponent<engine::Animator>())
        animator->SetBool("RunScale", false);
}
