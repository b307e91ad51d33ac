/*
 * Picks shapes for a practice sheet by ranking stored stars. The ranking sees only a filtered
 * list, so its results are mapped back to catalogue entries through a parallel index list.
 */
#include "album/sheet_choice.h"

#include <algorithm>
#include <numeric>

#include "tracing_base/data_manager.h"

std::vector<int> FewestStars(const std::vector<StarsNumber>& stars, int count) {
    std::vector<int> order(stars.size());
    std::iota(order.begin(), order.end(), 0);
    // The stable sort keeps equal stars in the rising order iota gave: star values 2, 0, 2, 1
    // yield 1, 3, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return static_cast<int>(stars[static_cast<size_t>(a)]) <
               static_cast<int>(stars[static_cast<size_t>(b)]);
    });
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
    order.resize(std::min(order.size(), static_cast<size_t>(std::max(0, count))));
    return order;
}

std::vector<std::string> PracticeSheetShapes(int count) {
    auto* catalogue = ShapesManager::instance.TryGet();
    if (!catalogue) return {};
    // Only entries with a shape can be drawn; the others do not compete.
    std::vector<int> drawable;
    std::vector<StarsNumber> stars;
    for (size_t i = 0; i < catalogue->shapes.size(); ++i) {
        if (!catalogue->shapes[i].gamePrefab.TryGet()) continue;
        drawable.push_back(static_cast<int>(i));
        stars.push_back(DataManager::GetShapeStars(static_cast<int>(i)));
    }
    std::vector<std::string> names;
    // Here k is a position in drawable, not a catalogue index.
    for (int k : FewestStars(stars, count))
        names.push_back(catalogue->shapes[static_cast<size_t>(drawable[static_cast<size_t>(k)])]
                            .gamePrefab.TryGet()
                            ->name());
    return names;
}
