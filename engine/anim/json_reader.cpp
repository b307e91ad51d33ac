/*
 * Turns text into a JSON tree and collects what goes wrong while it is read. Parse comes first;
 * the code that walks the tree then reports through Fail, which stores a message and stops the
 * read, or Warn, which logs and leaves the error state alone.
 */
#include "engine/anim/json_reader.h"

#include <nlohmann/json.hpp>

#include "engine/scene/json_values.h"

#include <algorithm>

#include "engine/log.h"

namespace engine::anim_json {
namespace {}  // namespace

std::string Reader::Where(const std::string& at) const {
    return file_ + ": at " + (at.empty() ? std::string("/") : at) + ": ";
}

bool Reader::Fail(const std::string& at, const std::string& what) {
    // Later failures still return false but do not replace the message, so the reported one is
    // where the trouble began.
    if (error_.empty()) error_ = Where(at) + what;
    return false;
}

void Reader::Warn(const std::string& at, const std::string& what) const {
    Log::Error(Where(at) + what);
}

void Reader::WarnUnknownKeys(const nlohmann::json& j, const std::string& at,
                             std::initializer_list<const char*> known) const {
    // Taking key() from an iterator needs an object and throws for an array, so callers check
    // is_object() first.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; }))
            Warn(at, "unknown key '" + key + "' skipped");
    }
}

bool Reader::Parse(std::string_view text, nlohmann::json& out) {
    // The depth is measured on the raw text, so a document that is too deep is refused before a
    // tree is built from it.
    if (TooDeepAt(text, kMaxDepth) != std::string_view::npos)
        return Fail("", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors, and numbers too large for a double (out_of_range).
        if (error_.empty()) error_ = file_ + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace engine::anim_json
