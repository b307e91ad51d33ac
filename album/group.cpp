/*
 * Builds an album page by cloning a template and adjusting the copy; the template itself is not
 * changed.
 */
#include "album/group.h"

#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_layout.h"
#include "engine/world.h"
#include "tracing_base/common_util.h"

using engine::GameObject;

void Group::Reflect(engine::TypeBuilder<Group>& type) {
    type.Field("Index", &Group::Index);
}

std::string NumberedName(const std::string& prefix, int groupIndex) {
    // The index counts from 0 and the name from 1: index 11 gives "Group-12".
    return prefix + CommonUtil::IntToString(groupIndex + 1);
}

GameObject* Group::CreateGroup(const GameObject* groupTemplate, GameObject* groupsParent,
                               int groupIndex, int columnsPerGroup) {
    if (!groupTemplate) throw engine::MissingReference("group template is missing");
    engine::World& world = groupTemplate->world();
    GameObject& group =
        world.Instantiate(*groupTemplate, engine::Vec3{}, engine::Vec3{}, groupsParent);
    group.SetName(NumberedName("Group-", groupIndex));
    // A starting value: AlbumLayout sets the fitted scale once it sees that the number of groups
    // has changed.
    group.SetLocalScale({1, 1, 1});
    engine::SetOffsets(group.rect(), {0, 0}, {0, 0});

    auto* script = group.GetComponent<Group>();
    if (!script) throw engine::MissingReference(group.name() + " has no Group script");
    script->Index = groupIndex;
    auto* grid = group.GetComponent<engine::GridLayoutGroup>();
    if (!grid) throw engine::MissingReference(group.name() + " has no GridLayoutGroup");
    // AlbumLayout later changes only the column count, so it relies on the fixed-column mode
    // chosen here.
    grid->constraint = engine::GridConstraint::FixedColumnCount;
    grid->constraintCount = columnsPerGroup;
    return &group;
}
