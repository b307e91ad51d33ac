#pragma once
// The one reader of described values in scene files. Script fields (from the
// reflection builder) and the plain members of engine components (from the
// component builder) are both FieldInfo descriptions; they are read,
// range-checked, reported and dumped here, so a mistake reads the same
// wherever it is made:
//   "'key' takes <what>, found <value>; skipped"
//   "'key' takes <range>, found <value>; clamped to <end>"
//   "unknown key 'key' skipped"
// each at the key's own place in the file.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect.h"
#include "engine/scene/component_types.h"

namespace engine {

enum class KeyRead { Unknown, Taken, Refused };

// Walks the keys of an object: read reports what became of each one (filling
// expected when it refuses the value); unknown keys and refused values are
// warned in the one wording, each at its key's place.
void WalkKeys(const nlohmann::json& body, SceneContext& ctx,
              const std::function<KeyRead(const std::string& key, const nlohmann::json& value,
                                          std::string& expected)>& read);

// Reads v into the value f describes at p; false (p untouched) when v does
// not fit, for the caller to warn with ExpectedOf(f). Values inside lists and
// records are warned here, at their own places.
bool ReadField(const FieldInfo& f, void* p, const nlohmann::json& v, SceneContext& ctx);
// What a value of f looks like, for the warning.
std::string ExpectedOf(const FieldInfo& f);

// Reads an object of field values into owner (a script, or a record).
void ReadFields(const nlohmann::json& body, const std::vector<FieldInfo>& fields, void* owner,
                SceneContext& ctx);

// The value at p in the form a scene file writes it (references as object
// paths, assets as {"type": path}).
nlohmann::json DumpField(const FieldInfo& f, const void* p);

// A component's state for the headless dump: an engine component's own dump,
// or a script's enabled flag and its fields.
void DumpComponent(const Component& c, nlohmann::json& out);

}  // namespace engine
