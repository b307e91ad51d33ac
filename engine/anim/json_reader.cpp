#include "engine/anim/json_reader.h"

#include <algorithm>

#include "engine/log.h"

namespace engine::anim_json {
namespace {

// Deepest nesting of arrays and objects outside strings; the parser and the
// json destructor recurse, so a hostile file must be refused before parsing.
int NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::string Reader::Where(const std::string& at) const {
    return file_ + ": at " + (at.empty() ? std::string("/") : at) + ": ";
}

bool Reader::Fail(const std::string& at, const std::string& what) {
    if (error_.empty()) error_ = Where(at) + what;
    return false;
}

void Reader::Warn(const std::string& at, const std::string& what) const {
    Log::Error(Where(at) + what);
}

void Reader::WarnUnknownKeys(const nlohmann::json& j, const std::string& at,
                             std::initializer_list<const char*> known) const {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; }))
            Warn(at, "unknown key '" + key + "' skipped");
    }
}

bool Reader::Parse(std::string_view text, nlohmann::json& out) {
    if (NestingDepth(text) > kMaxDepth)
        return Fail("", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        if (error_.empty()) error_ = file_ + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace engine::anim_json
