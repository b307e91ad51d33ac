#pragma once
// Base of everything the asset database loads once and shares across scenes
// (sprites, clips, animator controllers, fonts).
#include <string>

namespace engine {

struct Asset {
    virtual ~Asset() = default;
    std::string name;
    std::string path;
    // The path it was asked for under in the asset database
    // ("baked/voices/letter_A.ogg"), whatever its loader set path to; empty
    // for assets made in code.
    std::string databasePath;
};

}  // namespace engine
