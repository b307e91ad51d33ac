// The app binary: a scene of the build list in a window, or headless.
#include <cstdio>
#include <string>

#include "app/options.h"
#include "app/runner.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = app::ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "kidsapp: %s\n%s", error.c_str(), app::UsageText());
        return 2;
    }
    if (options->help) {
        std::fputs(app::UsageText(), stdout);
        return 0;
    }
    return app::Run(*options);
}
