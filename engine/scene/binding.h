#pragma once
// Bound operations carried by scene files: a button click, a scroll view's
// drag begin/end, an animation event. Each names a target object of the same
// file, optionally a script type on it, an operation and an optional argument.
//
// JSON: {"object": "Canvas/Panel", "script": "DemoLabel", "operation": "SetText",
//        "argument": 3 | 1.5 | "text" | true | {"object": "Canvas/Other"}}
// "script" and "argument" may be left out. With no script, every script of the
// target that has the operation is called. Scripts are called whether or not
// they are enabled: whoever fires the binding decides when it may fire.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/scene/component_types.h"
#include "engine/value.h"

namespace engine {

struct Binding {
    Ref<GameObject> target;
    std::string script;     // registered script type name; empty: any script
    std::string operation;  // registered operation name
    Value argument;         // none, int, float, string, bool or an object id
};

// Calls the bound operation. One error line when the target is gone or nothing
// on it has the operation; false then.
bool Invoke(const Binding& binding);
// Invokes each in order (a binding that fails does not stop the rest).
void InvokeAll(const std::vector<Binding>& bindings);

// Reads one binding. The target and an object argument are filled once every
// object of the file exists, so `out` must stay at its address until the load
// ends (for a list use ReadBindings, which sizes the vector first). Problems
// are reported through ctx.Warn; false when the binding is unusable.
bool ReadBinding(const nlohmann::json& j, SceneContext& ctx, Binding& out);
// Reads an array of bindings, skipping (with a warning) those that are unusable.
// Leaves out empty and warns when j is not an array.
void ReadBindings(const nlohmann::json& j, SceneContext& ctx, std::vector<Binding>& out);

// Points the target and an object argument into an instantiated copy.
void RemapBinding(Binding& binding, const RefRemap& remap);
void RemapBindings(std::vector<Binding>& bindings, const RefRemap& remap);

// The binding as scene JSON (target by path; "<missing>" when gone), for dumps.
nlohmann::json DumpBinding(const Binding& binding);

}  // namespace engine
