#pragma once
// Runs the app without a window: a scene from the build list for a number of
// fixed-step frames, fed by a replay file, ending with an optional JSON dump.
#include "app/options.h"

namespace app {

// Returns the process exit code; bad files give a message and a non-zero code.
int RunHeadless(const Options& options);

}  // namespace app
