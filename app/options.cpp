/*
 * Turns the command line into Options in one pass from left to right, stopping at the first bad
 * argument with nullopt and a message in error. Numbers go through ParseInt, ParseFloat or
 * ParseSize, which check the whole text and its range. Defaults that depend on several options are
 * settled after the loop, so the order of the arguments does not matter to them.
 */
#include "app/options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace app {
namespace {

// Both bounds are inclusive, and out is left alone on failure. As lo and hi are ints, a value that
// passes the range check fits the cast.
bool ParseInt(const char* text, int lo, int hi, int& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an old error would otherwise reject
    // a good number.
    errno = 0;
    long v = std::strtol(text, &end, 10);
    // The end check refuses trailing text: "12x" stops at the x and fails.
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

bool ParseFloat(const char* text, float lo, float hi, float& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text, &end);
    // strtod also accepts "nan", which would slip past both range comparisons, hence isfinite. The
    // bounds widen to double: 0.0001f becomes slightly less than 0.0001, so the text "0.0001"
    // still passes.
    if (errno != 0 || *end != '\0' || !std::isfinite(v) || v < lo || v > hi) return false;
    out = static_cast<float>(v);
    return true;
}

bool ParseSize(const char* text, int& w, int& h) {
    if (!text) return false;
    const char* x = std::strchr(text, 'x');
    if (!x) return false;
    std::string ws(text, x);
    // "1280x720" gives 1280 and 720; "800x600x2" fails because the height part is "600x2". A bad
    // height can leave w already changed, which does no harm as ParseOptions then discards its
    // options.
    return ParseInt(ws.c_str(), 16, 16384, w) && ParseInt(x + 1, 16, 16384, h);
}

}  // namespace

// Kept by hand, so an option added to ParseOptions needs adding here too.
const char* UsageText() {
    return "usage: kidsapp [--headless] [--scene NAME] [--frames N] [--dt S]\n"
           "               [--replay FILE] [--prefs PATH|:memory:] [--dump FILE] [--offline]\n"
           "               [--screenshot DIR] [--every K] [--size WxH] [--dpi N] [--stats]\n"
           "               [--assets DIR] [--seed N] [--paper a4|letter] [--sheets DIR]\n"
           "               [--practice-sheet FILE]\n";
}

std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // read it as an option. "--seed -1" thus reaches the range check and gets its message.
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) {
                error = "missing value after " + a;
                return false;
            }
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        // Help only sets a flag and parsing goes on, so a bad argument after it is still an error.
        if (a == "--headless")
            o.headless = true;
        else if (a == "--offline")
            o.offline = true;
        else if (a == "--stats")
            o.stats = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--scene") {
            if (!value(v)) return std::nullopt;
            o.scene = v;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, 0, 100000000, o.frames)) {
                error = "--frames needs a whole number of frames, not '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else if (a == "--dt") {
            if (!value(v)) return std::nullopt;
            if (!ParseFloat(v, 0.0001f, 1.0f, o.dt)) {
                error = "--dt needs seconds between 0.0001 and 1, not '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else if (a == "--replay") {
            if (!value(v)) return std::nullopt;
            o.replayFile = v;
        } else if (a == "--prefs") {
            if (!value(v)) return std::nullopt;
            // The two fields are independent; AppSession tests memoryPrefs first, so ":memory:"
            // wins over a path given before or after it.
            if (std::string(v) == ":memory:")
                o.memoryPrefs = true;
            else
                o.prefsPath = v;
        } else if (a == "--dump") {
            if (!value(v)) return std::nullopt;
            o.dumpFile = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            o.screenshotDir = v;
        } else if (a == "--every") {
            if (!value(v)) return std::nullopt;
            // The lowest value is 1 because AppSession reads 0 as no regular screenshots.
            if (!ParseInt(v, 1, 100000000, o.screenshotEvery)) {
                error =
                    "--every needs a whole number of frames above 0, not '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            if (!ParseSize(v, o.width, o.height)) {
                error =
                    "--size needs WIDTHxHEIGHT (16 to 16384 each), not '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else if (a == "--dpi") {
            if (!value(v)) return std::nullopt;
            if (!ParseFloat(v, 40, 1000, o.dpi)) {
                error =
                    "--dpi needs pixels per inch between 40 and 1000, not '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            // Negative seeds are refused because AppSession seeds the parental gate only from 0
            // up, so a negative one would be ignored.
            if (!ParseInt(v, 0, 2000000000, o.seed)) {
                error = "--seed needs a whole number from 0, not '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else if (a == "--paper") {
            if (!value(v)) return std::nullopt;
            // Parsed into a local, so o.paper changes only once the name is recognised.
            engine::PaperSize paper;
            if (!engine::ParsePaperSize(v, paper)) {
                error = "--paper needs a4 or letter, not '" + std::string(v) + "'";
                return std::nullopt;
            }
            o.paper = paper;
        } else if (a == "--sheets") {
            if (!value(v)) return std::nullopt;
            o.sheetsDir = v;
        } else if (a == "--practice-sheet") {
            if (!value(v)) return std::nullopt;
            o.practiceSheetFile = v;
        } else if (a == "--assets") {
            if (!value(v)) return std::nullopt;
            o.assetsDir = v;
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    // A negative count stands for none given: a headless run then gets 300 frames, while an
    // explicit "--frames 0" stays 0 and a window run keeps the negative value.
    if (o.headless && o.frames < 0) o.frames = 300;
    return o;
}

}  // namespace app
