#pragma once
// One output of the baker: where it goes, the recipe that makes it, and what
// it needs from the machine.
#include <functional>
#include <string>
#include <vector>

namespace baker {

// A program or file an item needs, with the Debian package that provides it.
struct Need {
    enum class Kind { Program, File };
    Kind kind = Kind::Program;
    std::string name;  // program name looked up in PATH, or a file path
    std::string package;
};

struct BakeItem {
    std::string output;  // relative to the output folder, with '/' separators
    std::string group;   // "sprites", "voices" or "effects"
    // Everything that decides the output's content, as text. Its hash is kept
    // in the stamp file, so editing a recipe re-bakes just that item.
    std::string recipe;
    std::vector<Need> needs;  // File needs also count as inputs for the mtime check
    // Writes the output to tmpPath (same folder and extension as the output)
    // and returns an empty string, or returns what went wrong.
    std::function<std::string(const std::string& tmpPath)> bake;
};

}  // namespace baker
