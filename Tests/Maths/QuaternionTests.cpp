/*
 * Tests quaternion construction, products, normalising, conversion from matrices and vectors, and
 * interpolation against the double-precision model. Inputs are usually made in double precision,
 * rounded to single for the code under test, and the result is compared with the model's own
 * answer. Because q and -q are the same rotation, SameRotation allows for the sign where either
 * may come back, whereas EXPECT_COMPONENTS_NEAR is used where the sign matters or a vector is
 * compared.
 */
#include "DoubleModel.h"
#include "ML_Quaternion.h"
#include "ML_Scalar.h"
#include "MathsExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The angle of a unit quaternion's turn, in [0, 2 pi], and its axis.
double TurnAngle(const mlQuaternion& q)
{
    // The vector part's length is the sine of half the angle and w its cosine. With w and z both
    // 0.707 the half angle is pi/4 and the result pi/2. The ratio makes a small error in the
    // quaternion's length harmless.
    return 2.0 * std::atan2(model::Length({q.x, q.y, q.z}), double{q.w});
}

// Two quaternions of the same rotation (q and -q are).
testing::AssertionResult SameRotation(const mlQuaternion& actual, const model::Quaternion& expected, double tolerance)
{
    // A negative four-component dot product means that the two lie on opposite sides, so the
    // expected value is negated before comparing.
    const double sign =
        actual.w * expected.w + actual.x * expected.x + actual.y * expected.y + actual.z * expected.z < 0.0 ? -1.0
                                                                                                            : 1.0;
    return ComponentsNear(
        actual, model::Single({expected.w * sign, expected.x * sign, expected.y * sign, expected.z * sign}), tolerance);
}

TEST(Quaternion, AxisConstructorsTurnCounterClockwise)
{
    // The three quarter turns run X to Y, Y to Z and Z to X, which fixes the handedness for each
    // axis.
    EXPECT_COMPONENTS_NEAR(mlQuaternion(mlAxis_Z, mlHalfPi).TransformVector(mlVectorX), mlVectorY, 1e-7);
    EXPECT_COMPONENTS_NEAR(mlQuaternion(mlAxis_X, mlHalfPi).TransformVector(mlVectorY), mlVectorZ, 1e-7);
    EXPECT_COMPONENTS_NEAR(mlQuaternion(mlAxis_Y, mlHalfPi).TransformVector(mlVectorZ), mlVectorX, 1e-7);
    EXPECT_COMPONENTS_NEAR(mlQuaternion(mlVectorZ, mlHalfPi), mlQuaternion(mlAxis_Z, mlHalfPi), 0.0);
    // At angle zero the sine removes the vector part, so the axis length of 5 has no effect.
    EXPECT_COMPONENTS_NEAR(mlQuaternion(mlVector3D(0.0f, 0.0f, 5.0f), 0.0f), mlQuaternionIdentity, 0.0);
    // An axis that is none of the three leaves the quaternion as default-made.
    EXPECT_COMPONENTS_NEAR(mlQuaternion(static_cast<mlAxis>(3), 1.0f), mlQuaternion(), 0.0);
}

TEST(Quaternion, RotationAndProductAgreeWithTheModel)
{
    model::Sequence sequence(21);
    for (int sample = 0; sample < 30; ++sample)
    {
        const model::Vector axisA = sequence.NextDirection();
        const model::Vector axisB = sequence.NextDirection();
        const double angleA = sequence.Next(-6.0, 6.0);
        const double angleB = sequence.Next(-6.0, 6.0);
        const mlQuaternion a(model::Single(axisA), static_cast<float>(angleA));
        const mlQuaternion b(model::Single(axisB), static_cast<float>(angleB));
        const model::Vector v = sequence.NextVector(-5.0, 5.0);

        EXPECT_COMPONENTS_NEAR(a.TransformVector(model::Single(v)),
                               model::Single(model::AxisAngle(axisA, angleA).Apply(v)), 1e-5);
        // a * b turns by b first, then by a.
        const model::Rotation bThenA = model::Then(model::AxisAngle(axisB, angleB), model::AxisAngle(axisA, angleA));
        EXPECT_COMPONENTS_NEAR((a * b).TransformVector(model::Single(v)), model::Single(bThenA.Apply(v)), 2e-5);
        // The product of two unit quaternions must stay of unit length without being normalised.
        EXPECT_NEAR((a * b).MagnitudeSquared(), 1.0, 1e-6);
    }
}

TEST(Quaternion, NormaliseDividesByTheLength)
{
    // The squares sum to 4 + 16 + 16 = 36, so the length is 6 and 2 becomes 1/3.
    mlQuaternion q(2.0f, 0.0f, -4.0f, 4.0f);
    q.Normalise();
    EXPECT_COMPONENTS_NEAR(q, mlQuaternion(1.0f / 3.0f, 0.0f, -2.0f / 3.0f, 2.0f / 3.0f), 1e-7);
    q.SetIdentity();
    EXPECT_COMPONENTS_NEAR(q, mlQuaternionIdentity, 0.0);
}

