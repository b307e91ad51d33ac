/*
 * Builds the album's page dots and passes their taps on. CreatePointer copies the template, ties
 * the copy to its Group and gives its button a listener; a tap then runs ReportTap, which searches
 * the current world for the screen events script and calls its operation by name with the tapped
 * dot.
 */
#include "album/pointer.h"

#include "engine/ui/button.h"
#include "engine/ui/rect_layout.h"
#include "engine/world.h"

using engine::GameObject;

namespace {

// The screen events script is looked up by its registered name, so the album
// table does not depend on the screen-events code being linked in.
constexpr const char* kScreenEvents = "UIEvents";
constexpr const char* kPointerTap = "PointerButtonEvent";

// Walks all scripts and stops at the first whose type name matches, so a second UIEvents script
// hears nothing. Without a current world the tap is dropped; with a world but no such script it
// throws.
void ReportTap(const engine::Ref<GameObject>& pointer) {
    engine::World* world = engine::World::Current();
    if (!world) return;
    for (engine::Script* s : world->FindAllScripts<engine::Script>()) {
        if (s->TypeName() != kScreenEvents) continue;
        s->CallOperation(kPointerTap, engine::Value(pointer.TryGet()));
        return;
    }
    throw engine::MissingReference(std::string("no ") + kScreenEvents + " in the scene");
}

}  // namespace

void Pointer::Reflect(engine::TypeBuilder<Pointer>& type) {
    type.Field("group", &Pointer::group);
}

GameObject* Pointer::CreatePointer(int groupIndex, GameObject* group,
                                   const GameObject* pointerTemplate, GameObject* pointersParent) {
    if (!group || !pointerTemplate || !pointersParent) return nullptr;
    GameObject& pointer = pointerTemplate->world().Instantiate(*pointerTemplate, engine::Vec3{},
                                                               engine::Vec3{}, pointersParent);
    pointer.SetName(NumberedName("Pointer-", groupIndex));
    pointer.SetLocalScale({1, 1, 1});
    engine::SetOffsets(pointer.rect(), {0, 0}, {0, 0});

    auto* script = pointer.GetComponent<Pointer>();
    if (!script) throw engine::MissingReference(pointer.name() + " has no Pointer script");
    // The link is to the Group script, not to the scene object passed in.
    script->group = group->GetComponent<Group>();
    auto* button = pointer.GetComponent<engine::Button>();
    if (!button) throw engine::MissingReference(pointer.name() + " has no Button");
    // The listener outlives this call, so it captures a Ref to the copy, not the local reference.
    button->AddListener([self = engine::Ref<GameObject>(&pointer)] { ReportTap(self); });
    return &pointer;
}
