/*
 * Looks up registered script types, their fields and their operations by name, and converts
 * loosely typed arguments to the kind an operation takes. It also builds the names of field
 * families and walks a field's references through lists and records. Lookups give pointers into
 * the registry's own data, or null for an unknown name.
 */
#include "engine/reflect.h"

#include <charconv>

namespace engine {

// Fields are searched in registration order, so the first of two equal names wins. The pointer
// refers into the fields vector and holds only while that vector is not changed.
const FieldInfo* TypeInfo::FindField(const std::string& n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(const std::string& n) const {
    auto it = operations.find(n);
    return it == operations.end() ? nullptr : &it->second;
}

// Index 0 stands for no argument and becomes the default of the wanted kind. On false, out is not
// written, so callers must check the result before using it.
bool ConvertArgument(const Value& in, ArgKind want, Value& out) {
    const auto& d = in.data;
    switch (want) {
        case ArgKind::None:
            out = Value{};
            return true;
        case ArgKind::Int:
            if (d.index() == 0)
                out = Value(0);
            else if (auto* i = std::get_if<int>(&d))
                out = Value(*i);
            else if (auto* f = std::get_if<float>(&d))
                out = Value(static_cast<int>(*f));
            else if (auto* b = std::get_if<bool>(&d))
                out = Value(*b ? 1 : 0);
            else if (auto* s = std::get_if<std::string>(&d)) {
                // Bindings that can only carry text (the back key's) pass whole numbers as text.
                int value = 0;
                const char* end = s->data() + s->size();
                const auto [at, ec] = std::from_chars(s->data(), end, value);
                // The whole text must be used up: "12" and "-3" pass, while "12x", " 5", "+5" and
                // numbers too large for int fail.
                if (s->empty() || ec != std::errc() || at != end) return false;
                out = Value(value);
            } else
                return false;
            return true;
        // Unlike Int, this takes neither bool nor text.
        case ArgKind::Float:
            if (d.index() == 0)
                out = Value(0.0f);
            else if (auto* f = std::get_if<float>(&d))
                out = Value(*f);
            else if (auto* i = std::get_if<int>(&d))
                out = Value(static_cast<float>(*i));
            else
                return false;
            return true;
        case ArgKind::String:
            if (d.index() == 0)
                out = Value(std::string());
            else if (auto* s = std::get_if<std::string>(&d))
                out = Value(*s);
            else
                return false;
            return true;
        case ArgKind::Bool:
            if (d.index() == 0)
                out = Value(false);
            else if (auto* b = std::get_if<bool>(&d))
                out = Value(*b);
            else if (auto* i = std::get_if<int>(&d))
                out = Value(*i != 0);
            else
                return false;
            return true;
        case ArgKind::Object:
            if (d.index() == 0) {
                // A default id has slot 0, which is never live, so the operation receives a null
                // object.
                out.data = ObjectId{};
                return true;
            }
            if (auto* id = std::get_if<ObjectId>(&d)) {
                out.data = *id;
                return true;
            }
            return false;
    }
    return false;
}

Registry& Registry::Get() {
    // Created on the first call, so code that runs during static initialisation can already
    // register types.
    static Registry registry;
    return registry;
}

const TypeInfo* Registry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::All() const {
    std::vector<const TypeInfo*> out;
    // Each TypeInfo has its own allocation, so these pointers stay good when owned_ grows.
    for (const auto& t : owned_) out.push_back(t.get());
    return out;
}

std::function<std::string(int)> Numbered(const std::string& prefix, const std::string& suffix,
                                         int first) {
    // Captures copies, so the returned function may outlive the arguments. With prefix "Learn" and
    // first = 1, i = 0 gives "Learn1".
    return [=](int i) { return prefix + std::to_string(i + first) + suffix; };
}

std::function<std::string(int)> Lettered(const std::string& prefix, const std::string& suffix) {
    // Only i from 0 to 25 gives a letter: 0 is 'A', 2 is 'C', 25 is 'Z'.
    return [=](int i) { return prefix + std::string(1, static_cast<char>('A' + i)) + suffix; };
}

}  // namespace engine

namespace engine {

const FieldInfo* FieldInfo::FindRecordField(const std::string& n) const {
    for (const FieldInfo& f : recordFields)
        if (f.name == n) return &f;
    return nullptr;
}

// p is the address of the field itself, not of its owner. Lists and records recurse with the
// address of each element or inner field, so a list of 3 records with 2 refs each calls fn 6
// times.
void ForEachRef(const FieldInfo& f, void* p,
                const std::function<void(RefBase&, const FieldInfo&)>& fn) {
    switch (f.kind) {
        case FieldKind::Ref:
            fn(*static_cast<RefBase*>(p), f);
            break;
        case FieldKind::List:
            // The size is read once before the loop, so fn must not shrink the list it is being
            // called from.
            if (f.element)
                for (size_t i = 0, n = f.listSize(p); i < n; ++i)
                    ForEachRef(*f.element, f.listAt(p, i), fn);
            break;
        case FieldKind::Record:
            // A record's fields are addressed from the record, so p serves as the owner here.
            for (const FieldInfo& rf : f.recordFields) ForEachRef(rf, rf.at(p), fn);
            break;
        default:
            break;
    }
}

}  // namespace engine
