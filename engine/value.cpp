/*
 * Builds a value from an object's id and turns a value into log text.
 */
#include "engine/value.h"

#include "engine/object.h"

namespace engine {

// A null object is stored as an empty id, so IsNone is false for it.
Value::Value(const GameObject* object) : data(detail::IdOf(object)) {}

std::string Value::Describe() const {
    // Cases follow the order of the alternatives in data; reordering those alone makes std::get
    // throw.
    switch (data.index()) {
        case 0:
            return "(none)";
        case 1:
            return std::to_string(std::get<int>(data));
        case 2:
            return std::to_string(std::get<float>(data));
        case 3:
            return "\"" + std::get<std::string>(data) + "\"";
        case 4:
            return std::get<bool>(data) ? "true" : "false";
        default:
            return "(object)";
    }
}

}  // namespace engine
