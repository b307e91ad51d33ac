/*
 * Keeps the table that maps a curve's property name to the function that writes its value on an
 * object. The built-in entries are added when the table is first asked for; later Add calls extend
 * or replace them.
 */
#include "engine/anim/anim_properties.h"

#include "engine/object.h"

namespace engine {
namespace {

// A setter for one component of a Vec3 reached through the transform.
AnimProperty TransformAxis(Vec3 Transform::*field, float Vec3::*axis) {
    // Two member pointers are applied in turn: the first picks the vector in the transform, the
    // second its component.
    return {[field, axis](GameObject& o, float v) {
                (o.local().*field).*axis = v;
                return true;
            },
            false};
}

}  // namespace

AnimProperties& AnimProperties::Get() {
    static AnimProperties properties;
    return properties;
}

AnimProperties::AnimProperties() {
    const std::pair<const char*, Vec3 Transform::*> fields[] = {
        {"localPosition", &Transform::localPosition},
        {"localScale", &Transform::localScale},
        {"localEulerAngles", &Transform::localEulerAngles}};
    const std::pair<const char*, float Vec3::*> axes[] = {
        {"x", &Vec3::x}, {"y", &Vec3::y}, {"z", &Vec3::z}};
    // Three fields times three axes give nine names, such as "localScale.y".
    for (const auto& [fieldName, field] : fields)
        for (const auto& [axisName, axis] : axes)
            Add(std::string(fieldName) + "." + axisName, TransformAxis(field, axis));
    Add("active", {[](GameObject& o, float v) {
                       o.SetActive(v >= 0.5f);
                       return true;
                   },
                   true});
}

void AnimProperties::Add(const std::string& name, AnimProperty property) {
    properties_[name] = std::move(property);
}

const AnimProperty* AnimProperties::Find(const std::string& name) const {
    // The pointer stays valid across later Add calls, as the map doesn't move its elements;
    // replacing a name changes the property it points to.
    auto it = properties_.find(name);
    return it == properties_.end() ? nullptr : &it->second;
}

}  // namespace engine
