/*
 * Checks vector arithmetic in two ways: sampled three-component vectors against the reference
 * model within tolerances, and small hand-picked values whose results are mostly compared exactly.
 * Multiplying two vectors gives their dot product throughout, while multiplying by a float scales.
 * The exact checks on lengths rely on the square root being exact for exact squares.
 */
#include "DoubleModel.h"
#include "ML_Vector2D.h"
#include "ML_Vector4D.h"
#include "MathsExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
TEST(Vector, ArithmeticAgreesWithTheModel)
{
    model::Sequence sequence(11);
    for (int sample = 0; sample < 50; ++sample)
    {
        const mlVector3D a = model::Single(sequence.NextVector(-100.0, 100.0));
        const mlVector3D b = model::Single(sequence.NextVector(-100.0, 100.0));
        const float t = static_cast<float>(sequence.Next(-1.0, 2.0));
        // The reference starts from the values already rounded to float, so only the error of the
        // operation itself is measured.
        const model::Vector ma = model::Of(a);
        const model::Vector mb = model::Of(b);

        // The dot product can reach 30000, where neighbouring floats are about 0.002 apart, hence
        // a far wider tolerance than for the lengths.
        EXPECT_NEAR(a * b, model::Dot(ma, mb), 2e-3);
        EXPECT_COMPONENTS_NEAR(mlVectorCross(a, b), model::Single(model::Cross(ma, mb)), 4e-3);
        EXPECT_NEAR(a.Magnitude(), model::Length(ma), 2e-5);
        EXPECT_NEAR(a.MagnitudeSquared(), model::Dot(ma, ma), 4e-3);
        EXPECT_NEAR(mlDistanceBetween(a, b), model::Length(ma - mb), 4e-5);
        EXPECT_COMPONENTS_NEAR(mlInterpolate(t, a, b), model::Single(ma * (1.0 - t) + mb * t), 1e-4);
        EXPECT_COMPONENTS_NEAR(3.0f * a - b * 2.0f, model::Single(ma * 3.0 - mb * 2.0), 1e-4);

        mlVector3D unit = a;
        unit.Normalise();
        EXPECT_COMPONENTS_NEAR(unit, model::Single(model::Unit(ma)), 2e-7);
    }
}

TEST(Vector, OperatorsOfEverySize)
{
    mlVector2D a2(1.0f, 2.0f);
    // Traced through: (1, 2) becomes (4, 7), then (3, 6), then (6, 12).
    a2 += mlVector2D(3.0f, 5.0f);
    a2 -= mlVector2DOne;
    a2 *= 2.0f;
    EXPECT_EQ(a2, mlVector2D(6.0f, 12.0f));
    EXPECT_EQ(a2 * mlVector2D(1.0f, -1.0f), -6.0f);
    EXPECT_EQ(mlInterpolate(0.5f, mlVector2DZero, a2), mlVector2D(3.0f, 6.0f));
    a2.Set(3.0f, 4.0f);
    EXPECT_EQ(a2.MagnitudeSquared(), 25.0f);
    EXPECT_FLOAT_EQ(a2.Magnitude(), 5.0f);
    a2.Normalise();
    EXPECT_COMPONENTS_NEAR(a2, mlVector2D(0.6f, 0.8f), 1e-7);
    a2.SetZero();
    EXPECT_EQ(a2, mlVector2DZero);

    mlVector4D a4 = mlVector4DOne * 2.0f + mlVector4D(1.0f, 2.0f, 3.0f, 4.0f);
    a4 += mlVector4DOne;
    EXPECT_EQ(a4, mlVector4D(4.0f, 5.0f, 6.0f, 7.0f));
    EXPECT_EQ(a4 - mlVector4DOne, mlVector4D(3.0f, 4.0f, 5.0f, 6.0f));
    // A dot product with all ones is the sum of the components, 4 + 5 + 6 + 7 = 22.
    EXPECT_EQ(a4 * mlVector4DOne, 22.0f);
    EXPECT_FLOAT_EQ(mlVector4D(1.0f, 2.0f, 2.0f, 4.0f).Magnitude(), 5.0f);
    mlVector4D unit(1.0f, 2.0f, 2.0f, 4.0f);
    unit.Normalise();
    EXPECT_COMPONENTS_NEAR(unit, mlVector4D(0.2f, 0.4f, 0.4f, 0.8f), 1e-7);
    // The length of a zero vector is exactly 0, not NaN.
    EXPECT_EQ(mlVector4DZero.Magnitude(), 0.0f);

    EXPECT_EQ(-mlVector3D(1.0f, -2.0f, 0.0f), mlVector3D(-1.0f, 2.0f, -0.0f));
    EXPECT_NE(mlVectorX, mlVectorY);
    EXPECT_EQ(mlVector3DZero.Magnitude(), 0.0f);
    // 9 + 16 + 144 = 169, an exact square.
    EXPECT_EQ(mlVector3D(3.0f, 4.0f, 12.0f).Magnitude(), 13.0f);
    mlVector3D axis = mlVectorY;
    // Normalising an axis must leave it exactly as it was, so repeated calls cannot make it drift.
    axis.Normalise();
    EXPECT_EQ(axis, mlVectorY);
}

