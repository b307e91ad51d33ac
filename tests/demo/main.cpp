// The app binary with the two demo scripts added, for the tests that drive a
// real window on the demo scenes; it reads the demo assets unless --assets
// names others.
#include <cstdio>
#include <string>

#include "app/options.h"
#include "app/runner.h"
#include "tests/demo/demo_scripts.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = app::ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "kidsapp_demo: %s\n%s", error.c_str(), app::UsageText());
        return 2;
    }
    if (options->assetsDir.empty()) options->assetsDir = KIDS_DEMO_ASSETS;
    demo::RegisterDemoScripts();
    return app::Run(*options);
}
