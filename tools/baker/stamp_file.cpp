/*
 * Turns recipes into fixed-width hashes and keeps them by output path in a sorted map, which Load
 * replaces and Save writes out in full.
 */
#include "tools/baker/stamp_file.h"

#include <cstdio>
#include <fstream>

namespace baker {

std::string HashRecipe(const std::string& recipe) {
    uint64_t h = 14695981039346656037ull;
    // Unsigned, so bytes above 127 aren't sign-extended before the xor.
    for (unsigned char c : recipe) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

void StampFile::Load(const std::string& path) {
    hashes_.clear();
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const size_t space = line.find(' ');
        // The hash fills positions 0 to 15, the space is at 16 and the path starts at 17, so a
        // path may itself contain spaces.
        if (space != 16 || line.size() <= 17) continue;
        const std::string hash = line.substr(0, 16);
        if (hash.find_first_not_of("0123456789abcdef") != std::string::npos) continue;
        hashes_[line.substr(17)] = hash;
    }
}

bool StampFile::Save(const std::string& path) const {
    const std::string tmp = path + ".part";
    {
        std::ofstream out(tmp, std::ios::trunc);
        for (const auto& [output, hash] : hashes_) out << hash << ' ' << output << '\n';
        // Write errors must surface here, before the rename replaces the old file.
        out.flush();
        if (!out) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

std::string StampFile::HashOf(const std::string& output) const {
    auto it = hashes_.find(output);
    return it == hashes_.end() ? std::string() : it->second;
}

}  // namespace baker
