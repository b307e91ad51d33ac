// The catalogue's registration: its entries outlive its object, a catalogue of
// a later frame replaces it, one of the same frame does not.
#include "tracing_base/shapes_manager.h"

#include <gtest/gtest.h>

#include "tests/kit/world_fixture.h"

namespace {

class CatalogueTest : public testkit::WorldFixture {
  protected:
    void SetUp() override {
        RegisterCatalogueScripts();
        // The selection is static and outlives a test's world; TwinsKeepTheirOwnSlots relies on
        // starting from 0.
        ShapesManager::Shape::selectedShapeID = 0;
    }
    // A catalogue with count entries whose templates are named prefix0, prefix1, ...
    template <class Catalogue>
    engine::GameObject& Add(int count, const std::string& prefix) {
        engine::GameObject& holder = world.CreateObject(prefix + "Catalogue");
        // Held inactive until its entries are filled in, so the catalogue registers with a
        // complete list. Registration is done when Add returns, without a Step.
        holder.SetActive(false);
        auto& catalogue = holder.AddComponent<Catalogue>();
        for (int i = 0; i < count; ++i) {
            typename Catalogue::Shape entry;
            entry.gamePrefab = &world.CreateTemplate(prefix + std::to_string(i));
            catalogue.shapes.push_back(entry);
        }
        holder.SetActive(true);
        // Valid only until the next Step, which destroys the catalogue's object.
        return holder;
    }
};

// After the Step the object is gone, yet selecting 3 still yields the template n3.
TEST_F(CatalogueTest, EntriesStayAfterTheObjectIsGone) {
    Add<ShapesManager>(10, "n");
    Step();
    EXPECT_EQ(world.FindByName("nCatalogue"), nullptr);
    ASSERT_NE(ShapesManager::instance, nullptr);
    ASSERT_EQ(ShapesManager::instance->shapes.size(), 10u);
    ShapesManager::Shape::selectedShapeID = 3;
    EXPECT_EQ(ShapesManager::instance->GetCurrentShape().gamePrefab->name(), "n3");
}

TEST_F(CatalogueTest, LaterFrameReplacesSameFrameDoesNot) {
    Add<ShapesManager>(10, "first");
    Add<ShapesManager>(4, "second");
    // Ends the frame the first two share. The first keeps its place with 10 entries, and "letters"
    // then counts as a later frame's catalogue.
    Step();
    EXPECT_EQ(ShapesManager::instance->shapes.size(), 10u);
    ShapesManager::Shape::selectedShapeID = 7;
    Add<ShapesManager>(26, "letters");
    Step();
    EXPECT_EQ(ShapesManager::instance->shapes.size(), 26u);
    // Replacing the catalogue leaves the selection alone.
    EXPECT_EQ(ShapesManager::Shape::selectedShapeID, 7);
}

TEST_F(CatalogueTest, NewEntryDefaults) {
    const ShapesManager::Shape entry;
    EXPECT_EQ(entry.starsTimePeriod, 15);
    EXPECT_EQ(entry.starsNumber, StarsNumber::ZERO);
    EXPECT_TRUE(entry.isLocked);
    EXPECT_TRUE(entry.gamePrefab.IsEmpty());
    EXPECT_EQ(ShapesManager::shapePrefix, "Numbers");
    EXPECT_EQ(ShapesManagerAlphabets::shapePrefix, "Numbers");
}

// Both register in the same frame and both stay, because the first-one-wins rule applies within
// one catalogue class. The selection is separate as well.
TEST_F(CatalogueTest, TwinsKeepTheirOwnSlots) {
    Add<ShapesManager>(3, "main");
    Add<ShapesManager2>(5, "twin");
    Step();
    EXPECT_EQ(ShapesManager::instance->shapes.size(), 3u);
    EXPECT_EQ(ShapesManager2::instance->shapes.size(), 5u);
    ShapesManager2::Shape::selectedShapeID = 4;
    EXPECT_EQ(ShapesManager::Shape::selectedShapeID, 0);
}

TEST_F(CatalogueTest, CatalogueOfAnEndedWorldIsReplaced) {
    {
        engine::World other;
        engine::GameObject& holder = other.CreateObject("Old");
        holder.SetActive(false);
        // Two default entries without templates will do, as only the number of entries is
        // compared.
        holder.AddComponent<ShapesManager>().shapes.resize(2);
        holder.SetActive(true);
        // The world ends before its end of frame destroys the catalogue's object.
    }
    // No Step comes between this and the check: the new catalogue must take over at once, although
    // the old one's frame never ended.
    Add<ShapesManager>(6, "new");
    EXPECT_EQ(ShapesManager::instance->shapes.size(), 6u);
}

}  // namespace
