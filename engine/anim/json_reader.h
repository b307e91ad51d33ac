#pragma once
// Shared by the controller and clip readers: where in the file we are, the
// first error (which refuses the file) and warnings (logged, value skipped).
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/animation_clip.h"

namespace engine::anim_json {

class Reader {
  public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    // Records the first error; returns false so callers can `return r.Fail(...)`.
    bool Fail(const std::string& at, const std::string& what);
    void Warn(const std::string& at, const std::string& what) const;
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& file() const { return file_; }

    // Warns about every key of an object not in the list.
    void WarnUnknownKeys(const nlohmann::json& j, const std::string& at,
                         std::initializer_list<const char*> known) const;
    // Parses text, refusing nesting deeper than kMaxDepth and syntax errors.
    bool Parse(std::string_view text, nlohmann::json& out);

    static constexpr int kMaxDepth = 32;

  private:
    std::string Where(const std::string& at) const;
    std::string file_;
    std::string error_;
};

// "/states/2" style pointers.
inline std::string At(const std::string& base, const std::string& key) {
    return base + "/" + key;
}
inline std::string At(const std::string& base, size_t index) {
    return base + "/" + std::to_string(index);
}

// Reads a clip object at `at`; false (the error in r) when it is refused.
bool ReadClip(const nlohmann::json& j, Reader& r, const std::string& at, AnimationClip& out);

}  // namespace engine::anim_json
