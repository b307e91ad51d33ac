// The two code tables of the lesson screens, at every edge of their ranges.
#include <gtest/gtest.h>

#include <optional>

#include "lessons/scene_steps.h"

namespace {

struct CodeCase {
    char16_t code;
    // Index 0 is a real result (the letter A, or the number 1), so "selects nothing" has to be
    // nullopt.
    std::optional<size_t> letter;  // index from "A"
    std::optional<size_t> number;  // k - 1
};

void PrintTo(const CodeCase& c, std::ostream* os) {
    *os << "code " << int(c.code);
}

class CodeTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(CodeTest, SelectsTheLetterAndTheNumberOfTheCode) {
    EXPECT_EQ(lessons::LetterIndex(GetParam().code), GetParam().letter);
    EXPECT_EQ(lessons::NumberIndex(GetParam().code), GetParam().number);
}

constexpr std::nullopt_t none = std::nullopt;

// Each range is probed at its ends and just outside: '0' and ':' around the digits, '@' and '['
// around the capitals. The numbers run on from digits into letters: '9' gives 8, 'A' gives 9 and
// 'K' gives 19, while 'L' is a letter only. The decimal code names the test, because GoogleTest
// does not accept characters such as ':' in names; a code can therefore appear only once.
INSTANTIATE_TEST_SUITE_P(Edges, CodeTest,
                         ::testing::Values(CodeCase{0, none, none}, CodeCase{u'0', none, none},
                                           CodeCase{u'1', none, 0}, CodeCase{u'9', none, 8},
                                           CodeCase{u':', none, none}, CodeCase{u'@', none, none},
                                           CodeCase{u'A', 0, 9}, CodeCase{u'K', 10, 19},
                                           CodeCase{u'L', 11, none}, CodeCase{u'Z', 25, none},
                                           CodeCase{u'[', none, none}, CodeCase{u'a', none, none},
                                           CodeCase{u'k', none, none}, CodeCase{u'z', none, none},
                                           CodeCase{u'\u00C0', none, none},
                                           CodeCase{0xFFFF, none, none}),
                         [](const auto& info) { return std::to_string(int(info.param.code)); });

}  // namespace
