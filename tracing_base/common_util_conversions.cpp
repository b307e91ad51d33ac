// The CommonUtil conversions used by the progress store.
#include <cmath>
#include <cstring>
#include <iomanip>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "tracing_base/common_util.h"
#include "tracing_base/shapes_manager.h"

namespace {

// Stored colours must read back on any device, so numbers always use the
// classic locale: "." as decimal point, no digit grouping. A comma-decimal
// process locale would otherwise write "0,5" and break the "," separators.
std::optional<float> ParseFloat(const std::string& text) {
    // These are the words FormatFloat writes for non-finite values; they are matched by hand
    // because stream extraction cannot be relied on to read them.
    if (text == "nan") return std::nanf("");
    if (text == "inf") return INFINITY;
    if (text == "-inf") return -INFINITY;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    float value = 0;
    in >> value;
    // Empty text and out-of-range numbers such as 1e99 fail here. This is tested before std::ws,
    // which may set failbit itself once the end is reached.
    if (in.fail()) return std::nullopt;
    in >> std::ws;
    // Trailing spaces pass, other leftovers do not: "0.5 " reads as 0.5, "0.5x" as nothing.
    if (!in.eof()) return std::nullopt;
    return value;
}

// Compares bits rather than values because == treats 0 and -0 as equal, and the sign of a zero
// would then not have to survive.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string FormatFloat(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // Nine significant digits always round-trip a float; fewer usually do and
    // keep the stored text short (1 rather than 1.00000000).
    std::string text;
    // Stops at the first precision that reads back exactly: 0.75 gives "0.8" with one digit, which
    // fails, then "0.75" with two.
    for (int precision = 1; precision <= 9; ++precision) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out << std::setprecision(precision) << value;
        text = out.str();
        std::optional<float> back = ParseFloat(text);
        if (back && SameBits(*back, value)) break;
    }
    return text;
}

// Empty parts are kept, so the count is one more than the separators: "1,,2" gives three parts and
// empty text gives one.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

int CommonUtil::ShapeStarsNumberEnumToIntNumber(StarsNumber stars) {
    switch (stars) {
        case StarsNumber::ZERO:
            return 0;
        case StarsNumber::ONE:
            return 1;
        case StarsNumber::TWO:
            return 2;
        case StarsNumber::THREE:
            return 3;
    }
    // Reached only by a value outside the four enumerators; IntNumberToShapeStarsNumberEnum turns
    // the -1 into ZERO.
    return -1;
}

StarsNumber CommonUtil::IntNumberToShapeStarsNumberEnum(int number) {
    switch (number) {
        case 1:
            return StarsNumber::ONE;
        case 2:
            return StarsNumber::TWO;
        case 3:
            return StarsNumber::THREE;
        default:
            return StarsNumber::ZERO;
    }
}

int CommonUtil::TrueFalseBoolToZeroOne(bool value) {
    return value ? 1 : 0;
}

bool CommonUtil::ZeroOneToTrueFalseBool(int value) {
    return value == 1;
}

std::string CommonUtil::ColorToStringRGBA(engine::Color color) {
    return FormatFloat(color.r) + "," + FormatFloat(color.g) + "," + FormatFloat(color.b) + "," +
           FormatFloat(color.a);
}

engine::Color CommonUtil::StringRGBAToColor(const std::string& text) {
    constexpr engine::Color kNone{0, 0, 0, 0};
    if (text.empty()) return kNone;
    std::vector<std::string> parts = Split(text, ',');
    // Only the minimum is checked: "1,0,0,1,9" passes and its fifth part is never read.
    if (parts.size() < 4) {
        engine::Log::Info("Colour text \"" + text + "\" has " + std::to_string(parts.size()) +
                          " parts where 4 are needed");
        return kNone;
    }
    float components[4];
    for (int i = 0; i < 4; ++i) {
        std::optional<float> value = ParseFloat(parts[size_t(i)]);
        if (!value) {
            engine::Log::Info("Colour text \"" + text + "\": part " + std::to_string(i) + " \"" +
                              parts[size_t(i)] + "\" is not a number");
            // One unreadable part discards the whole colour, so no caller gets a mix of read and
            // default components.
            return kNone;
        }
        components[i] = *value;
    }
    return {components[0], components[1], components[2], components[3]};
}
