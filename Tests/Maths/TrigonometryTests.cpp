/*
 * Measures the trigonometric functions against double precision references, by worst error over a
 * sweep, by fixed cases or by sampled angles. Angle wrapping is checked both by value and by
 * direction, since angles a whole turn apart have the same sine and cosine. The interpolation
 * tests rely on the start, not the end, being moved by whole turns.
 */
#include "DoubleModel.h"
#include "ML_Trigonometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using model::c_pi;

TEST(Trigonometry, SinCosAgreeWithTheModel)
{
    // 100 is almost 16 turns, so the reduction of larger angles is covered as well.
    for (const double angle : {-3.0, -0.5, 0.0, 0.7, 1.5707963, 2.5, 100.0})
    {
        float sine = 0.0f;
        float cosine = 0.0f;
        mlSinCos(static_cast<float>(angle), sine, cosine);
        EXPECT_NEAR(sine, std::sin(angle), 1e-6) << angle;
        EXPECT_NEAR(cosine, std::cos(angle), 1e-6) << angle;
    }
}

TEST(Trigonometry, FastFunctionsStayCloseToTheModelOverTheirRange)
{
    constexpr int steps = 400;
    double sineError = 0.0;  // over [-pi/2, pi/2]
    double outerSineError = 0.0;
    double arcTanError = 0.0;
    double arcCosError = 0.0;
    for (int step = 0; step <= steps; ++step)
    {
        const double fraction = static_cast<double>(step) / steps;
        const float angle = static_cast<float>(c_pi * (2.0 * fraction - 1.0));
        const double error = std::fabs(mlSinFast(angle) - std::sin(static_cast<double>(angle)));
        // The reference selects which maximum this step updates. The two halves of the range are
        // kept apart because the sine is held to 6e-6 within a quarter turn of zero but only to
        // 5e-4 beyond it.
        double& worstSineError = std::fabs(angle) <= c_pi / 2.0 ? sineError : outerSineError;
        worstSineError = std::fmax(worstSineError, error);

        // Both arguments stay positive while a / b runs from 0.001 to about 100, so the sweep
        // crosses a ratio of 1 but stays in the first quadrant.
        const float a = static_cast<float>(0.01 + 10.0 * fraction);
        const float b = static_cast<float>(10.0 - 9.9 * fraction * fraction);
        arcTanError = std::fmax(arcTanError, std::fabs(mlArcTan2Fast(a, b) - std::atan2(double{a}, double{b})));

        const float x = static_cast<float>(2.0 * fraction - 1.0);
        arcCosError = std::fmax(arcCosError, std::fabs(mlArcCosFast(x) - model::ArcCos(static_cast<double>(x))));
    }
    EXPECT_LT(sineError, 6e-6);
    EXPECT_LT(outerSineError, 5e-4);
    EXPECT_LT(arcTanError, 3e-7);
    EXPECT_LT(arcCosError, 0.01);
}

TEST(Trigonometry, ArcCosFastIsExactAtTheEndsAndTakesRootsOfNegativesAsThemselves)
{
    EXPECT_EQ(mlArcCosFast(1.0f), 0.0f);
    // At 0, t is 1 and the two coefficients used below add up to 1.41421356 + 0.15658283 =
    // 1.57079639, which is pi / 2.
    EXPECT_NEAR(mlArcCosFast(0.0f), c_pi / 2.0, 1e-6);
    EXPECT_NEAR(mlArcCosFast(-1.0f), c_pi, 1e-6);
    // Past 1, t = 1 - x is negative and its "root" is t itself.
    const float t = 1.0f - 1.5f;
    // With t = -0.5 this gives about -0.668. The first term would normally hold the root of t, and
    // mlSquareRoot hands a negative back unchanged.
    EXPECT_FLOAT_EQ(mlArcCosFast(1.5f), 1.41421356f * t + 0.15658283f * t * t);
}

