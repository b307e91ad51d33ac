#include "tests/kit/stroke_models.h"

#include <stdexcept>

namespace testkit {

const shapegen::ModelSet& Models() {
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

}  // namespace testkit
