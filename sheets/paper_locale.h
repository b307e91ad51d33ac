#pragma once
// Which paper a locale prints on: the Americas' Letter countries, A4 elsewhere.
#include <string>

#include "engine/print/page_document.h"

namespace sheets {

// From a locale name such as "en_US.UTF-8" or "es_MX@euro": Letter when its
// territory uses Letter, else A4 (also for "C", "POSIX" and names without one).
engine::PaperSize PaperForLocale(const std::string& locale);

}  // namespace sheets
