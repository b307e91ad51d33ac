// Test helper: saves a growing set of values in a loop and acknowledges each
// save on stdout only after Save returned, so whoever kills it knows which
// values must have survived. Starts after the counter a previous run left.
// Each save also rewrites a text of a few pages that spells the counter
// (CrashBlob), so a save that landed only in part shows as a torn value.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/prefs.h"
#include "platform/prefs/sqlite_prefs.h"
#include "tests/prefs/crash_blob.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <store path> [saves]\n", argv[0]);
        return 2;
    }
    const int saves = argc > 2 ? std::atoi(argv[2]) : 1000000;
    engine::Prefs prefs(std::make_shared<platform::SqlitePrefsBackend>(argv[1]));
    const int first = prefs.GetInt("counter") + 1;
    for (int i = first; i < first + saves; ++i) {
        prefs.SetInt("counter", i);
        prefs.SetInt("k" + std::to_string(i), i);
        prefs.SetString("blob", CrashBlob(i));
        if (!prefs.Save()) return 1;
        const std::string line = std::to_string(i) + "\n";
        // One small write per line, so a reader never sees half an acknowledgement.
        if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            return 3;
    }
    return 0;
}
