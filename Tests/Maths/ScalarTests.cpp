/*
 * Checks the scalar maths functions against double precision results from the standard library and
 * against fixed tables of inputs and answers. The tests share only the two constants for infinity
 * and NaN, so they can run in any order. Where a test loops over a table, it streams the input
 * into the failure message, which is how a failing row is told from the others.
 */
#include "ML_FloatToInteger.h"
#include "ML_Scalar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
constexpr float c_infinity = std::numeric_limits<float>::infinity();
constexpr float c_nan = std::numeric_limits<float>::quiet_NaN();

TEST(Scalar, SquareRootIsWithinAnUlpAcrossTheRange)
{
    // Besides everyday values this holds subnormals (1e-40, 1e-45, 5.9e-39, 9.99e-39), the
    // smallest normal float and values close to the largest one, where a root taken by way of the
    // exponent bits is easiest to get wrong.
    const float values[] = {1.0f,  2.0f,   0.25f,   3.0f,   1e-6f,    123456.7f, 1e30f,
                            3e38f, 1e-37f, 1e-40f,  1e-45f, 5.9e-39f, 0.6f,      1.17549435e-38f,
                            16.0f, 1e38f,  7.0e-3f, 2.0e9f, 3.4e38f,  9.99e-39f};
    for (const float value : values)
    {
        const double exact = std::sqrt(static_cast<double>(value));
        const float root = mlSquareRoot(value);
        // The allowed error is the gap from the rounded root to the next float above it. For 16
        // the root is 4 and the gap is 2^-21, about 4.8e-7.
        const double ulp = std::nextafter(static_cast<float>(exact), c_infinity) - static_cast<float>(exact);
        EXPECT_LE(std::fabs(root - exact), ulp) << value;
    }
}

TEST(Scalar, SquareRootOfAnExactSquareIsExact)
{
    // Lengths of unit and axis vectors and scales read back from matrices rely on these being exact.
    const std::pair<float, float> squares[] = {
        {1.0f, 1.0f},  {4.0f, 2.0f},       {0.25f, 0.5f},         {9.0f, 3.0f},        {25.0f, 5.0f},
        {6.25f, 2.5f}, {65536.0f, 256.0f}, {0x1p-140f, 0x1p-70f}, {0x1p100f, 0x1p50f}, {1.0f / 64.0f, 0.125f},
    };
    for (const auto& [square, root] : squares)
    {
        // No tolerance here: 0x1p-140f is subnormal, yet its root 2^-70 is a normal float and must
        // come out exactly.
        EXPECT_EQ(mlSquareRoot(square), root) << square;
    }
}

TEST(Scalar, SquareRootPassesZeroNegativesAndNonNumbersThrough)
{
    EXPECT_EQ(mlSquareRoot(0.0f), 0.0f);
    // A negative input comes back unchanged instead of as NaN. The arc cosine test for arguments
    // past 1 depends on this.
    EXPECT_EQ(mlSquareRoot(-4.0f), -4.0f);
    EXPECT_EQ(mlSquareRoot(c_infinity), c_infinity);
    EXPECT_TRUE(std::isnan(mlSquareRoot(c_nan)));
}

TEST(Scalar, IsValidRejectsOnlyNonNumbersAndInfinities)
{
    // Negated NaN and infinity show that the sign bit plays no part, and denorm_min that a
    // subnormal still counts as valid.
    const std::pair<float, bool> cases[] = {
        {c_nan, false},
        {-c_nan, false},
        {c_infinity, false},
        {-c_infinity, false},
        {std::numeric_limits<float>::max(), true},
        {-std::numeric_limits<float>::max(), true},
        {std::numeric_limits<float>::denorm_min(), true},
        {0.0f, true},
        {-0.0f, true},
        {mlFloatMax, true},
    };
    for (const auto& [value, valid] : cases)
    {
        EXPECT_EQ(mlIsValid(value), valid) << value;
    }
}

TEST(Scalar, FloatMaxIsATenthOfTheTypesMaximum)
{
    EXPECT_EQ(mlFloatMax, 3.4028235e37f);
    EXPECT_LT(mlFloatMax, std::numeric_limits<float>::max());
}

TEST(Scalar, FloatToIntegerTruncatesAndHoldsAtTheEnds)
{
    // A plain cast of NaN or of a value out of range is undefined in C++, so these rows fix the
    // results: NaN gives 0 and 3e9 stops at INT32_MAX.
    const std::pair<float, int32_t> toInt32[] = {
        {2.9f, 2},
        {-2.9f, -2},
        {-0.5f, 0},
        {c_nan, 0},
        {c_infinity, INT32_MAX},
        {-c_infinity, INT32_MIN},
        {3e9f, INT32_MAX},
        {-3e9f, INT32_MIN},
        {2147483520.0f, 2147483520},  // the largest float below 2^31
        {2147483648.0f, INT32_MAX},
        {-2147483648.0f, INT32_MIN},
    };
    for (const auto& [value, integer] : toInt32)
    {
        EXPECT_EQ(mlFloatToInteger(value), integer) << value;
    }

    const std::pair<float, int16_t> toInt16[] = {{32766.9f, 32766}, {40000.0f, 32767}, {-40000.0f, -32768}};
    for (const auto& [value, integer] : toInt16)
    {
        EXPECT_EQ(mlFloatToInteger<int16_t>(value), integer) << value;
    }

    // 255.9 is cut to 255 by truncation, while 300 is held there by the upper limit.
    const std::pair<float, uint8_t> toByte[] = {{255.9f, 255}, {300.0f, 255}, {-1.0f, 0}, {127.5f, 127}};
    for (const auto& [value, integer] : toByte)
    {
        EXPECT_EQ(mlFloatToInteger<uint8_t>(value), integer) << value;
    }

    EXPECT_EQ(mlFloatToInteger<uint32_t>(4e9f), 4000000000u);
    EXPECT_EQ(mlFloatToInteger<uint32_t>(-4e9f), 0u);
    EXPECT_EQ(mlFloatToInteger<int64_t>(1e19), INT64_MAX);
}

TEST(Scalar, InterpolateWeighsTheEnds)
{
    EXPECT_EQ(mlInterpolate(0.0f, 3.0f, 7.0f), 3.0f);
    EXPECT_EQ(mlInterpolate(1.0f, 3.0f, 7.0f), 7.0f);
    EXPECT_EQ(mlInterpolate(0.25f, 3.0f, 7.0f), 4.0f);
    // The weight is not clamped to 1: 3 + 2 * (7 - 3) = 11.
    EXPECT_EQ(mlInterpolate(2.0f, 3.0f, 7.0f), 11.0f);
}
}  // namespace
