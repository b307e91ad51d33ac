// Arguments of bound operations reach the operation in the kind it takes.
#include <gtest/gtest.h>

#include "engine/reflect.h"

namespace {

TEST(ConvertArgument, TextHoldingAWholeNumberPassesForAnInt) {
    // want is compared only where ok is true, so the 0 in refused rows is never checked.
    struct Case {
        engine::Value in;
        bool ok;
        int want;
    };
    // The whole text must be the number, so a trailing letter or leading space is refused, as is a
    // value too large for int. A float drops its fraction, 2.9 giving 2, and an empty Value passes
    // as 0 although empty text does not.
    const Case cases[] = {{engine::Value(std::string("7")), true, 7},
                          {engine::Value(std::string("-3")), true, -3},
                          {engine::Value(std::string("")), false, 0},
                          {engine::Value(std::string("7a")), false, 0},
                          {engine::Value(std::string(" 7")), false, 0},
                          {engine::Value(std::string("99999999999")), false, 0},
                          {engine::Value(2.9f), true, 2},
                          {engine::Value(), true, 0}};
    for (const Case& c : cases) {
        engine::Value out;
        EXPECT_EQ(engine::ConvertArgument(c.in, engine::ArgKind::Int, out), c.ok)
            << c.in.Describe();
        if (c.ok) {
            // std::get throws if out holds another kind, so this checks the type too.
            EXPECT_EQ(std::get<int>(out.data), c.want) << c.in.Describe();
        }
    }
}

}  // namespace
