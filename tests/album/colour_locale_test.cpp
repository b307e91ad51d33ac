// Colour text must not follow the process locale: a comma decimal point would
// collide with the "," between the components.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <locale>
#include <string>

#include "tracing_base/colors.h"
#include "tracing_base/common_util.h"

namespace {

// Decimal comma and "." grouping, as many European locales write numbers.
class CommaDecimal : public std::numpunct<char> {
  protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // "\3" groups digits in threes, so 1234.5 written with this facet would read 1.234,5.
    std::string do_grouping() const override { return "\3"; }
};

void ExpectRoundTrip(const engine::Color& c) {
    const std::string text = CommonUtil::ColorToStringRGBA(c);
    const engine::Color back = CommonUtil::StringRGBAToColor(text);
    // Comparing the bytes is stricter than ==: the text must carry enough digits to give back
    // every bit of each float.
    EXPECT_EQ(std::memcmp(&back, &c, sizeof c), 0) << text;
}

TEST(ColourTextLocale, IgnoresTheGlobalStreamLocale) {
    // The new locale takes over the facet and deletes it, so the bare new needs no matching
    // delete.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const std::string text = CommonUtil::ColorToStringRGBA({0.5f, 0.25f, 1234.5f, 1});
    const engine::Color read = CommonUtil::StringRGBAToColor("0.5,0.25,1234.5,1");
    ExpectRoundTrip(Colors::yellowColor);
    // Restored before the checks below, so their failure messages are printed under the usual
    // locale.
    std::locale::global(previous);
    EXPECT_EQ(text, "0.5,0.25,1234.5,1");
    EXPECT_EQ(read, (engine::Color{0.5f, 0.25f, 1234.5f, 1}));
}

TEST(ColourTextLocale, IgnoresTheProcessNumericLocale) {
    const char* candidates[] = {"de_DE.UTF-8", "de_DE.utf8",  "de_DE",      "fr_FR.UTF-8",
                                "fr_FR.utf8",  "nl_NL.UTF-8", "ru_RU.UTF-8"};
    // Copied into a string because later setlocale calls may overwrite the text the pointer refers
    // to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* chosen = nullptr;
    // setlocale gives null for a locale that is not installed. The decimal point is checked too,
    // as the name alone does not prove a comma.
    for (const char* name : candidates)
        if (std::setlocale(LC_ALL, name) &&
            std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
            chosen = name;
            break;
        }
    if (!chosen) {
        // The loop may have set a candidate that has no decimal comma, so the old locale is put
        // back here too.
        std::setlocale(LC_ALL, previous.c_str());
        GTEST_SKIP() << "no comma-decimal locale is installed here (see locale -a)";
    }
    const std::string text = CommonUtil::ColorToStringRGBA({0.5f, 0.25f, 1, 1});
    const engine::Color read = CommonUtil::StringRGBAToColor("0.5,0.25,1,1");
    ExpectRoundTrip(Colors::yellowColor);
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(text, "0.5,0.25,1,1") << "under " << chosen;
    EXPECT_EQ(read, (engine::Color{0.5f, 0.25f, 1, 1})) << "under " << chosen;
}

}  // namespace
