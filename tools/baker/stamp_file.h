#pragma once
// The recipe hash of every item last baked successfully, one "HASH PATH" line each.
#include <cstdint>
#include <map>
#include <string>

namespace baker {

// FNV-1a, 64 bits, as 16 hex digits: stable across runs and machines.
std::string HashRecipe(const std::string& recipe);

class StampFile {
  public:
    // Reads path; a missing file or a malformed line just means nothing is known.
    void Load(const std::string& path);
    // Writes through a temporary file and a rename, so a crash never leaves half a file.
    bool Save(const std::string& path) const;

    // Empty when the item has no stamp.
    std::string HashOf(const std::string& output) const;
    void Set(const std::string& output, const std::string& hash) { hashes_[output] = hash; }
    void Erase(const std::string& output) { hashes_.erase(output); }

  private:
    std::map<std::string, std::string> hashes_;
};

}  // namespace baker
