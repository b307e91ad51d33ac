#pragma once
// The generated shape templates under an asset root of the tests' own: the
// build's baked shapes and controllers, and plain stand-ins for the sprites
// another tool bakes, so a load can be held to zero log lines. Strokes are
// sampled from the same models the generator read.
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene/asset_database.h"
#include "engine/scene/scene_loader.h"
#include "tests/kit/stroke_models.h"
#include "tests/kit/world_fixture.h"

namespace shapes_test {

// How far from its stroke a finger may stray and still be tracing, and how
// far from every stroke no collider may reach, as fractions of the cap height.
constexpr double kStrayShare = 0.15;
constexpr double kReachShare = 0.2;

// The shape names in catalogue order (testkit::CatalogueNames).
std::vector<std::string> ExpectedNames();
// The stroke models and the layout the generator made each template from.
using testkit::Layout;
using testkit::Model;
using testkit::Models;
// Readable test names for the digits too ("Shape_A", "Shape_7").
std::string ParamName(const std::string& shape);

class ShapeWorld : public testkit::WorldFixture {
  protected:
    void SetUp() override;

    // The template root of the shape ("baked/shapes/<name>.json"); null when it fails to load.
    engine::GameObject* Template(const std::string& name);
    // A live copy of the template at the origin (its first frame has not run).
    engine::GameObject& Instantiate(const std::string& name);

    // A model point of the stroke through the live shape's root transform.
    static engine::Vec2 ToWorld(const engine::GameObject& root, const shapegen::ShapeLayout& layout,
                                shapegen::Point model);
    // n + 1 world points from the stroke's start to its end.
    static std::vector<engine::Vec2> Samples(const engine::GameObject& root,
                                             const shapegen::ShapeLayout& layout,
                                             const shapegen::Stroke& stroke, int n);
    // World units per model unit for the live shape.
    static float WorldPerModel(const engine::GameObject& root, const shapegen::ShapeLayout& layout);

    std::unique_ptr<engine::AssetDatabase> assets;
    std::unique_ptr<engine::SceneLoader> loader;
};

}  // namespace shapes_test
