#pragma once
// The engine log: every line the app or the engine writes is kept in memory so
// tests, the headless dump and the end-to-end runs can read it back.
#include <string>
#include <vector>

namespace engine {

class Log {
  public:
    // Writes one line at info level.
    static void Info(const std::string& line);
    // Writes one line at error level (kept with an "error: " prefix).
    static void Error(const std::string& line);
    // Lines written since start or since the last Clear(), oldest first.
    static const std::vector<std::string>& Lines();
    // Forgets the captured lines.
    static void Clear();
    // Echo each line to stderr as it is written (off by default; the app turns it on).
    static void SetEcho(bool echo);
    // True when some captured line contains the text.
    static bool Contains(const std::string& text);
    // Number of captured lines that contain the text.
    static int Count(const std::string& text);
};

}  // namespace engine
