// Test stand-in for the system URL opener. Writes argc and then every argument
// after the program name, each ended by a NUL byte, to the file named by
// KIDS_FAKE_OPENER_OUT. When KIDS_FAKE_OPENER_HOLD names a file, it first waits
// (up to a minute) for that file to appear, so a test can observe it running.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (const char* hold = std::getenv("KIDS_FAKE_OPENER_HOLD")) {
        struct stat st;
        for (int i = 0; i < 6000 && stat(hold, &st) != 0; ++i) usleep(10000);
    }
    const char* outPath = std::getenv("KIDS_FAKE_OPENER_OUT");
    if (outPath == nullptr) return 2;
    std::FILE* out = std::fopen(outPath, "wb");
    if (out == nullptr) return 3;
    std::fprintf(out, "%d\n", argc);
    for (int i = 1; i < argc; ++i) std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, out);
    return std::fclose(out) == 0 ? 0 : 4;
}
