#pragma once
// Base of everything the asset database loads once and shares across scenes
// (sprites, clips, animator controllers, fonts).
#include <string>

namespace engine {

struct Asset {
    virtual ~Asset() = default;
    std::string name;
    std::string path;
};

}  // namespace engine
