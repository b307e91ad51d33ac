// The stored tracing progress: keys, round trips through the store, saves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/world.h"
#include "tracing_base/colors.h"
#include "tracing_base/common_util.h"
#include "tracing_base/data_manager.h"

namespace {

// The log is cleared because its lines are static and would otherwise carry over from one test to
// the next, spoiling the counts below. Handing the store to the world is what connects
// DataManager's static calls to prefs(): a value written through one is read back through the
// other. The tests also compare the live values in prefs() with backend->Saved(), the copy that
// exists only after a save.
class ProgressStore : public ::testing::Test {
  protected:
    ProgressStore() {
        engine::Log::Clear();
        world.SetPrefs(store);
    }
    engine::Prefs& prefs() { return *store; }

    // Has to stay above store: members are initialised in the order they are declared, and store's
    // initialiser already uses backend.
    std::shared_ptr<engine::MemoryPrefsBackend> backend =
        std::make_shared<engine::MemoryPrefsBackend>();
    std::shared_ptr<engine::Prefs> store = std::make_shared<engine::Prefs>(backend);
    engine::World world;
};

// Compares the bytes because == is too weak for a bit-for-bit check: it takes -0.0f and 0.0f as
// equal, and a NaN as different from itself.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct KeyCase {
    std::string key;
    std::string expected;
};

