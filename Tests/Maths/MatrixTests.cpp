/*
 * Tests matrix transforms, products, transposes, inverses and rotation building against the
 * double-precision model. The matrices under test hold the image of axis i in row i and, in the
 * 3x4 form, the translation in row 3, while the model acts on column vectors; a row here is
 * therefore compared with a column there. RandomAffine draws a model transform, MatrixOf turns it
 * into a matrix, and the tests then compare what the two do. A tolerance of 0.0 marks places where
 * two paths must give identical results.
 */
#include "DoubleModel.h"
#include "ML_MatrixOperations.h"
#include "ML_MatrixUtility.h"
#include "ML_Quaternion.h"
#include "MathsExpectations.h"

#include <gtest/gtest.h>

namespace
{
// An affine transform of the model: rotation, then a uniform scale, then a translation.
struct Affine
{
    model::Rotation rotation;
    double scale = 1.0;
    model::Vector translation;

    // The translation is added after scaling and so is not scaled itself. Applying this to the
    // zero vector gives the translation alone.
    model::Vector Apply(const model::Vector& p) const { return rotation.Apply(p) * scale + translation; }
};

// The scale stays between 0.5 and 2, away from zero, so the matrix can be inverted without losing
// much precision.
Affine RandomAffine(model::Sequence& sequence)
{
    return {model::AxisAngle(sequence.NextDirection(), sequence.Next(-3.0, 3.0)), sequence.Next(0.5, 2.0),
            sequence.NextVector(-10.0, 10.0)};
}

// The matrix of the model's transform, built from the images of the axes.
mlMatrix3x4 MatrixOf(const Affine& affine)
{
    // Subtracting the image of the origin leaves the axis images free of translation. With no
    // rotation, scale 2 and translation (1, 2, 3), the X axis maps to (3, 2, 3), and row 0 becomes
    // (2, 0, 0).
    const model::Vector origin = affine.Apply({});
    return {model::Single(affine.Apply({1, 0, 0}) - origin), model::Single(affine.Apply({0, 1, 0}) - origin),
            model::Single(affine.Apply({0, 0, 1}) - origin), model::Single(origin)};
}

// Row 3, the translation, is held to the same tolerance as the axes.
void ExpectMatricesNear(const mlMatrix3x4& actual, const mlMatrix3x4& expected, double tolerance)
{
    for (int row = 0; row < 4; ++row)
    {
        EXPECT_COMPONENTS_NEAR(actual.row[row], expected.row[row], tolerance) << "row " << row;
    }
}

TEST(Matrix, TransformsAgreeWithTheModel)
{
    model::Sequence sequence(3);
    for (int sample = 0; sample < 20; ++sample)
    {
        const Affine affine = RandomAffine(sequence);
        const mlMatrix3x4 m = MatrixOf(affine);
        const model::Vector p = sequence.NextVector(-10.0, 10.0);
        const model::Vector v = sequence.NextVector(-10.0, 10.0);

        EXPECT_COMPONENTS_NEAR(m.TransformPoint(model::Single(p)), model::Single(affine.Apply(p)), 1e-4);
        // A vector has no position, so the model's translation is taken off again before
        // comparing.
        EXPECT_COMPONENTS_NEAR(m.TransformVector(model::Single(v)), model::Single(affine.Apply(v) - affine.Apply({})),
                               1e-4);

        // By the transpose: row i dot (p - translation), the inverse when the scale is 1.
        const model::Vector q = p - affine.translation;
        // These rows carry the scale, so the transpose multiplies by it once more instead of
        // undoing it: with scale 2, a point sent through the matrix and back comes out four times
        // as large.
        const model::Vector rows[3] = {model::Of(m.row[0]), model::Of(m.row[1]), model::Of(m.row[2])};
        EXPECT_COMPONENTS_NEAR(
            m.TransformPointByTranspose(model::Single(p)),
            model::Single(model::Vector{model::Dot(rows[0], q), model::Dot(rows[1], q), model::Dot(rows[2], q)}), 2e-4);
        EXPECT_COMPONENTS_NEAR(
            m.TransformVectorByTranspose(model::Single(v)),
            model::Single(model::Vector{model::Dot(rows[0], v), model::Dot(rows[1], v), model::Dot(rows[2], v)}), 2e-4);

        const mlMatrix3x3 rotation(m.row[0], m.row[1], m.row[2]);
        EXPECT_COMPONENTS_NEAR(rotation.Transform(model::Single(v)), m.TransformVector(model::Single(v)), 0.0);

        // With w at 1 the translation counts in full, which makes the 4x4 product comparable with
        // TransformPoint.
        const mlVector4D v4(1.0f, 2.0f, 3.0f, 1.0f);
        EXPECT_COMPONENTS_NEAR(mlVectorConvertTo3D(mlMatrix4x4(m).TransformVector(v4)),
                               m.TransformPoint(mlVectorConvertTo3D(v4)), 1e-5);
    }
}

TEST(Matrix, TransformPointsDoesEachPointAndNothingBelowOne)
{
    // X maps to (0, 1, 0) and gains the translation (1, 2, 3), giving (1, 3, 3); Y maps to (-1, 0,
    // 0) and gives (0, 2, 3).
    const mlMatrix3x4 m({0.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, {1.0f, 2.0f, 3.0f});
    mlVector3D points[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    m.TransformPoints(points, points, 0);
    m.TransformPoints(points, points, -1);
    EXPECT_EQ(points[0], mlVectorX);
    // Source and destination are the same array here. The third point lies past the count and must
    // keep its value.
    m.TransformPoints(points, points, 2);
    EXPECT_EQ(points[0], mlVector3D(1.0f, 3.0f, 3.0f));
    EXPECT_EQ(points[1], mlVector3D(0.0f, 2.0f, 3.0f));
    EXPECT_EQ(points[2], mlVectorZ);
}

TEST(Matrix, SetRotationAgreesWithTheQuaternionModel)
{
    model::Sequence sequence(5);
    for (int sample = 0; sample < 20; ++sample)
    {
        // Angles up to 6 go well past a half turn, so quaternions with a negative w are covered
        // too.
        const model::Quaternion q = model::FromAxisAngle(sequence.NextDirection(), sequence.Next(-6.0, 6.0));
        const model::Rotation expected = model::FromQuaternion(q);
        // The translation is set before the rotation to show that SetRotation leaves row 3 alone.
        mlMatrix3x4 m(mlVectorX, mlVectorY, mlVectorZ, {4.0f, 5.0f, 6.0f});
        m.SetRotation(model::Single(q));
        mlMatrix3x3 m3;
        m3.SetRotation(model::Single(q));
        for (int axis = 0; axis < 3; ++axis)
        {
            // Row `axis` is the image of that axis: column `axis` of the model's matrix.
            const mlVector3D image =
                model::Single(model::Vector{expected.m[0][axis], expected.m[1][axis], expected.m[2][axis]});
            EXPECT_COMPONENTS_NEAR(m.row[axis], image, 1e-6);
            EXPECT_COMPONENTS_NEAR(m3.row[axis], image, 1e-6);
        }
        EXPECT_EQ(m.GetTranslation(), mlVector3D(4.0f, 5.0f, 6.0f));
    }
}

TEST(Matrix, MultiplyAppliesTheSecondFirstAndAllowsAliasing)
{
    model::Sequence sequence(9);
    for (int sample = 0; sample < 10; ++sample)
    {
        const Affine first = RandomAffine(sequence);
        const Affine second = RandomAffine(sequence);
        // Second after first is s2 R2 (s1 R1 p + t1) + t2. A uniform scale commutes with a
        // rotation, so the scales multiply, and the new translation is the second transform
        // applied to t1.
        const Affine both{model::Then(first.rotation, second.rotation), first.scale * second.scale,
                          second.Apply(first.translation)};
        const mlMatrix3x4 a = MatrixOf(second);
        const mlMatrix3x4 b = MatrixOf(first);
        const mlMatrix3x4 expected = MatrixOf(both);

        mlMatrix3x4 product;
        mlMatrixMultiply(product, a, b);
        ExpectMatricesNear(product, expected, 1e-4);
        // The destination may be either operand. A multiply that stored rows while still reading
        // that operand would mix new values into later rows, so the result must equal the
        // unaliased product exactly.
        mlMatrix3x4 aliasedA = a;
        mlMatrixMultiply(aliasedA, aliasedA, b);
        ExpectMatricesNear(aliasedA, product, 0.0);
        mlMatrix3x4 aliasedB = b;
        mlMatrixMultiply(aliasedB, a, aliasedB);
        ExpectMatricesNear(aliasedB, product, 0.0);

        mlMatrix4x4 wide;
        mlMatrixMultiply(wide, mlMatrix4x4(a), mlMatrix4x4(b));
        // Multiplying by the identity in place must change nothing, which covers aliasing for the
        // 4x4 form.
        mlMatrixMultiply(wide, wide, mlMatrix4x4Identity);
        for (int row = 0; row < 4; ++row)
        {
            EXPECT_COMPONENTS_NEAR(wide.row[row], mlMatrix4x4(product).row[row], 1e-5);
        }

        // The mixed form: only a's rows count.
        mlMatrix3x3 rows(b.row[0], b.row[1], b.row[2]);
        // The destination is also the second operand, and the three rows must match the 3x4
        // product exactly.
        mlMatrixMultiply(rows, a, rows);
        for (int row = 0; row < 3; ++row)
        {
            EXPECT_COMPONENTS_NEAR(rows.row[row], product.row[row], 0.0);
        }
    }
}

TEST(Matrix, TransposeSwapsRowsAndColumns)
{
    mlMatrix3x3 m({1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}, {7.0f, 8.0f, 9.0f});
    // Done in place, a plain element-by-element copy would overwrite the 2 with the 4 before it
    // had been moved.
    mlMatrixTranspose(m, m);
    EXPECT_EQ(m.row[0], mlVector3D(1.0f, 4.0f, 7.0f));
    EXPECT_EQ(m.row[1], mlVector3D(2.0f, 5.0f, 8.0f));
    EXPECT_EQ(m.row[2], mlVector3D(3.0f, 6.0f, 9.0f));

    mlMatrix4x4 w({1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16});
    mlMatrixTranspose(w, w);
    EXPECT_EQ(w.row[0], mlVector4D(1, 5, 9, 13));
    EXPECT_EQ(w.row[3], mlVector4D(4, 8, 12, 16));
}

TEST(Matrix, InverseTimesTheMatrixIsTheIdentity)
{
    model::Sequence sequence(13);
    for (int sample = 0; sample < 10; ++sample)
    {
        const mlMatrix3x4 m = MatrixOf(RandomAffine(sequence));
        mlMatrix3x4 inverse;
        mlMatrixInvert(inverse, m);
        mlMatrix3x4 product;
        // Both orders are checked, as the translation of the inverse has to cancel on either side.
        mlMatrixMultiply(product, inverse, m);
        ExpectMatricesNear(product, mlMatrix3x4Identity, 2e-5);
        mlMatrixMultiply(product, m, inverse);
        ExpectMatricesNear(product, mlMatrix3x4Identity, 2e-5);
    }

    // A sheared matrix too, for the 3x3 form on its own.
    const mlMatrix3x3 m({2.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 3.0f}, {1.0f, 0.0f, 1.0f});
    // The determinant of m is 5, so an inverse exists, but the rows are not perpendicular and a
    // scaled transpose could not pass for it.
    mlMatrix3x3 inverse;
    mlMatrixInvert(inverse, m);
    for (const mlVector3D& v : {mlVectorX, mlVectorY, mlVectorZ})
    {
        EXPECT_COMPONENTS_NEAR(inverse.Transform(m.Transform(v)), v, 1e-6);
    }
}

TEST(Matrix, RotationFromVectorToVector)
{
    mlMatrix3x3 m;
    mlMatrixUtility::MatrixFromVectorRotation(m, mlVectorX, mlVectorY);
    EXPECT_COMPONENTS_NEAR(m.row[0], mlVector3D(0.0f, 1.0f, 0.0f), 1e-7);
    EXPECT_COMPONENTS_NEAR(m.row[1], mlVector3D(-1.0f, 0.0f, 0.0f), 1e-7);
    EXPECT_COMPONENTS_NEAR(m.row[2], mlVector3D(0.0f, 0.0f, 1.0f), 1e-7);

    // Parallel and opposite vectors have a zero cross product and so give no axis. The result is
    // the identity in both cases, which means X is not carried onto -X.
    for (const mlVector3D& to : {-mlVectorX, mlVectorX})
    {
        mlMatrixUtility::MatrixFromVectorRotation(m, mlVectorX, to);
        EXPECT_EQ(m.row[0], mlVectorX);
        EXPECT_EQ(m.row[1], mlVectorY);
        EXPECT_EQ(m.row[2], mlVectorZ);
    }

    model::Sequence sequence(17);
    for (int sample = 0; sample < 20; ++sample)
    {
        const model::Vector from = sequence.NextDirection();
        const model::Vector to = sequence.NextDirection();
        // The model: the turn about from x to by the angle between them.
        const model::Rotation expected = model::AxisAngle(model::Cross(from, to), model::ArcCos(model::Dot(from, to)));
        // The cross product is not of unit length, but the model's AxisAngle normalises it.
        // Nothing normalises the vectors passed here, which are already unit directions.
        mlMatrixUtility::MatrixFromVectorRotation(m, model::Single(from), model::Single(to));
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_COMPONENTS_NEAR(
                m.row[axis],
                model::Single(model::Vector{expected.m[0][axis], expected.m[1][axis], expected.m[2][axis]}), 2e-6);
        }
    }
}
}  // namespace
