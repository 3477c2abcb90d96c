/*
 * Checks the sphere model's segment test, point test, copying and placing. Segments of ordinary
 * length are compared with a quadratic solved in double precision, while very short ones are
 * checked only for hit or miss. The last test pins which operations change the centre and which
 * change the radius.
 */
#include "PL_CollisionModelSphere.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
/// The segment's parameters where it meets the sphere, in double precision: the roots of |from + t d - c|^2 = r^2.
bool ClosedForm(const mlVector3D& from, const mlVector3D& to, const mlVector3D& centre, double radius, double& entry,
                double& exit)
{
    const double d[3] = {double(to.x) - from.x, double(to.y) - from.y, double(to.z) - from.z};
    const double m[3] = {double(from.x) - centre.x, double(from.y) - centre.y, double(from.z) - centre.z};
    const double a = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    const double b = 2.0 * (d[0] * m[0] + d[1] * m[1] + d[2] * m[2]);
    const double c = m[0] * m[0] + m[1] * m[1] + m[2] * m[2] - radius * radius;
    const double discriminant = b * b - 4.0 * a * c;
    // The whole line misses the sphere; entry and exit are left as the caller set them.
    if (discriminant < 0.0)
    {
        return false;
    }
    // Dividing by 2a needs a segment with some length, as a is its squared length.
    entry = (-b - std::sqrt(discriminant)) / (2.0 * a);
    exit = (-b + std::sqrt(discriminant)) / (2.0 * a);
    // A miss only if both roots lie beyond the same end. Starting at the centre with radius 2 and
    // length 7 gives -2/7 and 2/7, which is a hit.
    return !((entry < 0.0 && exit < 0.0) || (entry > 1.0 && exit > 1.0));
}
}  // namespace

TEST(CollisionModelSphere, SegmentsMeetTheSphereWhereTheClosedFormSays)
{
    const plCollisionModelSphere sphere({1.0f, 2.0f, -1.0f}, 2.0f);
    struct Case
    {
        mlVector3D from;
        mlVector3D to;
        bool hits;
    };
    // The grazing case has a = 101, b = -120 and c = 35.61, so the discriminant is only about 13.6
    // and the segment is inside from about 0.576 to 0.612.
    const Case cases[] = {
        {{-5.0f, 2.0f, -1.0f}, {5.0f, 2.0f, -1.0f}, true},    // through the middle
        {{1.0f, 2.0f, -1.0f}, {1.0f, 9.0f, -1.0f}, true},     // from the centre: a negative entry
        {{-5.0f, 2.0f, -1.0f}, {-3.0f, 2.0f, -1.0f}, false},  // stops short
        {{4.0f, 2.0f, -1.0f}, {6.0f, 2.0f, -1.0f}, false},    // starts past it
        {{-5.0f, 4.5f, -1.0f}, {5.0f, 4.5f, -1.0f}, false},   // passes by
        {{-5.0f, 3.9f, -1.0f}, {5.0f, 3.9f, 0.0f}, true},     // grazes
    };
    for (const Case& test : cases)
    {
        plLineIntersectionResult result;
        double entry = 0.0;
        double exit = 0.0;
        const bool expected = ClosedForm(test.from, test.to, sphere.GetCenter(), 2.0, entry, exit);
        // The table is checked against the formula first, so a wrong entry in it is not blamed on
        // the model.
        ASSERT_EQ(expected, test.hits);
        ASSERT_EQ(sphere.GetLineIntersection(result, test.from, test.to), test.hits) << test.from.x << " " << test.to.y;
        if (test.hits)
        {
            // The entry is compared unclamped: for the segment from the centre it must be
            // negative, about -0.286.
            EXPECT_NEAR(result.m_entryT, entry, 1e-5);
            EXPECT_NEAR(result.m_exitT, exit, 1e-5);
            EXPECT_EQ(result.m_entryFeature, -1);
            EXPECT_EQ(result.m_exitFeature, -1);
        }
    }
}

TEST(CollisionModelSphere, AVeryShortSegmentMeetsTheSphereOnlyWithAnEndInside)
{
    const plCollisionModelSphere sphere({0.0f, 0.0f, 0.0f}, 1.0f);
    plLineIntersectionResult result;
    struct Case
    {
        mlVector3D from;
        mlVector3D to;
        bool hits;
    };
    // These segments are at most 0.0004 long, and for the two points the closed form would divide
    // by zero, so the expected answers are listed by hand.
    const Case cases[] = {
        {{5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, false},        // a point far away
        {{1.0005f, 0.0f, 0.0f}, {1.0001f, 0.0f, 0.0f}, false},  // just outside, not reaching in
        {{0.5f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}, true},         // a point inside
        {{1.0002f, 0.0f, 0.0f}, {0.9998f, 0.0f, 0.0f}, true},   // crossing the surface
    };
    for (const Case& test : cases)
    {
        EXPECT_EQ(sphere.GetLineIntersection(result, test.from, test.to), test.hits) << test.from.x;
    }
}

TEST(CollisionModelSphere, PointsInsideAllowASmallMargin)
{
    // The squared radius is 100 and the limit 100.1: 10.004 squared is about 100.08 and passes,
    // 10.006 squared is about 100.12 and does not.
    const plCollisionModelSphere sphere({0.0f, 0.0f, 1.0f}, 10.0f);
    EXPECT_TRUE(sphere.IsPointInModel({10.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(sphere.IsPointInModel({10.004f, 0.0f, 1.0f}));  // 1.001 on the square: 0.05% on the radius
    EXPECT_FALSE(sphere.IsPointInModel({10.006f, 0.0f, 1.0f}));
}

TEST(CollisionModelSphere, CopiesSizesAndPlacesKeepTheirOddities)
{
    plCollisionModelSphere source({1.0f, 0.0f, 0.0f}, 2.0f);
    plCollisionModelSphere sized({5.0f, 5.0f, 5.0f}, 1.0f);
    sized.CopySize(&source, 3.0f);
    EXPECT_EQ(sized.GetRadius(), 6.0f);
    EXPECT_EQ(sized.GetCenter(), mlVector3D(5.0f, 5.0f, 5.0f));  // the centre is not scaled

    plCollisionModelSphere moved = source;
    // The scale applies before the offset: (1, 0, 0) doubled plus (0, 1, 0) is (2, 1, 0).
    moved.TransformCoordinates(mlTransform(mlQuaternion(), {0.0f, 1.0f, 0.0f}, 2.0f));
    EXPECT_EQ(moved.GetCenter(), mlVector3D(2.0f, 1.0f, 0.0f));
    EXPECT_EQ(moved.GetRadius(), 2.0f);  // nor the radius

    // The matrix turns x into y, so the centre (1, 0, 0) goes to (0, 1, 0) and then up by 3. The
    // target starts as a default sphere and must take its radius from the source.
    const mlMatrix3x4 matrix({0.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 3.0f});
    plCollisionModelSphere world;
    world.TransformFrom(matrix, source);
    EXPECT_EQ(world.GetCenter(), mlVector3D(0.0f, 1.0f, 3.0f));
    EXPECT_EQ(world.GetRadius(), 2.0f);

    // The caller owns the copy, hence the unique_ptr.
    std::unique_ptr<plCollisionModel> copy(source.CreateCopy());
    EXPECT_EQ(copy->GetType(), plCollisionModelType_Sphere);
    EXPECT_EQ(copy->GetCenter(), source.GetCenter());
    EXPECT_EQ(copy->GetRadius(), 2.0f);
    // A sphere has no corners, and asking for point 3 gives its centre.
    EXPECT_EQ(copy->GetPoint(3), source.GetCenter());
}
