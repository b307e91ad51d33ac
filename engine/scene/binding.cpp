/*
 * Reads bindings, each an operation to call on an object's scripts with an optional argument, from
 * JSON, runs them and writes them back. Reading has two stages: Parse takes what the JSON alone
 * can tell, and Defer queues callbacks that fill in the object references later. Those callbacks
 * write through references to the Binding, so it must not move or be destroyed until they have
 * run. Invoke looks up the target and its scripts afresh at each call, since either may have gone
 * by then.
 */
#include "engine/scene/binding.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/log.h"
#include "engine/reflect.h"
#include "engine/scene/json_values.h"
#include "engine/script.h"
#include "engine/world.h"

namespace engine {
namespace {

std::string Describe(const Binding& b) {
    return "bound operation '" + (b.script.empty() ? std::string() : b.script + ".") + b.operation +
           "'";
}

// Reads everything but the deferred parts. Warns through ctx when given; sets
// objectArg when the argument names an object (filled later).
bool Parse(const nlohmann::json& j, SceneContext* ctx, Binding& out, bool& objectArg) {
    auto warn = [ctx](const std::string& m) {
        if (ctx) ctx->Warn(m);
    };
    objectArg = false;
    if (!j.is_object()) {
        warn("a binding must be an object {\"object\": path, \"operation\": name}");
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        (void)value;
        if (key != "object" && key != "script" && key != "operation" && key != "argument")
            warn("binding: unknown key '" + key + "' skipped");
    }
    auto op = j.find("operation");
    if (op == j.end() || !op->is_string() || op->get_ref<const std::string&>().empty()) {
        warn("binding: \"operation\" must be a non-empty string");
        return false;
    }
    out.operation = op->get<std::string>();
    out.script.clear();
    if (auto s = j.find("script"); s != j.end()) {
        if (!s->is_string()) {
            warn("binding: \"script\" must be a string");
            return false;
        }
        // An empty string has the same effect as no script at all.
        out.script = s->get<std::string>();
    }
    auto target = j.find("object");
    if (target == j.end() || !target->is_string()) {
        warn("binding: \"object\" must be a path string");
        return false;
    }
    out.argument = Value{};
    if (auto a = j.find("argument"); a != j.end()) {
        // A missing or null argument leaves the empty Value. Whole numbers and fractions stay
        // apart: 1 is stored as an int, 1.0 as a float.
        if (a->is_null()) {
        } else if (a->is_boolean()) {
            out.argument = Value(a->get<bool>());
        } else if (a->is_number_integer() || a->is_number_unsigned()) {
            int i = 0;
            if (!ReadInt(*a, i)) {
                warn("binding: the argument " + a->dump() + " is out of int range");
                return false;
            }
            out.argument = Value(i);
        } else if (a->is_number_float()) {
            float f = 0;
            if (!ReadFloat(*a, f)) {
                warn("binding: the argument " + a->dump() + " is not a finite number");
                return false;
            }
            out.argument = Value(f);
        } else if (a->is_string()) {
            out.argument = Value(a->get<std::string>());
        } else if (a->is_object() && a->size() == 1 && a->contains("object") &&
                   (*a)["object"].is_string()) {
            // An empty id holds the place until the path is resolved, so the conversion check
            // below already sees an object argument.
            out.argument.data = ObjectId{};
            objectArg = true;
        } else {
            warn("binding: the argument must be a number, string, bool or {\"object\": path}");
            return false;
        }
    }
    // Without a script name there is no type to check against, so the test waits until Defer's
    // callback knows the target.
    if (!out.script.empty()) {
        const TypeInfo* type = Registry::Get().Find(out.script);
        if (!type) {
            warn("binding: unknown script type '" + out.script + "'");
            return false;
        }
        const OperationInfo* info = type->FindOperation(out.operation);
        if (!info) {
            warn("binding: script " + out.script + " has no operation '" + out.operation + "'");
            return false;
        }
        // Only whether the conversion works matters here: converted is dropped, and the argument
        // keeps the type it was written in.
        Value converted;
        if (!ConvertArgument(out.argument, info->arg, converted)) {
            warn("binding: operation " + out.script + "." + out.operation +
                 " cannot take the argument " + out.argument.Describe());
            return false;
        }
    }
    return true;
}

void Defer(const nlohmann::json& j, SceneContext& ctx, Binding& out, bool objectArg) {
    ctx.DeferObjectRef(j, [&out, &ctx](GameObject* go) {
        out.target = go;
        // With a script named, Parse has already checked that its type has the operation; whether
        // the target carries that script comes out in Invoke. A null target ends here without a
        // warning from this callback.
        if (!go || !out.script.empty()) return;
        // Without a script type the operation can only be checked on the target.
        for (const auto& c : go->components())
            if (auto* s = dynamic_cast<Script*>(c.get()))
                if (s->HasOperation(out.operation)) return;
        ctx.Warn("binding: no script on " + go->Path() + " has the operation '" + out.operation +
                 "'");
    });
    if (objectArg)
        ctx.DeferObjectRef(j["argument"], [&out](GameObject* go) {
            out.argument.data = go ? go->Id() : ObjectId{};
        });
}

}  // namespace

// Calls the operation on each script of the target that has it, limited to one script type if the
// binding names one. True means at least one receiver was found, not that each was still there
// when its turn came. b is read again for each receiver, so it has to outlive the calls; InvokeAll
// ensures that with its copy.
bool Invoke(const Binding& b) {
    GameObject* go = b.target.TryGet();
    if (!go) {
        Log::Error(Describe(b) + ": the target object is gone");
        return false;
    }
    // Collect first: an operation may add or remove components.
    std::vector<ObjectId> receivers;
    bool typeFound = false;
    for (const auto& c : go->components())
        if (auto* s = dynamic_cast<Script*>(c.get())) {
            if (!b.script.empty() && s->TypeName() != b.script) continue;
            typeFound = true;
            if (s->HasOperation(b.operation)) receivers.push_back(s->Id());
        }
    if (receivers.empty()) {
        Log::Error(Describe(b) + " on " + go->Path() + ": " +
                   (typeFound || b.script.empty() ? "no script has the operation"
                                                  : "there is no " + b.script + " script"));
        return false;
    }
    // Taken before the loop, since an operation may destroy go. Each id is resolved right before
    // its call, so a script removed by an earlier call gives null and is skipped.
    World& world = go->world();
    for (ObjectId id : receivers)
        if (auto* s = dynamic_cast<Script*>(world.Resolve(id)))
            s->CallOperation(b.operation, b.argument);
    return true;
}

void InvokeAll(const std::vector<Binding>& bindings) {
    // Copy: an operation may change the list (e.g. destroy the button).
    std::vector<Binding> copy = bindings;
    // A binding that fails is logged by Invoke and does not stop the ones after it.
    for (const Binding& b : copy) Invoke(b);
}

// On false nothing has been deferred, but out may be partly filled.
bool ReadBinding(const nlohmann::json& j, SceneContext& ctx, Binding& out) {
    bool objectArg = false;
    if (!Parse(j, &ctx, out, objectArg)) return false;
    Defer(j, ctx, out, objectArg);
    return true;
}

void ReadBindings(const nlohmann::json& j, SceneContext& ctx, std::vector<Binding>& out) {
    out.clear();
    if (!j.is_array()) {
        ctx.Warn("bindings must be an array");
        return;
    }
    // Usable ones first, so the vector is sized once and the deferred fills
    // keep pointing at live elements.
    std::vector<bool> usable(j.size());
    size_t count = 0;
    // With three entries and a bad second one, usable becomes {1, 0, 1} and count 2; the second
    // loop then puts j[0] in out[0] and j[2] in out[1]. Nothing is deferred in this pass, because
    // scratch is gone after each turn.
    for (size_t i = 0; i < j.size(); ++i) {
        Binding scratch;
        bool objectArg = false;
        usable[i] = Parse(j[i], &ctx, scratch, objectArg);
        if (usable[i]) ++count;
    }
    out.resize(count);
    size_t k = 0;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!usable[i]) continue;
        bool objectArg = false;
        // The null ctx keeps the warnings of the first pass from being given twice.
        Parse(j[i], nullptr, out[k], objectArg);
        Defer(j[i], ctx, out[k], objectArg);
        ++k;
    }
}

