#pragma once
// The text the crash writer stores with counter n: long enough to span
// several database pages, and different in every part for each n.
#include <string>

inline std::string CrashBlob(int n) {
    std::string blob;
    const std::string part = "<" + std::to_string(n) + ">";
    while (blob.size() < 9000) blob += part;
    return blob;
}
