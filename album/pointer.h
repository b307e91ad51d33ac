#pragma once
// A page dot of the album: tapping it selects its group. The slider finds
// pointers by their tag and orders them by name (Pointer-01 .. Pointer-99).
#include "album/group.h"
#include "engine/object.h"
#include "engine/reflect.h"

class Pointer : public engine::Script {
  public:
    static constexpr const char* kTag = "Pointer";

    engine::Ref<Group> group;  // the group this pointer selects

    static void Reflect(engine::TypeBuilder<Pointer>& type);

    // A copy of pointerTemplate under pointersParent, named "Pointer-" +
    // two-digit (groupIndex + 1), unit scale, zero offsets, selecting the Group
    // of group. A tap calls PointerButtonEvent on the first UIEvents script of
    // the scene with the pointer's scene object as argument. Nothing (null)
    // when group, template or parent is missing; throws MissingReference when
    // the copy lacks its Pointer or Button.
    static engine::GameObject* CreatePointer(int groupIndex, engine::GameObject* group,
                                             const engine::GameObject* pointerTemplate,
                                             engine::GameObject* pointersParent);
};
