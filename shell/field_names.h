#pragma once
// Names of field families whose first member carries no number
// ("FaidEffectSound", "FaidEffectSound2", ...).
#include <functional>
#include <string>

namespace shell {

inline std::function<std::string(int)> FirstUnnumbered(const std::string& prefix) {
    return [prefix](int i) { return i == 0 ? prefix : prefix + std::to_string(i + 1); };
}

}  // namespace shell
