#pragma once
// A parsed scene or template file whose structure has been checked, ready
// for SceneLoader::Build.
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

struct SceneDocument {
    std::string file;  // the name used in log lines
    nlohmann::json json;
    bool isTemplate = false;
};

}  // namespace engine
