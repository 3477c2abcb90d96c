/*
 * Checks that transforming a spline's keys gives the same curve as transforming the values sampled
 * from it. Make builds identical splines, so one can be moved as positions, one turned as
 * directions, and one left alone as the reference. Translation splines take the whole transform,
 * with tangents treated as vectors, while rotation splines take its rotation alone. Constant and
 * Scalar splines are expected to come through unchanged, and quaternion keys to keep their first
 * component.
 */
#include "ML_Quaternion.h"
#include "ML_Transform.h"
#include "RU_AnimationSplines.h"
#include "RU_SplineTransform.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
const float c_times[] = {0.0f, 1.0f, 2.5f};
const mlVector3D c_values[] = {{1, 2, 3}, {-2, 0.5f, 1}, {0, -1, 4}};
// Start and end tangents differ at each key, so mixing up the two arrays would show in the Cubic
// results.
const mlVector3D c_starts[] = {{1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
const mlVector3D c_ends[] = {{-1, 1, 0}, {0, 1, -1}, {2, 0, 2}};

mlTransform SomeTransform()
{
    // The vector (1, 2, -1) is divided by its magnitude, about 2.449, to give the quaternion a
    // unit axis. Rotation, translation and scale all differ from their neutral values, so leaving
    // out one of them changes the result.
    return {mlQuaternion(mlVector3D(1, 2, -1) * (1.0f / mlVector3D(1, 2, -1).Magnitude()), 0.7f), mlVector3D(3, -4, 5),
            1.5f};
}

void ExpectNear(const mlVector3D& actual, const mlVector3D& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Kinds 0 and 1 are Linear and Cubic, and any other number gives CubicC2, which has a single
// tangent per key and so takes no end tangents.
std::unique_ptr<ruAnimationSpline<mlVector3D>> Make(int kind)
{
    switch (kind)
    {
    case 0:
        return std::make_unique<ruAnimationSplineLinear<mlVector3D>>(3, c_times, c_values);
    case 1:
        return std::make_unique<ruAnimationSplineCubic<mlVector3D>>(3, c_times, c_values, c_starts, c_ends);
    default:
        return std::make_unique<ruAnimationSplineCubicC2<mlVector3D>>(3, c_times, c_values, c_starts);
    }
}

TEST(SplineTransforms, TransformingAndThenEvaluatingEqualsTheReverse)
{
    const mlTransform transform = SomeTransform();
    mlTransform rotation = transform;
    // Scale and translation are taken out of this copy, leaving the part that a rotation spline
    // should apply.
    rotation.SetScale(1.0f);
    rotation.SetTranslation(mlVector3D());
    for (int kind = 0; kind < 3; ++kind)
    {
        auto positions = Make(kind);
        auto directions = Make(kind);
        auto original = Make(kind);
        TransformTranslationSpline(positions.get(), transform);
        TransformRotationSpline(directions.get(), transform);
        // Starts before the first key and runs past the last one at 2.5, so the held end values
        // are compared as well.
        for (float time = -0.2f; time < 2.8f; time += 0.11f)
        {
            mlVector3D value;
            mlVector3D moved;
            mlVector3D turned;
            original->GetData(value, time);
            positions->GetData(moved, time);
            directions->GetData(turned, time);
            ExpectNear(moved, transform.TransformPoint(value), positions->GetSplineType());
            ExpectNear(turned, rotation.TransformVector(value), directions->GetSplineType());
            mlVector3D velocity;
            mlVector3D movedVelocity;
            original->GetVelocity(velocity, time);
            positions->GetVelocity(movedVelocity, time);
            // A velocity is a difference of positions, so the translation cancels out while
            // rotation and scale remain.
            ExpectNear(movedVelocity, transform.TransformVector(velocity), positions->GetSplineType());
        }
    }
}

TEST(SplineTransforms, APureTranslationMovesValuesButNotTangents)
{
    ruAnimationSplineCubic<mlVector3D> cubic(3, c_times, c_values, c_starts, c_ends);
    const mlTransform shift(mlQuaternion(), mlVector3D(1, 1, 1), 1.0f);
    TransformTranslationSpline(&cubic, shift);
    // The first key (1, 2, 3) moves by (1, 1, 1) to (2, 3, 4). The rotation is neutral and the
    // scale is 1, so the tangents can be compared exactly.
    EXPECT_EQ(*cubic.GetKeyData(0), mlVector3D(2, 3, 4));
    EXPECT_EQ(*cubic.GetKeyVelocityStart(1), c_starts[1]);
    EXPECT_EQ(*cubic.GetKeyVelocityEnd(2), c_ends[2]);
}

TEST(SplineTransforms, ConstantAndScalarSplinesKeepTheirKeys)
{
    const mlTransform transform = SomeTransform();
    ruAnimationSplineConstant<mlVector3D> constant(3, c_times, c_values);
    // Neither call may touch the keys, so both can run on the same spline before one check.
    TransformTranslationSpline(&constant, transform);
    TransformRotationSpline(&constant, transform);
    EXPECT_EQ(*constant.GetKeyData(1), c_values[1]);
    const float floats[] = {1, 2, 3};
    ruAnimationSplineScalar<mlVector3D> scalar(new ruAnimationSplineLinear<float>(3, c_times, floats), c_values[0]);
    TransformTranslationSpline(&scalar, transform);
    EXPECT_EQ(scalar.GetValue(), c_values[0]);
}

TEST(SplineTransforms, QuaternionKeysKeepTheirScalarPart)
{
    const mlVector4D values[] = {{1, 0, 0, 0}, {0.5f, 0.5f, -0.5f, 0.5f}, {0.25f, 0, 1, 0}};
    // The same array serves as values and as both tangents, so reading an end tangent below also
    // shows that the tangents are turned along with the values.
    ruAnimationSplineCubic<mlVector4D> cubic(3, c_times, values, values, values);
    const mlTransform transform = SomeTransform();
    TransformRotationSpline(&cubic, transform);
    // The vector part is zero, so no rotation can change this key and exact equality holds.
    EXPECT_EQ(*cubic.GetKeyData(0), mlVector4D(1, 0, 0, 0));
    for (int key = 1; key < 3; ++key)
    {
        const mlVector4D turned = *cubic.GetKeyVelocityEnd(key);
        EXPECT_EQ(turned.x, values[key].x);
        mlTransform rotation = transform;
        rotation.SetScale(1.0f);
        rotation.SetTranslation(mlVector3D());
        // The first component is the scalar part; y, z and w form the vector that is turned like a
        // direction.
        ExpectNear(mlVector3D(turned.y, turned.z, turned.w),
                   rotation.TransformVector(mlVector3D(values[key].y, values[key].z, values[key].w)), "vector part");
    }

    const ruPackedQuaternion packed[] = {{30000, 0, 0, 0}, {15000, 15000, 0, 0}, {0, 0, 0, 30000}};
    ruAnimationSplineLinear<ruPackedQuaternion> packedLinear(3, c_times, packed);
    TransformRotationSpline(&packedLinear, transform);
    EXPECT_EQ(*packedLinear.GetKeyData(0), packed[0]);
    EXPECT_EQ((*packedLinear.GetKeyData(1))[0], 15000);
    // The expected key comes from the packed type's own transformation with scale and translation
    // left out, so both sides go through the same rounding.
    EXPECT_EQ(*packedLinear.GetKeyData(1),
              packed[1].GetTransformed(mlTransform(transform.GetRotation(), mlVector3D(), 1.0f)));
}
}  // namespace