void RemapBinding(Binding& binding, const RefRemap& remap) {
    remap.Apply(binding.target);
    // The argument may hold an object id as well; other argument types are left alone.
    if (auto* id = std::get_if<ObjectId>(&binding.argument.data)) *id = remap.Map(*id);
}

void RemapBindings(std::vector<Binding>& bindings, const RefRemap& remap) {
    for (Binding& b : bindings) RemapBinding(b, remap);
}

// Writes the keys Parse reads, with ids turned back into paths. An id that does not lead to a
// GameObject becomes "<missing>".
nlohmann::json DumpBinding(const Binding& b) {
    auto pathOf = [](ObjectId id) -> nlohmann::json {
        auto* go = dynamic_cast<GameObject*>(detail::ResolveObject(id));
        return go ? go->Path() : "<missing>";
    };
    nlohmann::json j;
    j["object"] = pathOf(b.target.Id());
    if (!b.script.empty()) j["script"] = b.script;
    j["operation"] = b.operation;
    // An empty argument matches none of these and writes no key. A float such as 2.0 is printed
    // with its ".0", so it is read back as a float and not as an int.
    const auto& d = b.argument.data;
    if (auto* i = std::get_if<int>(&d))
        j["argument"] = *i;
    else if (auto* f = std::get_if<float>(&d))
        j["argument"] = *f;
    else if (auto* s = std::get_if<std::string>(&d))
        j["argument"] = *s;
    else if (auto* bo = std::get_if<bool>(&d))
        j["argument"] = *bo;
    else if (auto* id = std::get_if<ObjectId>(&d))
        j["argument"] = {{"object", pathOf(*id)}};
    return j;
}

}  // namespace engine
