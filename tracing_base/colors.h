#pragma once
// Named colours of the timer and progress display.
#include "engine/math.h"

struct Colors {
    static constexpr engine::Color greenColor{0, 1, 0, 1};
    static constexpr engine::Color whiteColor{1, 1, 1, 1};
    static constexpr engine::Color yellowColor{1, 0.92156863f, 0.015686275f, 1};  // 255, 235, 4
    static constexpr engine::Color redColor{1, 0, 0, 1};
    static constexpr engine::Color cyanColor{0, 1, 1, 1};
};
