// Arbitrary bytes as a colour stored in the progress store: read without a
// crash, and a colour written back reads as the same colour.
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/math.h"
#include "tools/fuzz/fuzz_input.h"
#include "tracing_base/common_util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog quiet;
    const engine::Color c = CommonUtil::StringRGBAToColor(std::string(fuzz::Text(data, size)));
    const float parts[] = {c.r, c.g, c.b, c.a};
    bool finite = true;
    for (float p : parts) finite = finite && std::isfinite(p);
    if (!finite) return 0;
    const engine::Color back = CommonUtil::StringRGBAToColor(CommonUtil::ColorToStringRGBA(c));
    if (back.r != c.r || back.g != c.g || back.b != c.b || back.a != c.a) __builtin_trap();
    return 0;
}
