/*
 * Gives scripts their delayed calls, coroutines and named operations by passing each request to
 * the world of the owning object, with the script itself as the key. Names of operations,
 * registered coroutines and fields are resolved through type_, which is null for an unregistered
 * script and is tested before each use. The scheduling and coroutine calls need an owner, because
 * world() goes straight through it.
 */
#include "engine/script.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/log.h"
#include "engine/reflect.h"
#include "engine/world.h"

namespace engine {

void Script::SetEnabled(bool enabled) {
    // Without an owner there is no world to carry out the switch, so only the flag changes and no
    // hook runs from here.
    if (Owner())
        Owner()->world().SetScriptEnabled(*this, enabled);
    else
        enabled_ = enabled;
}

bool Script::isActiveAndEnabled() const {
    return enabled_ && Owner() && Owner()->activeInHierarchy();
}

std::string Script::TypeName() const {
    if (type_) return type_->name;
    int status = 0;
    // The demangled name is allocated with malloc, hence the copy into out and the free below. If
    // demangling fails, the raw type name is returned; freeing null does nothing.
    char* name = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : typeid(*this).name();
    std::free(name);
    return out;
}

std::unique_ptr<Component> Script::CloneComponent() const {
    // Null when the type is unregistered or has no clone function, so a caller must be ready for a
    // script that cannot be copied.
    return type_ && type_->clone ? type_->clone(*this) : nullptr;
}

void Script::RemapRefs(const RefRemap& remap) {
    if (!type_) return;
    // Only registered fields are visited; a reference kept in any other member is not remapped.
    for (const FieldInfo& f : type_->fields)
        ForEachRef(f, f.address(*this), [&](RefBase& ref, const FieldInfo&) { remap.Apply(ref); });
}

World& Script::world() const {
    return Owner()->world();
}

GameObject* Script::FindObject(const std::string& name) const {
    return world().FindByName(name);
}

void Script::Invoke(const std::string& operation, float delay) {
    // A period of 0 marks a call that does not repeat, which is why InvokeRepeating must not pass
    // one on.
    world().ScheduleCall(*this, operation, delay, 0);
}

void Script::InvokeRepeating(const std::string& operation, float firstDelay, float period) {
    // Written as a negation so that NaN is refused too; a plain "period <= 0" would let it
    // through.
    if (!(period > 0)) {
        Log::Error("repeating call '" + operation + "' of " + TypeName() +
                   " refused: the period must be above 0");
        return;
    }
    world().ScheduleCall(*this, operation, firstDelay, period);
}

void Script::CancelInvoke() {
    // A null name stands for all of this script's calls; StopAllCoroutines uses the same
    // convention.
    world().CancelCalls(*this, nullptr);
}
void Script::CancelInvoke(const std::string& operation) {
    world().CancelCalls(*this, &operation);
}
bool Script::IsInvoking(const std::string& operation) const {
    return world().HasCall(*this, operation);
}

void Script::StartCoroutine(Coroutine coroutine, const std::string& name) {
    world().AddCoroutine(*this, std::move(coroutine), name);
}

void Script::StartCoroutine(const std::string& name) {
    // With no type the iterator is just a default-made placeholder; the null test comes first in
    // the next condition, so it is never compared.
    auto it = type_ ? type_->coroutines.find(name) : decltype(type_->coroutines.end()){};
    if (!type_ || it == type_->coroutines.end()) {
        Log::Error(TypeName() + " on " + Owner()->Path() + " has no coroutine '" + name + "'");
        return;
    }
    world().AddCoroutine(*this, it->second(*this), name);
}

void Script::StopCoroutine(const std::string& name) {
    world().StopCoroutines(*this, &name);
}
void Script::StopAllCoroutines() {
    world().StopCoroutines(*this, nullptr);
}
int Script::RunningCoroutines() const {
    return world().CountCoroutines(*this);
}

bool Script::HasOperation(const std::string& operation) const {
    return type_ && type_->FindOperation(operation);
}

bool Script::CallOperation(const std::string& operation, const Value& argument) {
    const OperationInfo* op = type_ ? type_->FindOperation(operation) : nullptr;
    if (!op) {
        Log::Error(TypeName() + " on " + Owner()->Path() + " has no operation '" + operation + "'");
        return false;
    }
    // The operation gets the converted value, not the caller's, so it can rely on the argument
    // kind it was registered with.
    Value converted;
    if (!ConvertArgument(argument, op->arg, converted)) {
        Log::Error(TypeName() + " on " + Owner()->Path() + ": operation '" + operation +
                   "' cannot take the argument " + argument.Describe());
        return false;
    }
    world().RunGuarded(this, operation.c_str(), [&] { op->call(*this, converted); });
    // The outcome of the guarded call is not looked at: true means the operation was found and its
    // argument fitted, not that it finished its work.
    return true;
}

}  // namespace engine
