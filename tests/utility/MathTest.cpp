/*
 * Checks the Math utility's rounding and integer edge cases. A table drives Round, Floor and
 * Ceiling together, so each value is checked against all three. A second test covers Abs at the
 * most negative int and long long, Min and Max over several types, Pow and Sqrt.
 */
#include <Tizen/Base/Utility/Math.h>

#include <gtest/gtest.h>

#include <climits>

using Tizen::Base::Utility::Math;

namespace {

// EXPECT_EQ treats -0.0 and 0.0 as equal, so the -0.4 row checks the value but not the sign of
// zero.
TEST(MathTest, RoundsHalvesAwayFromZeroAndFloorsTowardMinusInfinity) {
    const struct {
        double value, round, floor, ceiling;
    } cases[] = {
        {2.5, 3.0, 2.0, 3.0},     {-2.5, -3.0, -3.0, -2.0}, {2.4, 2.0, 2.0, 3.0},
        {-0.4, -0.0, -1.0, -0.0}, {7.0, 7.0, 7.0, 7.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.round, Math::Round(c.value)) << c.value;
        EXPECT_EQ(c.floor, Math::Floor(c.value)) << c.value;
        EXPECT_EQ(c.ceiling, Math::Ceiling(c.value)) << c.value;
    }
}

TEST(MathTest, AbsMinMaxPowSqrt) {
    EXPECT_EQ(3, Math::Abs(-3));
    EXPECT_EQ(INT_MIN, Math::Abs(INT_MIN));  // wraps, no undefined behaviour
    EXPECT_EQ(LLONG_MIN, Math::Abs(LLONG_MIN));
    EXPECT_EQ(1.5, Math::Abs(-1.5));
    EXPECT_EQ(-2, Math::Min(-2, 5));
    EXPECT_EQ(5LL, Math::Max(-2LL, 5LL));
    EXPECT_EQ(0.5, Math::Min(0.5, 1.5));
    EXPECT_EQ(1024.0, Math::Pow(2.0, 10.0));
    // Squaring the square root of 2 is not exactly 2.0 in double, so this compares within a few
    // units in the last place.
    EXPECT_DOUBLE_EQ(2.0, Math::Sqrt(2.0) * Math::Sqrt(2.0));
}

}  // namespace
