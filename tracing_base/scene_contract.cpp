/*
 * Writes and reads the dash-separated names of strokes and shapes. ParseStrokeName undoes
 * StrokeName for ends of zero or more: 3 and 4 become Path-3-4 and come back. A negative end adds
 * a dash of its own, which leaves an empty part and so reads as no numbers.
 */
#include "tracing_base/scene_contract.h"

#include <charconv>
#include <vector>

namespace contract {

namespace {

// The whole text as a decimal number. from_chars takes no "+" and no spaces,
// and a part split at "-" holds no minus sign, so only plain digits pass.
std::optional<int> ParseNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Comparing stop with end rejects "4a", which from_chars would read as 4; a number too large
    // for int arrives as an error.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::string StrokeName(int from, int to) {
    return std::string(kPathTag) + "-" + std::to_string(from) + "-" + std::to_string(to);
}

std::optional<StrokeEnds> ParseStrokeName(const std::string& name) {
    std::vector<std::string> parts;
    size_t begin = 0;
    for (size_t dash = name.find('-'); dash != std::string::npos; dash = name.find('-', begin)) {
        parts.push_back(name.substr(begin, dash - begin));
        begin = dash + 1;
    }
    parts.push_back(name.substr(begin));
    if (parts.size() < 3) return std::nullopt;
    const std::optional<int> from = ParseNumber(parts[1]);
    const std::optional<int> to = ParseNumber(parts[2]);
    if (!from || !to) return std::nullopt;
    return StrokeEnds{*from, *to};
}

std::string ShapeTitle(const std::string& shapeName) {
    return shapeName.substr(0, shapeName.find('-'));
}

std::string HandParameter(const std::string& shapeName, const std::string& strokeName) {
    const std::string title = ShapeTitle(shapeName);
    const std::string word = kPathTag;
    std::string name = strokeName;
    for (size_t at = name.find(word); at != std::string::npos; at = name.find(word, at)) {
        name.replace(at, word.size(), title);
        // Steps past the inserted title; a title that itself contains "Path" would otherwise be
        // matched again without end.
        at += title.size();
    }
    return name;
}

}  // namespace contract