TEST(Quaternion, FromRotationMatrixRecoversTheRotationOnEveryBranch)
{
    // Half turns and near-half turns about each axis reach the branches of the largest diagonal term.
    const std::pair<model::Vector, double> cases[] = {
        {{1, 0, 0}, 0.3},  {{0.3, -0.5, 0.8}, 2.0},  {{1, 0, 0}, 3.14159},   {{0, 1, 0}, 3.0},
        {{0, 0, 1}, -3.1}, {{1, 1, 0}, model::c_pi}, {{0.2, 0.3, 0.9}, 2.9}, {{0, 0, 1}, 0.0},
    };
    // A rotation's trace is 1 + 2 cos(angle), which turns negative beyond 2 pi / 3. The angles 0.3
    // and 2.0 stay above that point, those near pi fall below it. The axes need not be of unit
    // length, as the model normalises them.
    for (const auto& [axis, angle] : cases)
    {
        const model::Quaternion expected = model::FromAxisAngle(axis, angle);
        mlMatrix3x3 m;
        m.SetRotation(model::Single(expected));
        // A matrix does not record the sign of the quaternion it came from, so either sign is
        // accepted.
        EXPECT_TRUE(SameRotation(mlQuaternionFromRotationMatrix(m), expected, 2e-6)) << angle;
    }
}

TEST(Quaternion, FromVectorRotationTakesOneDirectionOntoTheOther)
{
    model::Sequence sequence(23);
    for (int sample = 0; sample < 20; ++sample)
    {
        const mlVector3D from = model::Single(sequence.NextDirection());
        const mlVector3D to = model::Single(sequence.NextDirection());
        const mlQuaternion q = mlQuaternionFromVectorRotation(from, to);
        EXPECT_COMPONENTS_NEAR(q.TransformVector(from), to, 2e-5);
        // The shortest turn: by the angle between them, about their common normal.
        EXPECT_NEAR(TurnAngle(q), model::ArcCos(model::Dot(model::Of(from), model::Of(to))), 1e-4);
    }
    // Opposite vectors have no common normal to turn about, and the identity is returned, just as
    // for equal ones.
    EXPECT_COMPONENTS_NEAR(mlQuaternionFromVectorRotation(mlVectorX, -mlVectorX), mlQuaternionIdentity, 0.0);
    EXPECT_COMPONENTS_NEAR(mlQuaternionFromVectorRotation(mlVectorY, mlVectorY), mlQuaternionIdentity, 0.0);
}

TEST(Quaternion, InterpolateFollowsTheModelsArc)
{
    model::Sequence sequence(29);
    for (int sample = 0; sample < 20; ++sample)
    {
        const model::Vector axis = sequence.NextDirection();
        const model::Quaternion start = model::FromAxisAngle(sequence.NextDirection(), sequence.Next(-3.0, 3.0));
        // Staying under pi keeps the dot product of start and end positive, so the arc the model
        // follows is also the shorter one.
        const double angle = sequence.Next(0.5, 3.0);
        const int spins = sample % 3;
        const double t = sequence.Next(0.0, 1.0);
        // b is a turned further by `angle` about `axis`; spins add whole turns about it over the blend.
        const model::Quaternion end = model::FromAxisAngle(axis, angle) * start;
        // The extra turn stands on the left and so acts after start. With one spin, an angle of 1
        // and t at 0.5, it is 0.5 * (1 + 2 pi), about 3.64.
        const model::Quaternion expected = model::FromAxisAngle(axis, t * (angle + 2.0 * model::c_pi * spins)) * start;

        const mlQuaternion blended =
            mlQuaternionInterpolate(static_cast<float>(t), model::Single(start), model::Single(end), spins);
        EXPECT_TRUE(SameRotation(blended, expected, 2e-5)) << "spins " << spins << " t " << t;
        if (spins == 0)
        {
            // Blending from the identity must trace the same arc with start left out.
            const mlQuaternion fromIdentity = mlQuaternionInterpolateFromIdentity(
                static_cast<float>(t), model::Single(model::FromAxisAngle(axis, angle)));
            EXPECT_TRUE(SameRotation(fromIdentity, model::FromAxisAngle(axis, t * angle), 2e-5));
        }
    }
}

TEST(Quaternion, InterpolateTakesTheShorterArcAndBlendsCloseOnesLinearly)
{
    const mlQuaternion q(mlVector3D(0.6f, 0.0f, 0.8f), 1.0f);
    // The same rotation with the opposite sign: the shorter arc has no length, so the blend stays
    // at q for each t. Components are compared, so even at t = 1 the sign must be that of q, not
    // of the end given.
    const mlQuaternion minusQ(-q.w, -q.x, -q.y, -q.z);
    for (const float t : {0.0f, 0.3f, 1.0f})
    {
        EXPECT_COMPONENTS_NEAR(mlQuaternionInterpolate(t, q, minusQ, 0), q, 1e-6) << t;
    }

    const mlQuaternion a(mlAxis_Z, 0.1f);
    const mlQuaternion b(mlAxis_Z, 0.2f);
    // The expected value is the weighted sum at t = 0.25, scaled back to unit length because a
    // straight blend cuts inside the unit sphere.
    mlQuaternion linear(0.75f * a.w + 0.25f * b.w, 0.0f, 0.0f, 0.75f * a.z + 0.25f * b.z);
    linear.Normalise();
    EXPECT_COMPONENTS_NEAR(mlQuaternionInterpolate(0.25f, a, b, 0), linear, 1e-7);
}

TEST(Quaternion, EachSpinAddsAWholeTurn)
{
    const mlQuaternion quarter(mlAxis_Z, mlHalfPi);
    const mlQuaternion halfway = mlQuaternionInterpolate(0.5f, mlQuaternionIdentity, quarter, 1);
    // Half of a quarter turn plus a whole one is (pi / 2 + 2 pi) / 2 = 5 pi / 4; without the spin
    // it would be pi / 4.
    EXPECT_TRUE(SameRotation(halfway, model::FromAxisAngle({0, 0, 1}, 5.0 * model::c_pi / 4.0), 1e-6));
}
}  // namespace
