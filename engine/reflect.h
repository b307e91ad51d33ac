#pragma once
// Registration of script types by name: the fields a scene may set, the
// operations buttons, animation events, messages and delayed calls may call,
// and the coroutines that may be started by name. Each script class lists
// itself in one static Reflect(TypeBuilder<T>&); each subsystem's register.cpp
// calls Registry::Register<T>() for its scripts.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/asset.h"
#include "engine/coroutine.h"
#include "engine/math.h"
#include "engine/prefab.h"
#include "engine/script.h"
#include "engine/value.h"

namespace engine {

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Char16,
    Color,
    Vec2,
    Vec3,
    Enum,
    Ref,
    Asset,
    List,    // std::vector of any kind above (or of records)
    Record,  // a struct with static void Reflect(RecordBuilder<R>&)
};

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    // Address of the field inside its owner: a script of the registered type
    // (passed as Script*), or a record for the fields of a record.
    std::function<void*(void* owner)> at;
    void* address(Script& s) const { return at(&s); }
    // Enums: names and their numbers.
    std::vector<std::pair<std::string, int>> enumNames;
    std::function<void(void*, int)> setEnum;
    std::function<int(const void*)> getEnum;
    // Refs: the target type's name, whether it targets a GameObject, and how to
    // fill it from a scene object (picking the component of the right type).
    std::string refType;
    bool refToObject = false;
    std::function<bool(RefBase&, GameObject*)> assignRef;
    // Prefab fields: names the template file to build when it is first used.
    std::function<void(RefBase&, const std::string& path, Prefab::Loader load)> deferTemplate;
    // Assets: the asset type and how to assign one (false when the type differs).
    std::string assetType;
    std::function<bool(void*, std::shared_ptr<Asset>)> assignAsset;
    // Lists: what one element is (its `at` unused), and access to the vector.
    std::shared_ptr<FieldInfo> element;
    std::function<size_t(const void*)> listSize;
    std::function<void(void*, size_t)> listResize;
    std::function<void*(void*, size_t)> listAt;
    // Records: the record's own fields, addressed from the record.
    std::vector<FieldInfo> recordFields;
    const FieldInfo* FindRecordField(const std::string& n) const;
};

// Calls fn on every reference the field holds at p (inside lists and records too).
void ForEachRef(const FieldInfo& f, void* p,
                const std::function<void(RefBase&, const FieldInfo&)>& fn);

using Operation = std::function<void(Script&, const Value&)>;
enum class ArgKind { None, Int, Float, String, Bool, Object };

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    Operation call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Script>()> create;
    std::function<std::unique_ptr<Script>(const Script&)> clone;
    std::vector<FieldInfo> fields;
    std::map<std::string, OperationInfo> operations;
    std::map<std::string, std::function<Coroutine(Script&)>> coroutines;

    const FieldInfo* FindField(const std::string& n) const;
    const OperationInfo* FindOperation(const std::string& n) const;
};

// Converts an argument to what the operation takes (int <-> float, none ->
// default, a text holding a whole number -> int); false when it cannot.
bool ConvertArgument(const Value& in, ArgKind want, Value& out);

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsSharedAsset : std::false_type {};
template <class T>
struct IsSharedAsset<std::shared_ptr<T>> : std::bool_constant<std::is_base_of_v<Asset, T>> {
    using Target = T;
};
template <class T>
constexpr const char* AssetTypeName() {
    return T::kAssetType;
}
template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {
    using Element = E;
};
}  // namespace detail

template <class R>
class RecordBuilder;

namespace detail {
template <class R, class = void>
struct IsRecord : std::false_type {};
template <class R>
struct IsRecord<R, std::void_t<decltype(R::Reflect(std::declval<RecordBuilder<R>&>()))>>
    : std::true_type {};

template <class F>
FieldInfo DescribeField(const std::string& name,
                        std::vector<std::pair<std::string, int>> enumNames);
}  // namespace detail

// Registers the fields of a record type (an entry of a list field, e.g. one
// catalogue entry) in its static Reflect(RecordBuilder<R>&).
template <class R>
class RecordBuilder {
  public:
    explicit RecordBuilder(std::vector<FieldInfo>& fields) : fields_(fields) {}
    template <class F>
    RecordBuilder& Field(const std::string& name, F R::*member,
                         std::vector<std::pair<std::string, int>> enumNames = {}) {
        FieldInfo f = detail::DescribeField<F>(name, std::move(enumNames));
        f.at = [member](void* p) -> void* { return &(static_cast<R*>(p)->*member); };
        fields_.push_back(std::move(f));
        return *this;
    }

