// The stroke-name rules the tracing screen, the album and the shape generator
// share: which names carry a colour key, and the names the generator writes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tracing_base/scene_contract.h"

namespace {

struct NameCase {
    const char* caseName;
    std::string name;
    bool hasEnds;
    int from = 0, to = 0;
};

class StrokeNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(StrokeNames, CarryTwoPlainNumbersOrNone) {
    const NameCase& c = GetParam();
    const std::optional<contract::StrokeEnds> ends = contract::ParseStrokeName(c.name);
    ASSERT_EQ(ends.has_value(), c.hasEnds) << c.name;
    if (!ends) return;
    EXPECT_EQ(ends->from, c.from);
    EXPECT_EQ(ends->to, c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Contract, StrokeNames,
    ::testing::Values(
        NameCase{"Plain", "Path-3-4", true, 3, 4}, NameCase{"Zeros", "Path-0-0", true, 0, 0},
        NameCase{"MoreParts", "Path-12-3-curve", true, 12, 3},
        NameCase{"OtherWord", "A-1-2", true, 1, 2},
        // Text another reader might take as a number, read as none.
        NameCase{"PlusSign", "Path-+1-2", false}, NameCase{"PlusSignSecond", "Path-1-+2", false},
        NameCase{"Space", "Path- 1-2", false}, NameCase{"EmptyNumber", "Path--1-2", false},
        NameCase{"Fraction", "Path-1-2.5", false}, NameCase{"TrailingText", "Path-1-2b", false},
        NameCase{"TooLarge", "Path-1-99999999999", false}, NameCase{"OneNumber", "Path-4", false},
        NameCase{"NoDash", "Stroke", false}, NameCase{"Empty", "", false}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.caseName; });

TEST(StrokeNames, WhatTheGeneratorWritesReadsBackToTheSameNumbers) {
    for (int from : {0, 7, 123})
        for (int to : {1, 8, 4567}) {
            const std::string name = contract::StrokeName(from, to);
            const std::optional<contract::StrokeEnds> ends = contract::ParseStrokeName(name);
            ASSERT_TRUE(ends) << name;
            EXPECT_EQ(ends->from, from) << name;
            EXPECT_EQ(ends->to, to) << name;
        }
    EXPECT_EQ(contract::StrokeName(2, 3), "Path-2-3");
}

TEST(HandParameter, ReplacesEveryPathWordByTheShapesTitle) {
    EXPECT_EQ(contract::ShapeTitle("A-letter"), "A");
    EXPECT_EQ(contract::ShapeTitle("Seven"), "Seven");
    EXPECT_EQ(contract::HandParameter("A-letter", "Path-1-2"), "A-1-2");
    EXPECT_EQ(contract::HandParameter("B", "Path-Path-0"), "B-B-0");
    // A title that itself holds the word must not be replaced again.
    EXPECT_EQ(contract::HandParameter("Pathway-x", "Path-0-1"), "Pathway-0-1");
    EXPECT_EQ(contract::HandParameter("Z", "Stroke"), "Stroke");
}

}  // namespace
