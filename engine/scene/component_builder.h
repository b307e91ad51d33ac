#pragma once
// Describing an engine component for scene files: each key is listed once
// with what it holds (and the range a number must lie in). Plain members are
// described as script fields are (FieldInfo) and read by the same reader
// (field_reader.h), and one walker goes over the keys, so every component
// type and every script reports unknown keys, wrong values and out-of-range
// numbers in one wording.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/asset.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/reflect.h"
#include "engine/scene/component_types.h"
#include "engine/scene/field_reader.h"
#include "engine/value_range.h"

namespace engine {

// One key of a component: what it takes (for the warning) and how it is set.
// read returns false when the value does not fit; the walker then warns.
struct ComponentKey {
    std::string name;
    std::string expected;
    std::function<bool(Component&, const nlohmann::json&, SceneContext&)> read;
};

// Walks the keys of one component's JSON ("type" skipped) with the one
// wording: unknown keys and refused values are warned and skipped. False
// when the body is not an object at all.
bool ReadDescribedKeys(const nlohmann::json& j, Component& c, SceneContext& ctx,
                       const std::vector<ComponentKey>& keys);

// Value readers shared by every described key and script field; false leaves
// out alone. Booleans are also written 1 and 0; integers also as whole
// numbers with a point (3.0).
namespace keys {
bool Read(const nlohmann::json& j, bool& out);
bool Read(const nlohmann::json& j, int& out);
bool Read(const nlohmann::json& j, float& out);
bool Read(const nlohmann::json& j, std::string& out);
bool Read(const nlohmann::json& j, char16_t& out);  // one character, or its number
bool Read(const nlohmann::json& j, Color& out);
bool Read(const nlohmann::json& j, Vec2& out);
bool Read(const nlohmann::json& j, Vec3& out);
std::string Expected(const bool*);
std::string Expected(const int*);
std::string Expected(const float*);
std::string Expected(const std::string*);
std::string Expected(const char16_t*);
std::string Expected(const Color*);
std::string Expected(const Vec2*);
std::string Expected(const Vec3*);

// A number in range; a clamped value is warned about under key.
bool ReadInRange(const nlohmann::json& j, const ValueRange& range, const std::string& key,
                 SceneContext& ctx, double& out, bool wholeNumber);
std::string ExpectedInRange(const ValueRange& range, bool wholeNumber);

// The position of the value's name in names (or that position as a number).
bool ReadEnum(const nlohmann::json& j, const std::vector<std::string>& names, int& out);
std::string ExpectedEnum(const std::vector<std::string>& names);
// The number of the value's name (or one of the numbers); with no names, any integer.
bool ReadEnum(const nlohmann::json& j, const std::vector<std::pair<std::string, int>>& names,
              int& out);
std::string ExpectedEnum(const std::vector<std::pair<std::string, int>>& names);

// An asset: {"<type>": path}, null (isNull set), or, when pathAlone, the bare path.
bool ReadAssetPath(const nlohmann::json& j, const std::string& type, bool pathAlone,
                   std::string& path, bool& isNull);
std::string ExpectedAsset(const std::string& type, bool pathAlone);
// Loads the asset (a missing file is warned by ctx) and hands it to assign,
// which returns false when it is of another kind; that is warned here.
void LoadTyped(SceneContext& ctx, const std::string& key, const std::string& type,
               const std::string& path, const std::function<bool(std::shared_ptr<Asset>)>& assign);

// An object of the same file ({"object": path}, the path, or null), set once all exist.
bool ReadObjectRef(const nlohmann::json& j, SceneContext& ctx,
                   std::function<void(GameObject*)> assign);
extern const char* const kObjectRefExpected;
}  // namespace keys

template <class C>
class ComponentBuilder {
  public:
    explicit ComponentBuilder(std::string name) { type_.name = std::move(name); }

    // How a new component is made (a plain C by default).
    ComponentBuilder& Create(std::function<std::unique_ptr<C>()> make) {
        create_ = std::move(make);
        return *this;
    }

    // A plain value member (bool, int, float, string, colour, [x, y], ...),
    // read as a script field of its type is.
    template <class V>
    ComponentBuilder& Field(const std::string& name, V C::*member) {
        return Described<V>(
            name, ValueRange{},
            [member](C& c, const FieldInfo& f, const nlohmann::json& v, SceneContext& ctx) {
                return ReadField(f, &(c.*member), v, ctx);
            });
    }

    // A number member that must lie in range.
    template <class V>
    ComponentBuilder& Field(const std::string& name, V C::*member,
                            ValueRange range) requires(std::is_same_v<V, int> ||
                                                       std::is_same_v<V, float>) {
        return Described<V>(
            name, range,
            [member](C& c, const FieldInfo& f, const nlohmann::json& v, SceneContext& ctx) {
                return ReadField(f, &(c.*member), v, ctx);
            });
    }

    // A value set through the component's own setter.
    template <class V>
    ComponentBuilder& Setter(const std::string& name, void (C::*set)(V)) {
        return Setter(name, set, ValueRange{});
    }
    template <class V>
    ComponentBuilder& Setter(const std::string& name, void (C::*set)(V), ValueRange range) {
        return Described<std::decay_t<V>>(
            name, range,
            [set](C& c, const FieldInfo& f, const nlohmann::json& v, SceneContext& ctx) {
                std::decay_t<V> value{};
                if (!ReadField(f, &value, v, ctx)) return false;
                (c.*set)(value);
                return true;
            });
    }

