#pragma once
// The one argument a bound operation, a delayed call or a named message may carry.
#include <string>
#include <variant>

#include "engine/ref.h"

namespace engine {

class GameObject;

struct Value {
    std::variant<std::monostate, int, float, std::string, bool, ObjectId> data;

    Value() = default;
    Value(int v) : data(v) {}
    Value(float v) : data(v) {}
    Value(double v) : data(static_cast<float>(v)) {}
    Value(const char* v) : data(std::string(v)) {}
    Value(std::string v) : data(std::move(v)) {}
    Value(bool v) : data(v) {}
    Value(const GameObject* object);

    bool IsNone() const { return data.index() == 0; }
    // Readable form for logs.
    std::string Describe() const;
};

}  // namespace engine