TEST(Trigonometry, AngleNormaliseWrapsIntoOneTurn)
{
    // 7 pi + 0.5 loses four whole turns and becomes -pi + 0.5. The tolerance of 1e-4 is needed
    // because floats near 200 pi are about 6e-5 apart.
    const std::pair<double, double> cases[] = {
        {3.0 * c_pi / 2.0, -c_pi / 2.0}, {-3.0 * c_pi / 2.0, c_pi / 2.0}, {0.0, 0.0},
        {c_pi / 3.0, c_pi / 3.0},        {7.0 * c_pi + 0.5, -c_pi + 0.5}, {-200.0 * c_pi + 1.0, 1.0},
    };
    for (const auto& [angle, normalised] : cases)
    {
        EXPECT_NEAR(mlAngleNormalise(static_cast<float>(angle)), normalised, 1e-4) << angle;
    }
}

TEST(Trigonometry, AngleNormaliseAgreesWithTheModelAboveItsLimit)
{
    model::Sequence sequence(7);
    for (int sample = 0; sample < 200; ++sample)
    {
        const float angle = static_cast<float>(sequence.Next(-200.0 * c_pi, 200.0 * c_pi));
        const float normalised = mlAngleNormalise(angle);
        // The margin at both ends allows for rounding, which can put a result just outside the
        // half turn.
        EXPECT_GE(normalised, -c_pi - 1e-4) << angle;
        EXPECT_LT(normalised, c_pi + 1e-4) << angle;
        // The same direction: sine and cosine agree, to the float resolution of the turn count near 100.
        EXPECT_NEAR(std::sin(double{normalised}), std::sin(double{angle}), 1e-4) << angle;
        EXPECT_NEAR(std::cos(double{normalised}), std::cos(double{angle}), 1e-4) << angle;
    }
}

TEST(Trigonometry, AngleInterpolateTakesTheShorterWayRound)
{
    struct Case
    {
        float t, from, to;
        double expected;
    };
    // In the first row the difference of 6 exceeds pi, so the start 3 moves down a turn to about
    // -3.283, and halfway from there to -3 is -pi. In the last row t = 1 gives the end itself,
    // which has not been shifted.
    const Case cases[] = {
        {0.5f, 3.0f, -3.0f, -c_pi},                           // through the half turn, not through 0
        {0.5f, -3.0f, 3.0f, c_pi},                            // the same from the other side
        {0.5f, 1.0f, 2.0f, 1.5},                              // already within a half turn
        {0.25f, 0.0f, static_cast<float>(c_pi), c_pi / 4.0},  // exactly a half turn apart stays as it is
        {0.0f, 20.0f, 1.0f, 20.0 - 6.0 * c_pi},               // three turns off, t = 0 gives the shifted start
        {1.0f, 20.0f, 1.0f, 1.0},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(mlAngleInterpolate(c.t, c.from, c.to), c.expected, 1e-5) << c.from << " to " << c.to;
    }
}

TEST(Trigonometry, AngleInterpolateEndsForHugeAndInfiniteDifferences)
{
    for (const float from : {1e10f, -1e10f, 1e30f, -3e38f})
    {
        const float halfway = mlAngleInterpolate(0.5f, from, 0.5f);
        // The start moved by whole turns of the float 2 pi to within a half turn of the end.
        const double shiftedFrom = 2.0 * halfway - 0.5;
        EXPECT_LE(std::fabs(shiftedFrom - 0.5), c_pi + 1e-5) << from;
        // The divisor must be the float 2 pi. Over the roughly 1.6e9 turns in 1e10 its rounding
        // error adds up to many turns, so the exact value would give an unrelated remainder. The
        // end of 0.5 is lost when subtracted from such a large start, hence the plain from.
        EXPECT_NEAR(std::remainder(static_cast<double>(from), double{mlTwoPi}), shiftedFrom - 0.5, 1e-5) << from;
    }
    constexpr float infinity = std::numeric_limits<float>::infinity();
    // An infinite difference has no nearest turn. The call must still return, and the result is
    // NaN whichever end is infinite.
    EXPECT_TRUE(std::isnan(mlAngleInterpolate(0.5f, infinity, 0.0f)));
    EXPECT_TRUE(std::isnan(mlAngleInterpolate(0.5f, 0.0f, -infinity)));
}
}  // namespace
