// Arbitrary bytes as a words file of the voices (captions and on-screen
// words by key): read without a crash, and every text kept is one the file
// held as a string.
#include <cstdint>
#include <string>

#include "engine/scene/string_table.h"
#include "tools/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog quiet;
    std::string error;
    const auto table = engine::ParseStringTable(std::string(fuzz::Text(data, size)), error);
    if (!table) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    for (const auto& [section, texts] : table->sections)
        for (const auto& [key, text] : texts)
            if (table->Find(section, key) != &text) __builtin_trap();
    return 0;
}
