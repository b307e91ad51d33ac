// Arbitrary bytes as a command line (arguments split at NUL or newline):
// refused with a message or read into options within their ranges.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/options.h"
#include "tools/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"kidsapp"};
    std::string current;
    for (char c : fuzz::Text(data, size)) {
        if (c == '\0' || c == '\n') {
            args.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) args.push_back(current);
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    std::string error;
    auto options = app::ParseOptions(static_cast<int>(args.size()), argv.data(), error);
    if (!options) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (!std::isfinite(options->dt) || options->dt <= 0 || options->width <= 0 ||
        options->height <= 0 || options->screenshotEvery < 0)
        __builtin_trap();
    return 0;
}
