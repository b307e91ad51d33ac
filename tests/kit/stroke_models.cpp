/*
 * Reads the stroke models on first use and serves lookups and layouts from that one static copy,
 * turning each failure into a std::runtime_error.
 */
#include "tests/kit/stroke_models.h"

#include <stdexcept>

namespace testkit {

const shapegen::ModelSet& Models() {
    // If reading throws, the static stays uninitialised and the next call tries again.
    static const shapegen::ModelSet models = [] {
        shapegen::ModelSet m;
        std::string error;
        if (!shapegen::ReadModelFile(KIDS_STROKE_MODELS, m, error)) throw std::runtime_error(error);
        return m;
    }();
    return models;
}

const shapegen::ShapeModel& Model(const std::string& name) {
    for (const shapegen::ShapeModel& m : Models().shapes)
        if (m.name == name) return m;
    throw std::runtime_error("no stroke model of " + name);
}

shapegen::ShapeLayout Layout(const std::string& name) {
    shapegen::ShapeLayout layout;
    std::string error;
    if (!shapegen::LayOut(Model(name), Models().height, shapegen::LayoutSettings{}, layout, error))
        throw std::runtime_error(error);
    return layout;
}

// Order matters because positions serve as IDs: 'A' is 0, '0' is 26, 'a' is 36 and "10" is 62, up
// to "20" at 72.
const std::vector<std::string>& CatalogueNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (char c = 'A'; c <= 'Z'; ++c) n.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c) n.emplace_back(1, c);
        for (char c = 'a'; c <= 'z'; ++c) n.emplace_back(1, c);
        for (int number = 10; number <= 20; ++number) n.push_back(std::to_string(number));
        return n;
    }();
    return names;
}

}  // namespace testkit
