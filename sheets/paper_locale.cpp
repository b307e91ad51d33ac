/*
 * Picks the paper from the territory part of a locale name by an exact, case-sensitive search in a
 * fixed list.
 */
#include "sheets/paper_locale.h"

#include <array>
#include <string_view>

namespace sheets {
namespace {
// The territories whose locales print on Letter.
constexpr std::array<std::string_view, 15> kLetterTerritories{
    "US", "CA", "MX", "PR", "PH", "CL", "CO", "VE", "GT", "CR", "PA", "SV", "NI", "DO", "BZ"};
}  // namespace

engine::PaperSize PaperForLocale(const std::string& locale) {
    const size_t underscore = locale.find('_');
    if (underscore == std::string::npos) return engine::PaperSize::A4;
    const size_t end = locale.find_first_of(".@", underscore);
    // The view points into locale and copies nothing. For "es_MX@euro" the underscore is at 2 and
    // the end at 5, giving 5 - 2 - 1 = 2 characters, "MX".
    const std::string_view territory = std::string_view(locale).substr(
        underscore + 1, end == std::string::npos ? std::string::npos : end - underscore - 1);
    for (std::string_view t : kLetterTerritories)
        if (t == territory) return engine::PaperSize::Letter;
    return engine::PaperSize::A4;
}

}  // namespace sheets
