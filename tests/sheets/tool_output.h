#pragma once
// What a command-line tool prints, for reading PDF files back with poppler.
#include <cstdio>
#include <string>

namespace sheettest {

// stdout of the command; empty when it cannot run. Callers pass only paths
// of their own temporary folders (no quoting needed).
inline std::string ToolOutput(const std::string& command) {
    std::string out;
    if (std::FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

}  // namespace sheettest
