/*
 * Keeps log lines in one process-wide list that all the static calls share. Info and Error both go
 * through Write, which echoes the line if asked and then stores it; the queries read that same
 * list.
 */
#include "engine/log.h"

#include <cstdio>

namespace engine {
namespace {
struct LogState {
    std::vector<std::string> lines;
    bool echo = false;
};
LogState& State() {
    static LogState state;
    return state;
}
void Write(std::string line) {
    auto& s = State();
    if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
    // Bound memory in very long runs; the oldest lines matter least.
    constexpr size_t kMaxLines = 100000;
    // At 100000 lines the oldest 50000 go in one erase, so the costly shift happens once per 50000
    // writes.
    if (s.lines.size() >= kMaxLines)
        s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxLines / 2);
    s.lines.push_back(std::move(line));
}
}  // namespace

void Log::Info(const std::string& line) {
    Write(line);
}
void Log::Error(const std::string& line) {
    Write("error: " + line);
}
const std::vector<std::string>& Log::Lines() {
    return State().lines;
}
void Log::Clear() {
    State().lines.clear();
}
void Log::SetEcho(bool echo) {
    State().echo = echo;
}
bool Log::Contains(const std::string& text) {
    return Count(text) > 0;
}
int Log::Count(const std::string& text) {
    int n = 0;
    for (const auto& l : State().lines)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