    // A number converted before it is stored (e.g. rounded to a whole size).
    template <class N>
    ComponentBuilder& Number(const std::string& name, ValueRange range, bool wholeNumber,
                             std::function<void(C&, N)> set) {
        return Key(
            name, keys::ExpectedInRange(range, wholeNumber),
            [name, range, wholeNumber, set](C& c, const nlohmann::json& v, SceneContext& ctx) {
                double d = 0;
                if (!keys::ReadInRange(v, range, name, ctx, d, wholeNumber)) return false;
                set(c, static_cast<N>(d));
                return true;
            });
    }

    // A named value: one of names, or its position in names.
    template <class E>
    ComponentBuilder& Enum(const std::string& name, E C::*member,
                           const std::vector<std::string>& names) {
        std::vector<std::pair<std::string, int>> numbered;
        for (size_t i = 0; i < names.size(); ++i)
            numbered.emplace_back(names[i], static_cast<int>(i));
        FieldInfo f = detail::DescribeField<E>(name, std::move(numbered));
        const std::string expected = ExpectedOf(f);
        return Key(name, expected,
                   [member, f = std::move(f)](C& c, const nlohmann::json& v, SceneContext& ctx) {
                       return ReadField(f, &(c.*member), v, ctx);
                   });
    }

    // An asset member; pathAlone also takes the bare path string.
    template <class A>
    ComponentBuilder& Asset(const std::string& name, std::shared_ptr<A> C::*member,
                            bool pathAlone = true) {
        return AssetSetter<A>(
            name, [member](C& c, std::shared_ptr<A> a) { c.*member = std::move(a); }, pathAlone,
            true);
    }
    // An asset set through a setter; unless clearOnMissing, a file that cannot be
    // loaded leaves the one set before.
    template <class A>
    ComponentBuilder& AssetSetter(const std::string& name,
                                  std::function<void(C&, std::shared_ptr<A>)> set, bool pathAlone,
                                  bool clearOnMissing) {
        const std::string type = A::kAssetType;
        return Key(name, keys::ExpectedAsset(type, pathAlone),
                   [name, type, set, pathAlone, clearOnMissing](C& c, const nlohmann::json& v,
                                                                SceneContext& ctx) {
                       std::string path;
                       bool isNull = false;
                       if (!keys::ReadAssetPath(v, type, pathAlone, path, isNull)) return false;
                       if (isNull) {
                           set(c, nullptr);
                           return true;
                       }
                       keys::LoadTyped(ctx, name, type, path,
                                       [&](std::shared_ptr<engine::Asset> a) {
                                           auto typed = std::dynamic_pointer_cast<A>(a);
                                           if (a && !typed) return false;
                                           if (typed || clearOnMissing) set(c, std::move(typed));
                                           return true;
                                       });
                       return true;
                   });
    }

    // An object of the same file.
    ComponentBuilder& Object(const std::string& name, Ref<GameObject> C::*member) {
        return Key(name, keys::kObjectRefExpected,
                   [member](C& c, const nlohmann::json& v, SceneContext& ctx) {
                       Ref<GameObject>* out = &(c.*member);
                       return keys::ReadObjectRef(v, ctx, [out](GameObject* go) { *out = go; });
                   });
    }

    // A key with its own reader; expected is what the warning says it takes.
    ComponentBuilder& Key(const std::string& name, const std::string& expected,
                          std::function<bool(C&, const nlohmann::json&, SceneContext&)> read) {
        keys_.push_back(
            {name, expected,
             [read = std::move(read)](Component& c, const nlohmann::json& v, SceneContext& ctx) {
                 return read(static_cast<C&>(c), v, ctx);
             }});
        return *this;
    }

    // Runs after every key is read, with the whole body (for keys that depend on others).
    ComponentBuilder& AfterRead(std::function<void(C&, const nlohmann::json&, SceneContext&)> fn) {
        after_ = std::move(fn);
        return *this;
    }

    // The key state the headless dump shows.
    ComponentBuilder& Dump(std::function<void(const C&, nlohmann::json&)> fn) {
        type_.dump = [fn = std::move(fn)](const Component& c, nlohmann::json& out) {
            fn(static_cast<const C&>(c), out);
        };
        return *this;
    }

    ComponentType Build() const {
        ComponentType t = type_;
        auto make = create_;
        t.create = [make]() -> std::unique_ptr<Component> {
            if (make) return make();
            return std::make_unique<C>();
        };
        t.read = [keys = keys_, after = after_](Component& c, const nlohmann::json& j,
                                                SceneContext& ctx) {
            if (ReadDescribedKeys(j, c, ctx, keys) && after) after(static_cast<C&>(c), j, ctx);
        };
        return t;
    }

  private:
    // A key read through the description of a V, as script fields are.
    template <class V>
    ComponentBuilder& Described(
        const std::string& name, ValueRange range,
        std::function<bool(C&, const FieldInfo&, const nlohmann::json&, SceneContext&)> read) {
        FieldInfo f = detail::DescribeField<V>(name, {});
        f.range = range;
        const std::string expected = ExpectedOf(f);
        return Key(
            name, expected,
            [f = std::move(f), read = std::move(read)](
                C& c, const nlohmann::json& v, SceneContext& ctx) { return read(c, f, v, ctx); });
    }

    ComponentType type_;
    std::function<std::unique_ptr<C>()> create_;
    std::vector<ComponentKey> keys_;
    std::function<void(C&, const nlohmann::json&, SceneContext&)> after_;
};

}  // namespace engine
