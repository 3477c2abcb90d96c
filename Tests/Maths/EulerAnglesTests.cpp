/*
 * Tests the conversions between Euler angles, directions and quaternions against the
 * double-precision model. Expected rotations are model matrices, and RotationDistance turns a
 * single-precision quaternion into such a matrix to compare the two. The hard cases are the poles,
 * where the pitch is a quarter turn up or down and the angles of a rotation are no longer unique.
 * There the tests compare whole rotations, or check that an angle is finite, instead of expecting
 * particular x and z values back.
 */
#include "DoubleModel.h"
#include "ML_EulerAngles.h"
#include "MathsExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using model::c_pi;

double RotationDistance(const mlQuaternion& q, const model::Rotation& expected)
{
    // Comparing matrices makes q and -q equal, since both perform the same rotation.
    return model::Distance(model::FromQuaternion(model::Of(q)), expected);
}

TEST(EulerAngles, QuaternionTurnsAboutXThenYThenZ)
{
    const double angles[][3] = {
        {0.0, 0.0, c_pi / 2.0}, {0.1, 0.2, 0.3}, {-2.0, 1.0, 3.0}, {1.0, c_pi / 2.0, -0.5}, {0.4, -c_pi / 2.0, 2.5}};
    for (const auto& e : angles)
    {
        const mlQuaternion q =
            mlQuaternionFromEulerAngles({static_cast<float>(e[0]), static_cast<float>(e[1]), static_cast<float>(e[2])});
        EXPECT_LT(RotationDistance(q, model::Euler(e[0], e[1], e[2])), 1e-6) << e[0] << ' ' << e[1] << ' ' << e[2];
    }
    EXPECT_COMPONENTS_NEAR(mlQuaternionFromEulerAngles({0.0f, 0.0f, mlHalfPi}), mlQuaternion(mlAxis_Z, mlHalfPi), 0.0);
    EXPECT_COMPONENTS_NEAR(mlQuaternionFromEulerAngles(mlEulerAnglesZero), mlQuaternionIdentity, 0.0);
}

TEST(EulerAngles, FromQuaternionGivesTheAnglesBack)
{
    // The y angles stay inside a quarter turn and the others inside a half turn. Beyond that the
    // same rotation has another set of angles, and the input could not be expected back.
    const float angles[][3] = {{0.1f, 0.2f, 0.3f}, {-2.0f, 1.0f, 3.0f}, {3.0f, -1.5f, -3.0f}, {0.0f, 0.0f, 0.0f}};
    for (const auto& e : angles)
    {
        const mlEulerAngles back = mlEulerAnglesFromQuaternion(mlQuaternionFromEulerAngles({e[0], e[1], e[2]}));
        EXPECT_NEAR(back.x, e[0], 1e-5);
        EXPECT_NEAR(back.y, e[1], 1e-5);
        EXPECT_NEAR(back.z, e[2], 1e-5);
    }
}

TEST(EulerAngles, AtThePolesTheWholeTurnGoesIntoZ)
{
    model::Sequence sequence(31);
    // The samples cycle through four pitches: exactly up, exactly down, then each of them 2e-4
    // short.
    for (int sample = 0; sample < 20; ++sample)
    {
        // Straight up or down, also a hair off it, where the sine of the pitch rounds to or past 1.
        const double pitch = (sample % 2 == 0 ? 1.0 : -1.0) * (c_pi / 2.0 - (sample % 4 < 2 ? 0.0 : 2e-4));
        const double bank = sequence.Next(-3.0, 3.0);
        const double heading = sequence.Next(-3.0, 3.0);
        const model::Rotation expected = model::Euler(bank, pitch, heading);
        // The rightmost factor acts first, so this is bank about X, pitch about Y, heading about
        // Z, the order of model::Euler. Using the model here keeps the quaternion under test
        // independent of mlQuaternionFromEulerAngles.
        mlQuaternion q = model::Single(model::FromAxisAngle({0, 0, 1}, heading) *
                                       model::FromAxisAngle({0, 1, 0}, pitch) * model::FromAxisAngle({1, 0, 0}, bank));
        // Rounding can leave a unit quaternion a little long: the sine read back then passes 1.
        const float stretch = 1.0f + 1e-6f * static_cast<float>(sample % 3);
        // Matrix terms are quadratic in the quaternion, so a stretch of 2e-6 lifts a sine of 1 to
        // about 1.000004.
        q = {q.w * stretch, q.x * stretch, q.y * stretch, q.z * stretch};

        const mlEulerAngles angles = mlEulerAnglesFromQuaternion(q);
        ASSERT_TRUE(mlIsValid(angles.x) && mlIsValid(angles.y) && mlIsValid(angles.z)) << pitch;
        // The arcsine is steep near 1: a sine only 1e-7 short is already an angle about 4.5e-4
        // off, hence the wide tolerance.
        EXPECT_NEAR(angles.y, pitch, 3e-3);
        EXPECT_LT(RotationDistance(mlQuaternionFromEulerAngles(angles), expected), 3e-3) << pitch << ' ' << bank;
    }
}

