/*
 * Checks zlBoundingVolume, where the radius alone decides whether a volume is zero, a sphere or
 * infinite. The tests build volumes by hand, run containment, merging, generation and transforms
 * on them, and compare centre and radius with values worked out beforehand. Tolerances appear
 * where rounding is expected; the other comparisons are exact.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MathsExpectations.h"
#include "SceneTestSupport.h"
#include "ZL_BoundingVolume.h"

TEST(BoundingVolume, TheRadiusCodesTheKind)
{
    // 3.4028235e37 already counts as infinite, 3.4e37 just below it is still a sphere, and 0 is a
    // sphere holding one point. Negative values and NaN both give the zero kind, so a NaN radius
    // must not pass as a sphere.
    const std::pair<float, zlBoundingVolumeType> cases[] = {
        {3.4028235e37f, zlBoundingVolumeType_Infinite},
        {3.4e37f, zlBoundingVolumeType_Sphere},
        {0.0f, zlBoundingVolumeType_Sphere},
        {-0.5f, zlBoundingVolumeType_Zero},
        {-1.0f, zlBoundingVolumeType_Zero},
        {std::numeric_limits<float>::quiet_NaN(), zlBoundingVolumeType_Zero},
    };
    for (const auto& [radius, type] : cases)
    {
        EXPECT_EQ(zlBoundingVolume(mlVector3D(), radius).GetType(), type) << radius;
    }
    EXPECT_EQ(zlBoundingVolume().GetType(), zlBoundingVolumeType_Zero);
    EXPECT_EQ(zlBoundingVolume(zlBoundingVolumeType_Sphere).GetSphereRadius(), 0.0f);
}

TEST(BoundingVolume, ContainmentFollowsTheKinds)
{
    const zlBoundingVolume infinite(zlBoundingVolumeType_Infinite);
    const zlBoundingVolume zero;
    const zlBoundingVolume big(mlVector3D(0, 0, 0), 5.0f);
    // Touches big from within: centre distance 2 plus radius 3 equals big's 5, which still counts
    // as contained. The next volume reaches 3 + 3 = 6 and sticks out.
    const zlBoundingVolume inside(mlVector3D(2, 0, 0), 3.0f);
    const zlBoundingVolume across(mlVector3D(3, 0, 0), 3.0f);
    struct Case
    {
        const zlBoundingVolume& outer;
        const zlBoundingVolume& inner;
        bool contains;
    };
    const Case cases[] = {
        {infinite, infinite, true}, {infinite, big, true},  {big, zero, true},   {zero, zero, true},
        {zero, big, false},         {big, infinite, false}, {big, inside, true}, {big, across, false},
        {inside, big, false},       {big, big, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.outer.Contains(c.inner), c.contains)
            << c.outer.GetSphereRadius() << " holds " << c.inner.GetSphereRadius();
    }
    EXPECT_TRUE(big.Contains(mlVector3D(0, 5, 0)));
    EXPECT_FALSE(big.Contains(mlVector3D(0, 5.01f, 0)));
    // The distance runs to the surface, 7 - 5 = 2, and stays at 0 for points inside.
    EXPECT_EQ(big.GetDistanceTo(mlVector3D(0, 0, 7)), 2.0f);
    EXPECT_EQ(big.GetDistanceTo(mlVector3D(1, 1, 1)), 0.0f);
}

TEST(BoundingVolume, MergeHoldsBothWithTheSmallMargin)
{
    zlBoundingVolume volume;
    volume.Merge(zlBoundingVolume(mlVector3D(1, 2, 3), 1.0f));
    EXPECT_EQ(volume.GetSphereCentre(), mlVector3D(1, 2, 3));
    EXPECT_EQ(volume.GetSphereRadius(), 1.0f);

    volume.Merge(zlBoundingVolume(mlVector3D(1, 2, 3), 1.0f));  // one holds the other: no growth
    EXPECT_EQ(volume.GetSphereRadius(), 1.0f);
    volume.Merge(zlBoundingVolume());
    EXPECT_EQ(volume.GetSphereRadius(), 1.0f);

    zlBoundingVolume pair(mlVector3D(0, 0, 0), 1.0f);
    pair.Merge(zlBoundingVolume(mlVector3D(4, 0, 0), 1.0f));
    // The two spheres span x from -1 to 5, so the centre is 2 and the radius 3. The factor 1.001
    // applies only when a new enclosing sphere has to be computed.
    EXPECT_TRUE(ComponentsNear(pair.GetSphereCentre(), mlVector3D(2, 0, 0), 1e-6));
    EXPECT_FLOAT_EQ(pair.GetSphereRadius(), 3.0f * 1.001f);

    zlBoundingVolume grown(mlVector3D(0, 0, 0), 1.0f);
    grown.Merge(zlBoundingVolume(zlBoundingVolumeType_Infinite));
    EXPECT_TRUE(grown.IsInfinite());
}

TEST(BoundingVolume, GeneratedSpheresHoldEveryPoint)
{
    zlBoundingVolume volume;
    volume.GenerateVolume(0, nullptr);
    EXPECT_TRUE(volume.IsZero());
    const mlVector3D single(4, 5, 6);
    volume.GenerateVolume(1, &single);
    EXPECT_EQ(volume.GetSphereCentre(), single);
    // One point gives a sphere of radius 0, a different kind from the zero volume of an empty set.
    EXPECT_EQ(volume.GetSphereRadius(), 0.0f);

    TestRandom random(21);
    for (int trial = 0; trial < 5; ++trial)
    {
        std::vector<mlVector3D> points;
        for (int index = 0; index < 20; ++index)
        {
            points.push_back(random.Vector(10.0f));
        }
        zlBoundingVolume quick;
        quick.GenerateVolume(static_cast<int>(points.size()), points.data());
        zlBoundingVolume slow;
        slow.GenerateVolumeSlow(static_cast<int>(points.size()), points.data());
        for (const mlVector3D& point : points)
        {
            EXPECT_TRUE(quick.Contains(point));
            EXPECT_TRUE(slow.Contains(point));
        }
        EXPECT_LE(slow.GetSphereRadius(), quick.GetSphereRadius() + 0.001f);
    }
}

TEST(BoundingVolume, TheSlowSearchEndsOnCoordinatesThatOverflowTheRadius)
{
    // The x values lie 6e38 apart, beyond the largest float of about 3.4e38, so the distance
    // overflows. Equality with the quick radius also rules out NaN, which is unequal to itself.
    const mlVector3D points[] = {{-3e38f, 0, 0}, {3e38f, 0, 0}, {0, 3e38f, 0}};
    zlBoundingVolume quick;
    quick.GenerateVolume(3, points);
    zlBoundingVolume slow;
    slow.GenerateVolumeSlow(3, points);
    EXPECT_EQ(slow.GetSphereRadius(), quick.GetSphereRadius());
}

TEST(BoundingVolume, TransformMovesOnlySpheres)
{
    // Scale, rotation and offset apply in that order: (1, 0, 0) becomes (-2, 0, 0), then (0, -2,
    // 0), then (10, -2, 0). The radius takes the scale's magnitude, 1.5 x 2 = 3.
    const mlTransform transform(mlQuaternion(mlAxis_Z, 1.5707964f), mlVector3D(10, 0, 0), -2.0f);
    zlBoundingVolume sphere(mlVector3D(1, 0, 0), 1.5f);
    sphere.Transform(transform);
    EXPECT_TRUE(ComponentsNear(sphere.GetSphereCentre(), mlVector3D(10, -2, 0), 1e-5));
    EXPECT_EQ(sphere.GetSphereRadius(), 3.0f);
    zlBoundingVolume infinite(zlBoundingVolumeType_Infinite);
    infinite.Transform(transform);
    // Shrinking the radius could drop it below the infinite limit and turn the volume into a
    // sphere, so Scale has to leave this kind alone.
    infinite.Scale(0.5f);
    EXPECT_TRUE(infinite.IsInfinite());
}
