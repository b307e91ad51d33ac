#pragma once
// Runs the app: a scene from the build list, in a window (until it is closed,
// or for --frames fixed steps) or headless for --frames fixed steps; fed by a
// replay file, ending with an optional JSON dump and --stats line.
#include "app/options.h"

namespace app {

// Returns the process exit code; bad files give a message and a non-zero code.
int Run(const Options& options);
inline int RunHeadless(const Options& options) {
    return Run(options);
}

}  // namespace app
