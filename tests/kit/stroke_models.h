#pragma once
// The project's stroke models as the shape generator reads them, and the
// layout it makes each shape's template from; loaded once per test program.
#include <string>
#include <vector>

#include "tools/shapegen/shape_layout.h"
#include "tools/shapegen/stroke_model.h"

namespace testkit {

const shapegen::ModelSet& Models();
// Throws std::runtime_error when the models have no shape of that name.
const shapegen::ShapeModel& Model(const std::string& name);
shapegen::ShapeLayout Layout(const std::string& name);
// The catalogue's shapes in order (their IDs): the capitals, the digits, the
// small letters, then the numbers 10 to 20.
const std::vector<std::string>& CatalogueNames();

}  // namespace testkit
