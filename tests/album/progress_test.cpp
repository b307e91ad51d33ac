// The star rating: bar fill, bar colour, star sprites and the rating kept.
#include <gtest/gtest.h>

#include <cmath>

#include "album/progress.h"
#include "tests/album/album_fixture.h"
#include "tracing/game_manager.h"
#include "tracing_base/colors.h"

namespace {

using albumtest::AlbumFixture;

class ProgressTest : public AlbumFixture {
  protected:
    // Marks every star so a star the rating leaves alone is told apart.
    void MarkStars(const Rating& r) {
        for (auto* star : r.stars) star->sprite = untouched;
    }
    // A third sprite, different from starOn and starOff, so that a star nobody assigned can be
    // recognised by its pointer.
    std::shared_ptr<engine::Sprite> untouched = engine::MakeSolidSprite(1, 1, {}, "untouched");
};

enum Star { On, Off, Untouched };

struct RatingCase {
    float t;
    StarsNumber rating;
    engine::Color colour;
    float fill;
    Star stars[3];
};

TEST_F(ProgressTest, RatesAgainstAFifteenSecondPeriod) {
    SetUpTracing(15);
    Rating r = MakeRating();
    const engine::Color green = Colors::greenColor, yellow = Colors::yellowColor,
                        red = Colors::redColor;
    // With a period of 15 the bar runs empty over three periods, 45 s: at 22.5 it shows 1 - 22.5 /
    // 45 = 0.5. Each limit belongs to the better rating, so 15 is still THREE and 30 still TWO.
    // Times outside 0 to 45 have their fill clamped, and a negative time rates as ONE although the
    // bar is full. TWO and ONE only switch stars off; the lit ones keep what an earlier THREE gave
    // them.
    const RatingCase cases[] = {
        {0.0f, StarsNumber::THREE, green, 1.0f, {On, On, On}},
        {15.0f, StarsNumber::THREE, green, 1 - 15.0f / 45, {On, On, On}},
        {15.01f, StarsNumber::TWO, yellow, 1 - 15.01f / 45, {Untouched, Untouched, Off}},
        {22.5f, StarsNumber::TWO, yellow, 0.5f, {Untouched, Untouched, Off}},
        {30.0f, StarsNumber::TWO, yellow, 1 - 30.0f / 45, {Untouched, Untouched, Off}},
        {30.01f, StarsNumber::ONE, red, 1 - 30.01f / 45, {Untouched, Off, Off}},
        {45.0f, StarsNumber::ONE, red, 0.0f, {Untouched, Off, Off}},
        {60.0f, StarsNumber::ONE, red, 0.0f, {Untouched, Off, Off}},
        {-1.0f, StarsNumber::ONE, red, 1.0f, {Untouched, Off, Off}},
    };
    for (const auto& c : cases) {
        // The same rating object goes through all cases, so stars and bar colour are reset first;
        // otherwise a value left by the previous case could pass for a new one.
        MarkStars(r);
        r.bar->color = {};
        r.progress->SetProgress(c.t);
        EXPECT_EQ(r.progress->starsNumber, c.rating) << "t = " << c.t;
        EXPECT_EQ(r.bar->color, c.colour) << "t = " << c.t;
        EXPECT_FLOAT_EQ(r.bar->FillAmount(), c.fill) << "t = " << c.t;
        for (int i = 0; i < 3; ++i) {
            const auto& expected = c.stars[i] == On    ? starOn
                                   : c.stars[i] == Off ? starOff
                                                       : untouched;
            EXPECT_EQ(r.stars[i]->sprite, expected) << "t = " << c.t << ", star " << i + 1;
        }
    }
}

// With a period of 0 the plain formula would divide 0 by 0 at the start and give NaN. All rating
// limits fall together at 0, so THREE holds only at t = 0 and the next moment is ONE.
TEST_F(ProgressTest, ZeroPeriodGivesAFullBarAtZeroAndAnEmptyOneAfter) {
    SetUpTracing(0);
    Rating r = MakeRating();
    const std::pair<float, float> fills[] = {{0.0f, 1.0f}, {0.01f, 0.0f}, {5.0f, 0.0f}};
    for (const auto& [t, fill] : fills) {
        r.progress->SetProgress(t);
        EXPECT_FALSE(std::isnan(r.bar->FillAmount())) << "t = " << t;
        EXPECT_EQ(r.bar->FillAmount(), fill) << "t = " << t;
        EXPECT_EQ(r.progress->starsNumber, t == 0 ? StarsNumber::THREE : StarsNumber::ONE)
            << "t = " << t;
    }
}

TEST_F(ProgressTest, WithoutAControllerShapeNothingChanges) {
    SetUpTracing(15);
    Rating r = MakeRating();
    // Sets up a known state, TWO with a yellow bar. A time of 40 would turn it to ONE and red, so
    // unchanged values prove that the later calls did nothing.
    r.progress->SetProgress(20);
    ASSERT_EQ(r.progress->starsNumber, StarsNumber::TWO);
    const float fill = r.bar->FillAmount();

    GameManager::Registered()->shape = nullptr;
    r.progress->SetProgress(40);
    EXPECT_EQ(r.progress->starsNumber, StarsNumber::TWO);
    EXPECT_EQ(r.bar->FillAmount(), fill);
    EXPECT_EQ(r.bar->color, Colors::yellowColor);

    // First only the manager's shape was missing; now the manager itself is gone, which is a
    // separate case to survive.
    GameManager::instance.Reset();
    r.progress->SetProgress(40);
    EXPECT_EQ(r.progress->starsNumber, StarsNumber::TWO);
    EXPECT_EQ(r.bar->FillAmount(), fill);
}

TEST_F(ProgressTest, EmptyStarImagesAndBarAreSkipped) {
    SetUpTracing(15);
    Rating r = MakeRating();
    // No Step may come after this, because the first frame would fill the empty bar reference
    // again from the rating's own object.
    r.progress->progressImage = nullptr;
    r.progress->levelStars[1] = nullptr;
    for (float t : {1.0f, 20.0f, 40.0f}) r.progress->SetProgress(t);
    EXPECT_EQ(r.progress->starsNumber, StarsNumber::ONE);
    // r.bar still points at the image the rating has let go, so it shows that nothing was written:
    // at t = 40 the fill would be about 0.11.
    EXPECT_EQ(r.bar->FillAmount(), 1.0f);
    EXPECT_EQ(r.stars[1]->sprite, nullptr);
    EXPECT_EQ(r.stars[0]->sprite, starOn);
    EXPECT_EQ(r.stars[2]->sprite, starOff);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(ProgressTest, FirstCreatedRatingHoldsTheSlotUntilItsObjectIsDestroyed) {
    Rating first = MakeRating();
    EXPECT_EQ(Progress::instance, first.progress);
    MakeRating();
    EXPECT_EQ(Progress::instance, first.progress);

    world.Destroy(*first.object);
    MakeRating();
    EXPECT_EQ(Progress::instance, first.progress) << "destruction takes effect at the frame's end";
    Step();
    // The ratings made in the meantime do not move up into the free slot; only one created after
    // this point takes it.
    EXPECT_EQ(Progress::instance, nullptr);
    Rating later = MakeRating();
    EXPECT_EQ(Progress::instance, later.progress);
}

TEST_F(ProgressTest, FirstFrameTakesTheBarOnItsOwnObjectOnlyWhenEmpty) {
    Rating own = MakeRating();
    own.progress->progressImage = nullptr;
    Rating preset = MakeRating();
    engine::Image& other = world.CreateObject("OtherBar").AddComponent<engine::Image>();
    preset.progress->progressImage = &other;
    Step();
    EXPECT_EQ(own.progress->progressImage.TryGet(), own.bar);
    EXPECT_EQ(preset.progress->progressImage.TryGet(), &other);
}

}  // namespace
