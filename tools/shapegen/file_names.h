#pragma once
// A shape's file name, without folder or ".json": its name, with small
// letters marked, so "a" and "A" stay two files where the case of a name is
// not told apart (macOS, Windows, many archive tools).
#include <algorithm>
#include <string>

namespace shapegen {

inline std::string ShapeFileStem(const std::string& name) {
    const bool small =
        std::any_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    return small ? "small_" + name : name;
}

}  // namespace shapegen