TEST_F(ProgressStore, KeysAreBuiltFromTheNumbersPrefix) {
    // The numbers go into the key as they are, without a range check or padding, so -1 gives a
    // double dash. These strings name progress that is already stored; a changed format would
    // leave old values unread.
    const KeyCase cases[] = {
        {DataManager::GetStarsStrKey(4), "Numbers-Shape-4-Stars"},
        {DataManager::GetLockedStrKey(4), "Numbers-Shape-4-isLocked"},
        {DataManager::GetPathStrKey(4, 0, 1), "Numbers-Shape-4-Path-0-1"},
        {DataManager::GetStarsStrKey(0), "Numbers-Shape-0-Stars"},
        {DataManager::GetLockedStrKey(25), "Numbers-Shape-25-isLocked"},
        {DataManager::GetPathStrKey(12, 10, 11), "Numbers-Shape-12-Path-10-11"},
        {DataManager::GetStarsStrKey(-1), "Numbers-Shape--1-Stars"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.key, c.expected);
}

TEST_F(ProgressStore, FreshInstallReadsZeroStarsUnlockedAndWhite) {
    EXPECT_EQ(DataManager::GetShapeStars(0), StarsNumber::ZERO);
    EXPECT_FALSE(DataManager::IsShapeLocked(0));
    EXPECT_EQ(DataManager::GetShapePathColor(0, 0, 1), Colors::whiteColor);
    EXPECT_TRUE(prefs().Values().empty()) << "reads must not write defaults";
}

// The loop index serves as the expected integer too, so ZERO to THREE must map to 0 to 3 in this
// order. ZERO is written and saved like the others, although a missing key would read the same.
TEST_F(ProgressStore, StarsRoundTripAsIntegersAndEachWriteIsSaved) {
    const StarsNumber all[] = {StarsNumber::ZERO, StarsNumber::ONE, StarsNumber::TWO,
                               StarsNumber::THREE};
    for (int i = 0; i < 4; ++i) {
        const int savesBefore = backend->SaveCount();
        DataManager::SaveShapeStars(3, all[i]);
        EXPECT_EQ(backend->SaveCount(), savesBefore + 1);
        // The saved copy, not only the live map, holds the new value.
        EXPECT_EQ(backend->Saved().at("Numbers-Shape-3-Stars"), engine::PrefValue(i));
        EXPECT_EQ(DataManager::GetShapeStars(3), all[i]);
    }
}

TEST_F(ProgressStore, StarValueOutsideTheEnumerationIsStoredAsMinusOne) {
    DataManager::SaveShapeStars(2, static_cast<StarsNumber>(7));
    // The default of 99 tells a stored -1 from a missing key, which would come back as 99.
    EXPECT_EQ(prefs().GetInt("Numbers-Shape-2-Stars", 99), -1);
    EXPECT_EQ(DataManager::GetShapeStars(2), StarsNumber::ZERO);
}

// Writing straight into the store goes round the conversion done by SaveShapeStars, so numbers it
// would not produce can be tried. Too large a number is not clamped to the best rating: 4 reads as
// ZERO, not THREE.
TEST_F(ProgressStore, StoredStarIntegersOutsideOneToThreeReadAsZero) {
    const std::pair<int, StarsNumber> cases[] = {
        {0, StarsNumber::ZERO},    {1, StarsNumber::ONE},  {2, StarsNumber::TWO},
        {3, StarsNumber::THREE},   {4, StarsNumber::ZERO}, {-1, StarsNumber::ZERO},
        {1000, StarsNumber::ZERO},
    };
    for (const auto& [stored, expected] : cases) {
        prefs().SetInt(DataManager::GetStarsStrKey(6), stored);
        EXPECT_EQ(DataManager::GetShapeStars(6), expected) << "stored " << stored;
    }
}

TEST_F(ProgressStore, LockRoundTripsAsOneAndZeroAndEachWriteIsSaved) {
    // The values go true, false, true so that a write is seen to replace the opposite value in
    // both directions, and not only to fill an empty key.
    for (bool locked : {true, false, true}) {
        const int savesBefore = backend->SaveCount();
        DataManager::SaveShapeLockedStatus(5, locked);
        EXPECT_EQ(backend->SaveCount(), savesBefore + 1);
        EXPECT_EQ(backend->Saved().at("Numbers-Shape-5-isLocked"),
                  engine::PrefValue(locked ? 1 : 0));
        EXPECT_EQ(DataManager::IsShapeLocked(5), locked);
    }
}

// The reading compares with 1 and does not use C++ truth, under which 2, -1 and 100 would all
// count as locked.
TEST_F(ProgressStore, OnlyAStoredOneReadsAsLocked) {
    for (int stored : {0, 2, -1, 100}) {
        prefs().SetInt(DataManager::GetLockedStrKey(1), stored);
        EXPECT_FALSE(DataManager::IsShapeLocked(1)) << "stored " << stored;
    }
}

TEST_F(ProgressStore, PathColourIsStoredAsTextAndSaved) {
    const int savesBefore = backend->SaveCount();
    DataManager::SaveShapePathColor(4, 0, 1, Colors::redColor);
    EXPECT_EQ(backend->SaveCount(), savesBefore + 1);
    EXPECT_EQ(backend->Saved().at("Numbers-Shape-4-Path-0-1"),
              engine::PrefValue(std::string("1,0,0,1")));
}

TEST_F(ProgressStore, PathColoursReadBackBitForBit) {
    // The values are picked to break a lossy text form: thirds without a finite binary fraction,
    // 0.99999994f just below 1, a negative zero, components outside 0 to 1 that must not be
    // clamped, and 1e-45f, which is stored as the smallest float above zero.
    const engine::Color cases[] = {
        Colors::redColor,
        Colors::yellowColor,
        Colors::cyanColor,
        {1.0f / 3, 2.0f / 3, 0.1f, 0.7f},
        {0.001f, 1e-7f, 0.99999994f, 0.5f},
        {-0.0f, -0.25f, 1.5f, 123456.789f},
        {1e-38f, 3.4e38f, 1e-45f, 0.30000001f},
    };
    // Gives each colour a path key of its own, 0-1, 1-2 and so on, so that a failed write can't be
    // hidden by the colour stored before it.
    int from = 0;
    for (const auto& c : cases) {
        DataManager::SaveShapePathColor(7, from, from + 1, c);
        const engine::Color back = DataManager::GetShapePathColor(7, from, from + 1);
        const std::string text = prefs().GetString(DataManager::GetPathStrKey(7, from, from + 1));
        EXPECT_TRUE(SameBits(back.r, c.r) && SameBits(back.g, c.g) && SameBits(back.b, c.b) &&
                    SameBits(back.a, c.a))
            << text;
        ++from;
    }
    EXPECT_EQ(engine::Log::Lines().size(), 0u);
}

// Shortest means the fewest digits that still parse to the same float. 0.1f needs only "0.1",
// while the green of yellowColor needs all eight digits of 0.92156863. Small values may take
// exponent form, as 1e-07 does.
TEST_F(ProgressStore, ColourTextIsTheShortestThatReadsBack) {
    const std::pair<engine::Color, std::string> cases[] = {
        {Colors::redColor, "1,0,0,1"},
        {{0.5f, 0.25f, 1, 1}, "0.5,0.25,1,1"},
        {Colors::yellowColor, "1,0.92156863,0.015686275,1"},
        {{0.1f, 0.2f, 0.3f, 1}, "0.1,0.2,0.3,1"},
        {{1e-7f, 0, 0, 1}, "1e-07,0,0,1"},
    };
    for (const auto& [colour, text] : cases) EXPECT_EQ(CommonUtil::ColorToStringRGBA(colour), text);
}

TEST_F(ProgressStore, NonFiniteComponentsReadBack) {
    const engine::Color c{INFINITY, -INFINITY, std::nanf(""), 1};
    const engine::Color back = CommonUtil::StringRGBAToColor(CommonUtil::ColorToStringRGBA(c));
    EXPECT_EQ(back.r, INFINITY);
    EXPECT_EQ(back.g, -INFINITY);
    // NaN differs from itself, so EXPECT_EQ can't be used for this component.
    EXPECT_TRUE(std::isnan(back.b));
    EXPECT_EQ(back.a, 1);
}

struct ColourTextCase {
    const char* text;
    engine::Color expected;
    int logLines;
};

// The text is split at commas and needs at least four parts, the first four being whole numbers or
// decimals with nothing left over, so "1x" fails. One bad part rejects the whole colour: the
// result is all zeros and one log line, not a half-filled colour. Empty text gives the same zeros
// but counts as no value and logs nothing.
TEST_F(ProgressStore, ColourTextReading) {
    const engine::Color none{0, 0, 0, 0};
    const ColourTextCase cases[] = {
        {"0.5,0.25,1,1", {0.5f, 0.25f, 1, 1}, 0},
        {"1,0,0,1,0.5", {1, 0, 0, 1}, 0},  // parts beyond the fourth are ignored
        {"1,0,0,1,junk", {1, 0, 0, 1}, 0},
        {"1e-1,-2,+3,4", {0.1f, -2, 3, 4}, 0},
        {"", none, 0},
        {"0.5,0.25", none, 1},
        {"0.5", none, 1},
        {"a,0,0,1", none, 1},
        {"1,,0,1", none, 1},
        {"1,0,0,1x", none, 1},
        {"0,5;0,5", none, 1},
        {"1,0,0,", none, 1},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that the count below belongs to this text alone.
        engine::Log::Clear();
        EXPECT_EQ(CommonUtil::StringRGBAToColor(c.text), c.expected) << '"' << c.text << '"';
        EXPECT_EQ(static_cast<int>(engine::Log::Lines().size()), c.logLines)
            << '"' << c.text << '"';
    }
}

// Bad text and a missing key read differently: a path that was not stored is white, as on a fresh
// install, while stored text that can't be parsed gives all zeros. The log line has to quote the
// text.
TEST_F(ProgressStore, StoredBadColourTextLogsAndReadsTransparentBlack) {
    prefs().SetString(DataManager::GetPathStrKey(2, 3, 4), "0.5,0.25");
    EXPECT_EQ(DataManager::GetShapePathColor(2, 3, 4), (engine::Color{0, 0, 0, 0}));
    // An ASSERT, because the next line indexes the first log line and must not run when there is
    // none.
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_NE(engine::Log::Lines()[0].find("0.5,0.25"), std::string::npos);

    engine::Log::Clear();
    prefs().SetString(DataManager::GetPathStrKey(2, 4, 5), "");
    EXPECT_EQ(DataManager::GetShapePathColor(2, 4, 5), (engine::Color{0, 0, 0, 0}));
    EXPECT_EQ(engine::Log::Lines().size(), 0u);
}

TEST_F(ProgressStore, ConversionTables) {
    EXPECT_EQ(CommonUtil::ShapeStarsNumberEnumToIntNumber(StarsNumber::ZERO), 0);
    EXPECT_EQ(CommonUtil::ShapeStarsNumberEnumToIntNumber(StarsNumber::THREE), 3);
    EXPECT_EQ(CommonUtil::ShapeStarsNumberEnumToIntNumber(static_cast<StarsNumber>(-2)), -1);
    EXPECT_EQ(CommonUtil::ShapeStarsNumberEnumToIntNumber(static_cast<StarsNumber>(4)), -1);
    // The two directions treat bad input differently. An integer outside 1 to 3 becomes ZERO and
    // so returns as 0, for example 5 to ZERO to 0, whereas an enumerator outside the range becomes
    // -1 as checked above.
    for (int i = -3; i <= 6; ++i) {
        const StarsNumber s = CommonUtil::IntNumberToShapeStarsNumberEnum(i);
        EXPECT_EQ(CommonUtil::ShapeStarsNumberEnumToIntNumber(s), i >= 1 && i <= 3 ? i : 0);
        EXPECT_EQ(CommonUtil::ZeroOneToTrueFalseBool(i), i == 1);
    }
}

TEST_F(ProgressStore, AccuracyIsStoredUnderItsOwnKeyBesideTheStars) {
    EXPECT_EQ(DataManager::GetAccuracyStrKey(4), "Numbers-Shape-4-Accuracy");
    // Progress stored before accuracy was measured has none.
    prefs().SetInt(DataManager::GetStarsStrKey(4), 3);
    // No stored accuracy must stay distinct from an accuracy of 0, hence nullopt here and a plain
    // 0 for the stored 0 further down.
    EXPECT_EQ(DataManager::GetShapeAccuracy(4), std::nullopt);

    const int savesBefore = backend->SaveCount();
    DataManager::SaveShapeAccuracy(4, 92);
    EXPECT_EQ(backend->SaveCount(), savesBefore + 1);
    EXPECT_EQ(DataManager::GetShapeAccuracy(4), 92);
    EXPECT_EQ(prefs().GetInt("Numbers-Shape-4-Accuracy"), 92);
    // The rating's key and value are untouched.
    EXPECT_EQ(prefs().GetInt("Numbers-Shape-4-Stars"), 3);
    EXPECT_EQ(DataManager::GetShapeAccuracy(5), std::nullopt);

    struct Case {
        int written;  // straight into the store
        int read;
    };
    // Reading clamps to 0 to 100 whatever the store holds: -7 reads as 0 and 250 as 100.
    for (const Case c : {Case{0, 0}, Case{100, 100}, Case{-7, 0}, Case{250, 100}}) {
        prefs().SetInt(DataManager::GetAccuracyStrKey(6), c.written);
        EXPECT_EQ(DataManager::GetShapeAccuracy(6), c.read) << c.written;
    }
    // Saving clamps as well. The check reads prefs() directly, since GetShapeAccuracy would turn a
    // stored 140 into 100 and hide the difference.
    DataManager::SaveShapeAccuracy(7, 140);
    EXPECT_EQ(prefs().GetInt("Numbers-Shape-7-Accuracy"), 100);
}

}  // namespace
