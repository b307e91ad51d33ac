#pragma once
// A page of album tiles. The slider finds groups by their tag and orders them
// by name, so names carry a two-digit number (Group-01 .. Group-99).
#include <string>

#include "engine/object.h"
#include "engine/reflect.h"

class Group : public engine::Script {
  public:
    static constexpr const char* kTag = "Group";

    int Index = 0;  // zero-based group number

    static void Reflect(engine::TypeBuilder<Group>& type);

    // A copy of groupTemplate under groupsParent, named "Group-" + two-digit
    // (groupIndex + 1), unit scale, zero offsets, its Group.Index set and its
    // grid constrained to columnsPerGroup columns. Throws MissingReference when
    // the template is null or lacks its Group or grid layout, which stops the
    // caller's build there.
    static engine::GameObject* CreateGroup(const engine::GameObject* groupTemplate,
                                           engine::GameObject* groupsParent, int groupIndex,
                                           int columnsPerGroup);
};

// "Group-01" style names shared by groups and pointers: prefix and the
// one-based number with at least two digits.
std::string NumberedName(const std::string& prefix, int groupIndex);
