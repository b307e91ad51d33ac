#pragma once
// The headless run's JSON dump of a world; the format is documented in the
// README and read by tests outside the code base, so keep it stable.
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/world.h"

namespace app {

// Extra top-level sections (e.g. "sounds" from the audio recorder).
using DumpSection = std::function<void(nlohmann::json& root)>;
void AddDumpSection(DumpSection section);

nlohmann::json DumpWorld(const engine::World& world);
bool WriteDump(const engine::World& world, const std::string& path, std::string& error);

}  // namespace app