TEST(Vector, ConversionsDropOrZeroTheFourthComponent)
{
    // The fourth component becomes 0, not 1, so the result stands for a direction and not a point
    // in homogeneous coordinates.
    EXPECT_EQ(mlVectorConvertTo4D(mlVector3D(1.0f, 2.0f, 3.0f)), mlVector4D(1.0f, 2.0f, 3.0f, 0.0f));
    EXPECT_EQ(mlVectorConvertTo3D(mlVector4D(1.0f, 2.0f, 3.0f, 4.0f)), mlVector3D(1.0f, 2.0f, 3.0f));
}

TEST(Vector, NormaliseSafeOnlyWithinItsRange)
{
    struct Case
    {
        mlVector3D v;
        bool normalised;
    };
    // The limits show in the squared length: 2e-36 is refused and 9e-36 accepted at the low end,
    // 4e34 accepted and 5e35 refused at the high end. The square of 1e30 overflows to infinity and
    // is refused as well.
    const Case cases[] = {
        {{3.0f, 4.0f, 0.0f}, true},      {{1e-19f, 0.0f, 0.0f}, false}, {{0.0f, 0.0f, 0.0f}, false},
        {{1e-18f, 1e-18f, 0.0f}, false}, {{3e-18f, 0.0f, 0.0f}, true},  {{0.0f, -2e17f, 0.0f}, true},
        {{5e17f, 5e17f, 0.0f}, false},   {{1e30f, 0.0f, 0.0f}, false},
    };
    for (const Case& c : cases)
    {
        mlVector3D v = c.v;
        EXPECT_EQ(v.NormaliseSafe(), c.normalised) << c.v;
        if (c.normalised)
        {
            EXPECT_COMPONENTS_NEAR(v, model::Single(model::Unit(model::Of(c.v))), 2e-7);
        }
        else
        {
            // A refused vector must be left untouched, so the caller can still use it.
            EXPECT_EQ(v, c.v);
        }
    }
    // Kept out of the table because NaN is unequal to itself, so the check for an unchanged vector
    // would fail.
    mlVector3D nan(std::nanf(""), 0.0f, 0.0f);
    EXPECT_FALSE(nan.NormaliseSafe());
}

TEST(Vector, ConstantsHoldTheirValues)
{
    EXPECT_EQ(mlVectorX, mlVector3D(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(mlVectorY, mlVector3D(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(mlVectorZ, mlVector3D(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(mlVector3DOne, mlVector3D(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(mlVector3DZero, mlVector3D());
    EXPECT_EQ(mlVector2DOne, mlVector2D(1.0f, 1.0f));
    EXPECT_EQ(mlVector4DOne, mlVector4D(1.0f, 1.0f, 1.0f, 1.0f));
}
}  // namespace