TEST(EulerAngles, AsinOfASineJustPastOneIsClamped)
{
    // A unit quaternion of a straight-down turn, one part in a million too long: m02 reads about -1.000002.
    const float c = 0.70710784f;
    const mlQuaternion q(c, 0.0f, c, 0.0f);
    const mlEulerAngles angles = mlEulerAnglesFromQuaternion(q);
    // Equal w and y make a quarter turn about +Y, which takes +X to -Z, so a positive y angle
    // points down. An arcsine of a value past 1 would be NaN.
    EXPECT_FLOAT_EQ(angles.y, mlHalfPi);
    EXPECT_EQ(angles.x, 0.0f);
    EXPECT_TRUE(mlIsValid(angles.z));

    const mlEulerAngles up = mlEulerAnglesFromDirection({0.0f, 0.0f, 1.0000001f});
    EXPECT_FLOAT_EQ(up.y, -mlHalfPi);
    EXPECT_FLOAT_EQ(mlEulerAnglesFromDirection({0.0f, 0.0f, -1.0000001f}).y, mlHalfPi);
}

TEST(EulerAngles, FromDirectionTurnsXOntoTheDirection)
{
    model::Sequence sequence(37);
    for (int sample = 0; sample < 20; ++sample)
    {
        const mlVector3D direction = model::Single(sequence.NextDirection());
        const mlEulerAngles angles = mlEulerAnglesFromDirection(direction);
        EXPECT_EQ(angles.x, 0.0f);
        EXPECT_COMPONENTS_NEAR(mlQuaternionFromEulerAngles(angles).TransformVector(mlVectorX), direction, 2e-6);
    }
    // Straight up or down leaves the heading undetermined, so only the direction that X ends up in
    // is checked.
    for (const mlVector3D& pole : {mlVectorZ, -mlVectorZ})
    {
        EXPECT_COMPONENTS_NEAR(mlQuaternionFromEulerAngles(mlEulerAnglesFromDirection(pole)).TransformVector(mlVectorX),
                               pole, 1e-6);
    }
}

TEST(EulerAngles, HeadingPitchBank)
{
    const mlVector3D nose = mlVectorX;
    // Heading 0 faces +Y; a quarter heading turns clockwise seen from above, to +X.
    EXPECT_COMPONENTS_NEAR(mlQuaternionFromHeadingPitchBank(0.0f, 0.0f, 0.0f).TransformVector(nose), mlVectorY, 1e-7);
    EXPECT_COMPONENTS_NEAR(mlQuaternionFromHeadingPitchBank(mlHalfPi, 0.0f, 0.0f).TransformVector(nose), mlVectorX,
                           1e-7);
    // Positive pitch raises the nose.
    const mlVector3D raised = mlQuaternionFromHeadingPitchBank(0.0f, 0.5f, 0.0f).TransformVector(nose);
    // The unit nose starts along +Y. Raised by 0.5 it has height sin 0.5, about 0.479, and keeps
    // cos 0.5, about 0.878, along +Y.
    EXPECT_NEAR(raised.z, std::sin(0.5), 1e-7);
    EXPECT_NEAR(raised.y, std::cos(0.5), 1e-7);
    // Bank turns about the nose, which stays.
    EXPECT_COMPONENTS_NEAR(mlQuaternionFromHeadingPitchBank(0.0f, 0.0f, 1.0f).TransformVector(nose), mlVectorY, 1e-7);
}
}  // namespace
