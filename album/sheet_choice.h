#pragma once
// Which shapes a practice sheet shows: those with the fewest stars, so the
// child practises what went least well; ties go in catalogue order.
#include <string>
#include <vector>

#include "tracing_base/shapes_manager.h"

// Shapes on one practice sheet.
constexpr int kShapesPerSheet = 6;

// Indices of the count entries with the fewest stars, fewest first, equal
// stars in index order (all of them when there are fewer).
std::vector<int> FewestStars(const std::vector<StarsNumber>& stars, int count);

// The stroke-model names of the registered catalogue's entries that
// FewestStars picks by their stored stars; entries without a shape template
// are passed over. Empty without a registered catalogue.
std::vector<std::string> PracticeSheetShapes(int count = kShapesPerSheet);
