/*
 * Compares mlTransform with a reference model that scales, rotates and then translates, using
 * points pushed through both. The other theme is the cached matrix: setters and assignment must
 * lead to a rebuild at the next GetMatrix, while Normalise leaves the old matrix in place. The
 * sampled tests each start their own sequence from a fixed number, so no test depends on what
 * another has drawn.
 */
#include "DoubleModel.h"
#include "ML_Transform.h"
#include "MathsExpectations.h"

#include <gtest/gtest.h>

namespace
{
// Reference for one transform. Expected values are worked out here and converted by model::Single
// only at the end, so that rounding in the reference stays small beside the tolerances.
struct ModelTransform
{
    model::Quaternion rotation;
    model::Vector translation;
    double scale = 1.0;

    // The translation comes last and is not scaled. With scale 2, no rotation and translation (1,
    // 0, 0), the point (1, 0, 0) goes to (3, 0, 0), not (4, 0, 0).
    model::Vector Apply(const model::Vector& p) const { return model::Rotate(rotation, p * scale) + translation; }
    mlTransform Single() const
    {
        return {model::Single(rotation), model::Single(translation), static_cast<float>(scale)};
    }
};

// The scale stays between 0.5 and 2, well away from zero, so the inverse exists and does not
// magnify errors much. With unitScale no number is drawn for the scale, which changes what later
// calls get from the same sequence.
ModelTransform RandomTransform(model::Sequence& sequence, bool unitScale)
{
    return {model::FromAxisAngle(sequence.NextDirection(), sequence.Next(-3.0, 3.0)), sequence.NextVector(-10, 10),
            unitScale ? 1.0 : sequence.Next(0.5, 2.0)};
}

TEST(Transform, DefaultIsTheIdentityWithItsMatrixBuilt)
{
    const mlTransform identity;
    EXPECT_TRUE(identity.IsIdentity());
    EXPECT_TRUE(mlTransformIdentity.IsIdentity());
    const mlMatrix3x4& m = identity.GetMatrix();
    EXPECT_EQ(m.row[0], mlVectorX);
    EXPECT_EQ(m.row[1], mlVectorY);
    EXPECT_EQ(m.row[2], mlVectorZ);
    EXPECT_EQ(m.GetTranslation(), mlVector3DZero);

    mlTransform moved;
    // IsIdentity has to compare exactly: a shift of 1e-30, or a scale one float step above 1 as
    // below, is enough to make it false.
    moved.ApplyTranslation({0.0f, 0.0f, 1e-30f});
    EXPECT_FALSE(moved.IsIdentity());
    mlTransform scaled;
    scaled.ApplyScale(1.0000001f);
    EXPECT_FALSE(scaled.IsIdentity());
}

TEST(Transform, PointsAndVectorsAgreeWithTheModelAndTheMatrix)
{
    model::Sequence sequence(41);
    for (int sample = 0; sample < 20; ++sample)
    {
        // Every fourth sample has scale 1, so both the unscaled and the scaled case are covered.
        const ModelTransform expected = RandomTransform(sequence, sample % 4 == 0);
        const mlTransform transform = expected.Single();
        const model::Vector p = sequence.NextVector(-10.0, 10.0);
        const mlVector3D single = model::Single(p);

        const mlVector3D point = transform.TransformPoint(single);
        EXPECT_COMPONENTS_NEAR(point, model::Single(expected.Apply(p)), 1e-4);
        // Taking the translation off the transformed point leaves only scale and rotation, which
        // is what a direction vector should receive.
        EXPECT_COMPONENTS_NEAR(transform.TransformVector(single),
                               model::Single(expected.Apply(p) - expected.translation), 1e-4);
        EXPECT_COMPONENTS_NEAR(transform.GetMatrix().TransformPoint(single), point, 1e-4);

        mlVector3D points[2] = {single, -single};
        // Source and destination are the same array, so this also requires the batch call to work
        // in place. The second element checks that more than the first is transformed.
        transform.TransformPoints(points, points, 2);
        EXPECT_COMPONENTS_NEAR(points[0], point, 1e-4);
        EXPECT_COMPONENTS_NEAR(points[1], model::Single(expected.Apply(p * -1.0)), 1e-4);

        EXPECT_COMPONENTS_NEAR(transform.TransformPointInverse(point), single, 1e-4);
        EXPECT_COMPONENTS_NEAR(transform.TransformVectorInverse(transform.TransformVector(single)), single, 1e-4);
    }
}

TEST(Transform, SettersMarkTheMatrixStale)
{
    mlTransform transform;
    // The reference is kept to the end of the test, where its address is compared: rebuilding must
    // refill the same matrix, so references handed out earlier keep pointing at the current one.
    const mlMatrix3x4& m = transform.GetMatrix();
    transform.SetTranslation({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(transform.GetMatrix().GetTranslation(), mlVector3D(1.0f, 2.0f, 3.0f));
    transform.ApplyTranslation(mlVector3DOne);
    EXPECT_EQ(transform.GetMatrix().GetTranslation(), mlVector3D(2.0f, 3.0f, 4.0f));
    transform.SetScale(2.0f);
    // The rows are the images of the axes, multiplied by the scale. Reading the matrix after each
    // setter matters, because a single read at the end would not show which setter failed to mark
    // it stale.
    EXPECT_EQ(transform.GetMatrix().row[1], mlVector3D(0.0f, 2.0f, 0.0f));
    transform.ApplyScale(1.5f);
    EXPECT_EQ(transform.GetMatrix().row[2], mlVector3D(0.0f, 0.0f, 3.0f));
    // A quarter turn about Z takes X to Y, and the scale is by now 2 * 1.5 = 3, so row 0 becomes
    // (0, 3, 0).
    transform.SetRotation(mlQuaternion(mlAxis_Z, mlHalfPi));
    EXPECT_COMPONENTS_NEAR(transform.GetMatrix().row[0], mlVector3D(0.0f, 3.0f, 0.0f), 1e-6);
    EXPECT_EQ(&m, &transform.GetMatrix());
}

TEST(Transform, AssignmentCopiesTheValuesAndTheTargetRebuilds)
{
    const mlTransform source(mlQuaternion(mlAxis_X, 1.0f), {1.0f, 2.0f, 3.0f}, 2.0f);
    mlTransform target;
    // Builds the identity matrix in the target first. Without this call the target would have
    // nothing cached, and an assignment that forgot to mark it stale would go unnoticed.
    target.GetMatrix();
    target = source;
    EXPECT_EQ(target.GetScale(), 2.0f);
    EXPECT_EQ(target.GetTranslation(), mlVector3D(1.0f, 2.0f, 3.0f));
    EXPECT_COMPONENTS_NEAR(target.GetRotation(), source.GetRotation(), 0.0);
    for (int row = 0; row < 4; ++row)
    {
        EXPECT_EQ(target.GetMatrix().row[row], source.GetMatrix().row[row]);
    }
}

TEST(Transform, NormaliseKeepsTheCachedMatrix)
{
    // A quaternion of length 2 gives a matrix that differs from the one after normalising, which
    // makes a stale matrix visible.
    mlTransform transform(mlQuaternion(2.0f, 0.0f, 0.0f, 0.0f), mlVector3DZero, 1.0f);
    transform.UpdateMatrixAlways();
    const mlVector3D stretched = transform.GetMatrix().row[1];
    transform.Normalise();
    EXPECT_COMPONENTS_NEAR(transform.GetRotation(), mlQuaternionIdentity, 1e-6);
    // Still the old row, although the rotation has changed: Normalise does not mark the matrix
    // stale. Only the forced update below brings the two together again.
    EXPECT_EQ(transform.GetMatrix().row[1], stretched);
    transform.UpdateMatrixAlways();
    EXPECT_COMPONENTS_NEAR(transform.GetMatrix().row[1], mlVectorY, 1e-6);
}

TEST(Transform, InvertUndoesTheTransform)
{
    model::Sequence sequence(43);
    for (int sample = 0; sample < 10; ++sample)
    {
        const ModelTransform expected = RandomTransform(sequence, sample % 2 == 0);
        const mlTransform transform = expected.Single();
        mlTransform inverse = transform;
        inverse.Invert();
        const mlVector3D p = model::Single(sequence.NextVector(-10.0, 10.0));
        EXPECT_COMPONENTS_NEAR(inverse.TransformPoint(transform.TransformPoint(p)), p, 1e-4);

        // Inverting twice must lead back to the start. Translation and scale may pick up rounding,
        // but the rotation is compared with tolerance 0.
        inverse.Invert();
        EXPECT_COMPONENTS_NEAR(inverse.GetTranslation(), transform.GetTranslation(), 1e-4);
        EXPECT_NEAR(inverse.GetScale(), transform.GetScale(), 1e-6);
        EXPECT_COMPONENTS_NEAR(inverse.GetRotation(), transform.GetRotation(), 0.0);
    }
}

TEST(Transform, CombiningAppliesTheFirstThenTheSecond)
{
    model::Sequence sequence(47);
    for (int sample = 0; sample < 10; ++sample)
    {
        const ModelTransform first = RandomTransform(sequence, false);
        const ModelTransform second = RandomTransform(sequence, false);
        const model::Vector p = sequence.NextVector(-10.0, 10.0);
        // The order matters, since the second transform also scales and rotates the translation of
        // the first.
        const mlVector3D expected = model::Single(second.Apply(first.Apply(p)));

        mlTransform combined;
        mlCombineTransform(combined, first.Single(), second.Single());
        EXPECT_COMPONENTS_NEAR(combined.TransformPoint(model::Single(p)), expected, 2e-4);

        mlTransform self = first.Single();
        self.TransformSelf(second.Single());
        EXPECT_COMPONENTS_NEAR(self.TransformPoint(model::Single(p)), expected, 2e-4);

        mlTransform aliased = second.Single();
        // The result overwrites the second operand, so the function must not write a member before
        // it has finished reading the old values.
        mlCombineTransform(aliased, first.Single(), aliased);
        EXPECT_COMPONENTS_NEAR(aliased.TransformPoint(model::Single(p)), expected, 2e-4);

        // Then undoing the second brings back what the first alone gives.
        mlTransform undone = combined;
        // Here the result aliases the first operand instead.
        mlCombineTransformInverse(undone, undone, second.Single());
        EXPECT_COMPONENTS_NEAR(undone.TransformPoint(model::Single(p)), model::Single(first.Apply(p)), 2e-4);
    }
}

TEST(Transform, SetMatrixTakesRotationScaleAndTranslationApart)
{
    model::Sequence sequence(53);
    for (int sample = 0; sample < 10; ++sample)
    {
        const mlTransform original = RandomTransform(sequence, false).Single();
        // Starts from a scale and translation unlike those expected, so that a member SetMatrix
        // failed to overwrite would show.
        mlTransform rebuilt(mlQuaternionIdentity, mlVector3DOne, 5.0f);
        rebuilt.SetMatrix(original.GetMatrix());
        EXPECT_NEAR(rebuilt.GetScale(), original.GetScale(), 1e-6);
        EXPECT_EQ(rebuilt.GetTranslation(), original.GetTranslation());
        const mlVector3D p(1.0f, -2.0f, 3.0f);
        // Rotations are compared by their effect on a point, because q and -q are the same
        // rotation and either may be read back from a matrix.
        EXPECT_COMPONENTS_NEAR(rebuilt.TransformPoint(p), original.TransformPoint(p), 1e-5);
    }

    // Unit rows read back as scale 1 exactly, so an identity matrix gives the identity transform.
    mlTransform rebuilt(mlQuaternion(mlAxis_Y, 1.0f), mlVector3DOne, 5.0f);
    rebuilt.SetMatrix(mlMatrix3x4Identity);
    EXPECT_TRUE(rebuilt.IsIdentity());
    // A quarter turn about Z with rows of length 2. The squared length 4 has an exact root, so the
    // scale can be compared without tolerance.
    rebuilt.SetMatrix(mlMatrix3x4({0.0f, 2.0f, 0.0f}, {-2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, mlVector3DZero));
    EXPECT_EQ(rebuilt.GetScale(), 2.0f);
}
}  // namespace
