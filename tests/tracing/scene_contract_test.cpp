// The tracing scripts read from scene files under their contract names.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/scene/asset_database.h"
#include "engine/scene/core_components.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/ui.h"
#include "tests/kit/world_fixture.h"
#include "tracing/game_manager.h"
#include "tracing/register.h"

namespace {

class SceneContractTest : public testkit::WorldFixture {
  protected:
    void SetUp() override {
        RegisterTracingScripts();
        engine::RegisterCoreComponents();
        engine::RegisterUiComponents();
    }
    engine::AssetDatabase assets{"."};
    engine::SceneLoader loader{world, assets};
};

TEST_F(SceneContractTest, PathFieldsAndEnumsByName) {
    const engine::GameObject* root = loader.LoadTemplateText(R"({"objects": [
      {"name": "B-letter", "components": [{"type": "Shape", "fields": {"completed": true}}],
       "children": [{"name": "Paths", "children": [
         {"name": "Path-1-2", "tag": "Path", "components": [{"type": "Path", "fields": {
            "flip": true, "fillMethod": "Linear", "type": "Horizontal", "offset": 45,
            "completeOffset": 0.9, "quarterRestriction": false, "radialAngleOffset": 12}}],
          "children": [
            {"name": "Fill", "tag": "Fill", "components": [
              {"type": "Image", "fillMethod": "Radial360", "fillOrigin": 2, "fillClockwise": false}]},
            {"name": "Start", "tag": "Start", "components": [{"type": "CircleCollider2D", "radius": 0.3}]}]},
         {"name": "Path-2-3", "tag": "Path", "components": [{"type": "Path", "fields": {
            "fillMethod": 2, "type": 1}}]}]}]}]})",
                                                             "shapes/B.json");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(engine::Log::Lines(), std::vector<std::string>{});
    EXPECT_TRUE(root->GetComponent<Shape>()->completed);
    const Path* linear = root->FindPath("Paths/Path-1-2")->GetComponent<Path>();
    EXPECT_TRUE(linear->flip);
    EXPECT_EQ(linear->fillMethod, FillMethod::Linear);
    EXPECT_EQ(linear->type, ShapeType::Horizontal);
    EXPECT_EQ(linear->offset, 45);
    EXPECT_FLOAT_EQ(linear->completeOffset, 0.9f);
    EXPECT_FALSE(linear->quarterRestriction);
    EXPECT_EQ(linear->radialAngleOffset, 12);
    EXPECT_FALSE(linear->FillImage()->fillClockwise);
    const Path* point = root->FindPath("Paths/Path-2-3")->GetComponent<Path>();
    EXPECT_EQ(point->fillMethod, FillMethod::Point);
    EXPECT_EQ(point->type, ShapeType::Vertical);
    // Defaults of a path the file says nothing about.
    EXPECT_FALSE(point->flip);
    EXPECT_EQ(point->offset, 90);
    EXPECT_FLOAT_EQ(point->completeOffset, 0.85f);
    EXPECT_TRUE(point->quarterRestriction);
}

TEST_F(SceneContractTest, ControllerFieldsByName) {
    ASSERT_TRUE(loader.LoadText(R"({"objects": [
      {"name": "Hand"}, {"name": "Next"}, {"name": "Home"}, {"name": "Win"},
      {"name": "Order", "components": [{"type": "Text"}]},
      {"name": "Red", "components": [{"type": "Pencil", "fields": {"value": [1, 0, 0, 1]}}]},
      {"name": "Controller", "components": [{"type": "GameManager", "fields": {
         "NextButtonToSet": {"object": "Next"}, "HomeButtonToSet": {"object": "Home"},
         "isRunning": false, "SoundEffect": 4, "currentPencil": {"object": "Red"},
         "shapeOrder": {"object": "Order"}, "hand": {"object": "Hand"},
         "Tavo_winDialog": {"object": "Win"}, "shapeLabel": "Letter", "targetQuarter": 180}}]}]})",
                                "scenes/contract.json"));
    const auto* gm = world.FindByName("Controller")->GetComponent<GameManager>();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(engine::Log::Lines(), std::vector<std::string>{});
    EXPECT_EQ(gm->NextButtonToSet.TryGet(), world.FindByName("Next"));
    EXPECT_EQ(gm->HomeButtonToSet.TryGet(), world.FindByName("Home"));
    EXPECT_EQ(gm->Tavo_winDialog.TryGet(), world.FindByName("Win"));
    EXPECT_EQ(gm->hand.TryGet(), world.FindByName("Hand"));
    EXPECT_FALSE(gm->isRunning);
    EXPECT_EQ(gm->SoundEffect, 4);
    EXPECT_EQ(gm->shapeLabel, "Letter");
    EXPECT_EQ(gm->targetQuarter, 180);
    ASSERT_NE(gm->currentPencil.TryGet(), nullptr);
    EXPECT_EQ(gm->currentPencil->value, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(GameManager::instance, gm);
}

}  // namespace
