// The real catalogue names every shape's template, and a screen builds only
// those it shows: the tracing screen the selected shape's, the album every
// tile's thumbnail.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/app_setup.h"
#include "tracing_base/shapes_manager.h"

namespace {

// Runs a headless session on one scene for a few frames, then counts the shape entries whose
// template was really built. StartAndStep hands the session back and the caller holds it while the
// shapes are read. The count goes through the global ShapesManager::instance, so each test asserts
// that pointer before it calls BuiltTemplates.
size_t BuiltTemplates() {
    size_t built = 0;
    for (const ShapesManager::Shape& entry : ShapesManager::instance->shapes)
        if (entry.gamePrefab.IsBuilt()) ++built;
    return built;
}

std::unique_ptr<app::AppSession> StartAndStep(const std::string& scene, int frames) {
    app::Options o;
    o.headless = true;
    o.memoryPrefs = true;
    o.scene = scene;
    auto session = std::make_unique<app::AppSession>(o);
    std::string error;
    EXPECT_TRUE(session->Start(error)) << error;
    for (int i = 0; i < frames; ++i) session->StepFrame();
    return session;
}

TEST(LazyTemplates, TheTracingScreenBuildsOnlyTheShapeItShows) {
    // Set before the session starts, so the game scene comes up with entry 0, the one checked at
    // the end.
    ShapesManager::Shape::selectedShapeID = 0;
    auto session = StartAndStep("Game", 5);
    ASSERT_TRUE(ShapesManager::instance);
    const auto& shapes = ShapesManager::instance->shapes;
    // With a single entry, a count of one could not tell building on demand from building
    // everything.
    ASSERT_GT(shapes.size(), 2u);
    for (const ShapesManager::Shape& entry : shapes)
        EXPECT_FALSE(entry.gamePrefab.Path().empty()) << "every entry names its template";
    EXPECT_EQ(BuiltTemplates(), 1u);
    EXPECT_TRUE(shapes[0].gamePrefab.IsBuilt());
}

TEST(LazyTemplates, TheAlbumBuildsEveryThumbnailsTemplate) {
    auto session = StartAndStep("Album", 5);
    ASSERT_TRUE(ShapesManager::instance);
    EXPECT_EQ(BuiltTemplates(), ShapesManager::instance->shapes.size());
}

}  // namespace