  private:
    std::vector<FieldInfo>& fields_;
};

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A scene-settable field. Enums need their names (Field(name, &T::e, {{"A", 0}, ...})).
    template <class F>
    TypeBuilder& Field(const std::string& name, F T::*member,
                       std::vector<std::pair<std::string, int>> enumNames = {}) {
        FieldInfo f = detail::DescribeField<F>(name, std::move(enumNames));
        f.at = [member](void* s) -> void* {
            return &(static_cast<T&>(*static_cast<Script*>(s)).*member);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A family of like fields kept in one array, registered element by element
    // under nameOf(i) for i = 0..N-1, e.g. "Learn" + (i + 1) or "Learn" + ('A' + i).
    template <class F, size_t N>
    TypeBuilder& Family(std::array<F, N> T::*member, const std::function<std::string(int)>& nameOf,
                        std::vector<std::pair<std::string, int>> enumNames = {}) {
        for (size_t i = 0; i < N; ++i) Element(member, i, nameOf(static_cast<int>(i)), enumNames);
        return *this;
    }

    // One element of an array family under its own name. Families declared per
    // item (AL1, BL1, AL2, BL2, ...) register their arrays element by element
    // in one loop over the items, so the scene's field order stays interleaved.
    template <class F, size_t N>
    TypeBuilder& Element(std::array<F, N> T::*member, size_t index, const std::string& name,
                         std::vector<std::pair<std::string, int>> enumNames = {}) {
        if (index >= N)
            throw std::out_of_range("field '" + name + "' is past the end of its family");
        FieldInfo f = detail::DescribeField<F>(name, std::move(enumNames));
        f.at = [member, index](void* s) -> void* {
            return &(static_cast<T&>(*static_cast<Script*>(s)).*member)[index];
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& Operation(const std::string& name, void (T::*fn)()) {
        info_.operations[name] = {name, ArgKind::None,
                                  [fn](Script& s, const Value&) { (static_cast<T&>(s).*fn)(); }};
        return *this;
    }
    TypeBuilder& Operation(const std::string& name, void (T::*fn)(int)) {
        return Op(name, ArgKind::Int, [fn](Script& s, const Value& v) {
            (static_cast<T&>(s).*fn)(std::get<int>(v.data));
        });
    }
    TypeBuilder& Operation(const std::string& name, void (T::*fn)(float)) {
        return Op(name, ArgKind::Float, [fn](Script& s, const Value& v) {
            (static_cast<T&>(s).*fn)(std::get<float>(v.data));
        });
    }
    TypeBuilder& Operation(const std::string& name, void (T::*fn)(bool)) {
        return Op(name, ArgKind::Bool, [fn](Script& s, const Value& v) {
            (static_cast<T&>(s).*fn)(std::get<bool>(v.data));
        });
    }
    TypeBuilder& Operation(const std::string& name, void (T::*fn)(const std::string&)) {
        return Op(name, ArgKind::String, [fn](Script& s, const Value& v) {
            (static_cast<T&>(s).*fn)(std::get<std::string>(v.data));
        });
    }
    TypeBuilder& Operation(const std::string& name, void (T::*fn)(std::string)) {
        return Op(name, ArgKind::String, [fn](Script& s, const Value& v) {
            (static_cast<T&>(s).*fn)(std::get<std::string>(v.data));
        });
    }
    // An operation taking a scene object (may be null when the argument is empty).
    TypeBuilder& Operation(const std::string& name, void (T::*fn)(GameObject*)) {
        return Op(name, ArgKind::Object, [fn](Script& s, const Value& v) {
            (static_cast<T&>(s).*fn)(ResolveObjectArg(v));
        });
    }

    TypeBuilder& CoroutineNamed(const std::string& name, Coroutine (T::*fn)()) {
        info_.coroutines[name] = [fn](Script& s) { return (static_cast<T&>(s).*fn)(); };
        return *this;
    }

  private:
    static GameObject* ResolveObjectArg(const Value& v);

    TypeBuilder& Op(const std::string& name, ArgKind kind, engine::Operation call) {
        info_.operations[name] = {name, kind, std::move(call)};
        return *this;
    }

    TypeInfo& info_;
};

namespace detail {
template <class F>
FieldInfo DescribeField(const std::string& name,
                        std::vector<std::pair<std::string, int>> enumNames) {
    FieldInfo f;
    f.name = name;
    if constexpr (std::is_same_v<F, bool>) {
        f.kind = FieldKind::Bool;
    } else if constexpr (std::is_same_v<F, int>) {
        f.kind = FieldKind::Int;
    } else if constexpr (std::is_same_v<F, float>) {
        f.kind = FieldKind::Float;
    } else if constexpr (std::is_same_v<F, std::string>) {
        f.kind = FieldKind::String;
    } else if constexpr (std::is_same_v<F, char16_t>) {
        f.kind = FieldKind::Char16;
    } else if constexpr (std::is_same_v<F, engine::Color>) {
        f.kind = FieldKind::Color;
    } else if constexpr (std::is_same_v<F, engine::Vec2>) {
        f.kind = FieldKind::Vec2;
    } else if constexpr (std::is_same_v<F, engine::Vec3>) {
        f.kind = FieldKind::Vec3;
    } else if constexpr (std::is_enum_v<F>) {
        f.kind = FieldKind::Enum;
        f.enumNames = std::move(enumNames);
        f.setEnum = [](void* p, int v) { *static_cast<F*>(p) = static_cast<F>(v); };
        f.getEnum = [](const void* p) { return static_cast<int>(*static_cast<const F*>(p)); };
    } else if constexpr (std::is_same_v<F, Prefab>) {
        f.kind = FieldKind::Ref;
        f.refToObject = true;
        f.refType = "GameObject";
        f.assignRef = [](RefBase& r, GameObject* go) {
            static_cast<Prefab&>(r) = go;
            return true;
        };
        f.deferTemplate = [](RefBase& r, const std::string& path, Prefab::Loader load) {
            static_cast<Prefab&>(r).Defer(path, std::move(load));
        };
    } else if constexpr (detail::IsRef<F>::value) {
        using Target = typename detail::IsRef<F>::Target;
        f.kind = FieldKind::Ref;
        f.refToObject = std::is_same_v<Target, GameObject>;
        f.refType = f.refToObject ? "GameObject" : typeid(Target).name();
        f.assignRef = [](RefBase& r, GameObject* go) {
            auto& ref = static_cast<Ref<Target>&>(r);
            if (!go) {
                ref = nullptr;
                return true;
            }
            if constexpr (std::is_same_v<Target, GameObject>) {
                ref = go;
                return true;
            } else {
                Target* t = go->template GetComponent<Target>();
                ref = t;
                return t != nullptr;
            }
        };
    } else if constexpr (detail::IsSharedAsset<F>::value) {
        using Target = typename detail::IsSharedAsset<F>::Target;
        f.kind = FieldKind::Asset;
        f.assetType = detail::AssetTypeName<Target>();
        f.assignAsset = [](void* p, std::shared_ptr<Asset> a) {
            auto typed = std::dynamic_pointer_cast<Target>(a);
            if (a && !typed) return false;
            *static_cast<std::shared_ptr<Target>*>(p) = typed;
            return true;
        };
    } else if constexpr (detail::IsVector<F>::value) {
        using E = typename detail::IsVector<F>::Element;
        f.kind = FieldKind::List;
        f.element = std::make_shared<FieldInfo>(DescribeField<E>(name, std::move(enumNames)));
        f.listSize = [](const void* p) { return static_cast<const F*>(p)->size(); };
        f.listResize = [](void* p, size_t n) { static_cast<F*>(p)->resize(n); };
        f.listAt = [](void* p, size_t i) -> void* { return &(*static_cast<F*>(p))[i]; };
    } else if constexpr (detail::IsRecord<F>::value) {
        f.kind = FieldKind::Record;
        RecordBuilder<F> builder(f.recordFields);
        F::Reflect(builder);
    } else {
        static_assert(sizeof(F) == 0, "field type cannot be set from a scene");
    }
    return f;
}

}  // namespace detail

class Registry {
  public:
    static Registry& Get();

    // Registers T under its name; T must have static void Reflect(TypeBuilder<T>&)
    // and be default-constructible and copyable.
    template <class T>
    void Register(const std::string& name) {
        if (byType_.count(typeid(T))) return;
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->type = typeid(T);
        info->create = [] { return std::make_unique<T>(); };
        info->clone = [](const Script& s) { return std::make_unique<T>(static_cast<const T&>(s)); };
        TypeBuilder<T> builder(*info);
        T::Reflect(builder);
        byType_[typeid(T)] = info.get();
        byName_[name] = info.get();
        owned_.push_back(std::move(info));
    }

    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    // Every registered type, in registration order.
    std::vector<const TypeInfo*> All() const;

  private:
    std::vector<std::unique_ptr<TypeInfo>> owned_;
    std::map<std::string, TypeInfo*> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
};

template <class T>
GameObject* TypeBuilder<T>::ResolveObjectArg(const Value& v) {
    if (const ObjectId* id = std::get_if<ObjectId>(&v.data))
        return dynamic_cast<GameObject*>(detail::ResolveObject(*id));
    return nullptr;
}

// Names for families: Numbered("Learn") gives Learn1..; Lettered("Learn", "Small")
// gives LearnASmall..; Lettered("Letter_Sound", "_txt") gives Letter_SoundA_txt..
std::function<std::string(int)> Numbered(const std::string& prefix, const std::string& suffix = "",
                                         int first = 1);
std::function<std::string(int)> Lettered(const std::string& prefix, const std::string& suffix = "");

}  // namespace engine
