/*
 * Checks the box collision model: how its corners, faces and edges are numbered, how placing and
 * resizing a box changes them, and whether its queries agree with separate arithmetic. Helpers
 * supply random rigid placements and a slab test in double precision; the randomised tests place a
 * source box with TransformFrom and compare what the model answers with what the helpers or plain
 * sums give. The generators have fixed seeds, so a trial number in a failure message names the
 * same case on each run of a build.
 */
#include "PL_CollisionModelBox.h"
#include "PL_CollisionTestCase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

namespace
{
void ExpectVector(const mlVector3D& actual, const mlVector3D& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Any axis other than 0 or 1 yields z, so callers keep to 0, 1 and 2.
float Component(const mlVector3D& vector, int axis)
{
    return axis == 0 ? vector.x : (axis == 1 ? vector.y : vector.z);
}

/// A rigid placement: a unit quaternion's rotation and a translation.
mlMatrix3x4 Placement(const mlQuaternion& rotation, const mlVector3D& translation)
{
    mlMatrix3x4 matrix = mlMatrix3x4Identity;
    matrix.SetRotation(rotation);
    matrix.SetTranslation(translation);
    return matrix;
}

// Normalising four independent normal draws spreads the rotations evenly, which uniform draws
// would not. The order in which the four arguments are evaluated is unspecified, so another
// compiler may get other rotations from the same seed.
mlQuaternion RandomRotation(std::mt19937& random)
{
    std::normal_distribution<float> normal;
    mlQuaternion rotation(normal(random), normal(random), normal(random), normal(random));
    rotation.Normalise();
    return rotation;
}

/// The slab test of a line through a box, in double precision in the box's own frame: the parameters where the
/// infinite line enters and leaves, or false when it misses.
bool SlabTest(const plCollisionModelBox& box, const mlVector3D& from, const mlVector3D& to, double& entry, double& exit)
{
    entry = -1e30;
    exit = 1e30;
    for (int axis = 0; axis < 3; ++axis)
    {
        // Planes 0 to 2 carry the box's own x, y and z axes as normals, so the dot products below
        // turn world points into coordinates in the box's frame.
        const mlVector3D& normal = box.GetPlane(axis).m_normal;
        const double start = double(normal.x) * (double(from.x) - box.GetCenter().x) +
                             double(normal.y) * (double(from.y) - box.GetCenter().y) +
                             double(normal.z) * (double(from.z) - box.GetCenter().z);
        const double end = double(normal.x) * (double(to.x) - box.GetCenter().x) +
                           double(normal.y) * (double(to.y) - box.GetCenter().y) +
                           double(normal.z) * (double(to.z) - box.GetCenter().z);
        const double radius = Component(box.GetRadii(), axis);
        const double rate = end - start;
        // A line parallel to the slab would divide by zero. It misses if it runs outside the slab,
        // and otherwise this axis sets no limit.
        if (rate == 0.0)
        {
            if (std::abs(start) > radius)
            {
                return false;
            }
            continue;
        }
        // With radius 1, start -3 and end 1 the rate is 4, so low is 0.5 and high is 1. A negative
        // rate swaps them, hence the min and max below.
        const double low = (-radius - start) / rate;
        const double high = (radius - start) / rate;
        entry = std::max(entry, std::min(low, high));
        exit = std::min(exit, std::max(low, high));
    }
    // The line's interval must also meet the segment's range from 0 to 1. A segment that starts
    // inside counts: entry -0.5 and exit 0.5 is a hit, so entry can be negative.
    return entry <= exit && !(entry < 0.0 && exit < 0.0) && !(entry > 1.0 && exit > 1.0);
}
}  // namespace

TEST(CollisionModelBox, CornersAndFacesFollowTheNumbering)
{
    const plCollisionModelBox box({-1.0f, -2.0f, -3.0f}, {3.0f, 4.0f, 5.0f});
    ExpectVector(box.GetCenter(), {1.0f, 1.0f, 1.0f});
    ExpectVector(box.GetRadii(), {2.0f, 3.0f, 4.0f});
    ExpectVector(box.GetooRadii(), {0.5f, 1.0f / 3.0f, 0.25f});
    EXPECT_FLOAT_EQ(box.GetRadius(), std::sqrt(29.0f));
    // Corner i is low on the axes whose bits it has.
    for (int corner = 0; corner < plCollisionModelBox::c_pointCount; ++corner)
    {
        // Corner 5 has bits 1 and 4, so it is low in x and z and high in y: (-1, 4, -3).
        const mlVector3D expected((corner & 1) != 0 ? -1.0f : 3.0f, (corner & 2) != 0 ? -2.0f : 4.0f,
                                  (corner & 4) != 0 ? -3.0f : 5.0f);
        EXPECT_EQ(box.GetPoint(corner), expected) << corner;
    }
    // +x, +y, +z, -x, -y, -z: positive outside.
    EXPECT_FLOAT_EQ(box.GetPlaneDistance(0, {4.0f, 0.0f, 0.0f}), 1.0f);
    EXPECT_FLOAT_EQ(box.GetPlaneDistance(4, {0.0f, -2.5f, 0.0f}), 0.5f);
    EXPECT_FLOAT_EQ(box.GetPlaneDistance(5, {0.0f, 0.0f, 0.0f}), -3.0f);
    mlVector3D minimum;
    mlVector3D maximum;
    box.GetMinMaxCorners(minimum, maximum);
    EXPECT_EQ(minimum, mlVector3D(-1.0f, -2.0f, -3.0f));
    EXPECT_EQ(maximum, mlVector3D(3.0f, 4.0f, 5.0f));

    const plCollisionModelBox unit;
    EXPECT_EQ(unit.GetRadii(), mlVector3D(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(unit.GetRadius(), 0.0f);  // the default box has no bounding radius
}

TEST(CollisionModelBox, AWorldCopyTurnsWithTheMatrix)
{
    std::mt19937 random(7);
    const plCollisionModelBox source({-1.0f, 0.0f, -3.0f}, {2.0f, 1.0f, 1.0f});
    const mlMatrix3x4 matrix = Placement(RandomRotation(random), {5.0f, -2.0f, 1.0f});
    plCollisionModelBox world;
    world.TransformFrom(matrix, source);

    ExpectVector(world.GetCenter(), matrix.TransformPoint(source.GetCenter()));
    EXPECT_EQ(world.GetRadii(), source.GetRadii());
    for (int corner = 0; corner < plCollisionModelBox::c_pointCount; ++corner)
    {
        const mlVector3D& point = world.GetPoint(corner);
        ExpectVector(point, matrix.TransformPoint(source.GetPoint(corner)));
        // Each corner lies on the three faces on its sides and 2 radii inside the three others.
        for (int axis = 0; axis < 3; ++axis)
        {
            // Corner 1 is low in x: it lies on face 3 and, with an x radius of 1.5, 3 units behind
            // face 0.
            const bool low = (corner & (1 << axis)) != 0;
            EXPECT_NEAR(world.GetPlaneDistance(low ? axis + 3 : axis, point), 0.0f, 1e-5f);
            EXPECT_NEAR(world.GetPlaneDistance(low ? axis : axis + 3, point),
                        -2.0f * Component(source.GetRadii(), axis), 1e-5f);
        }
    }
    // Edge normals point from the edge into the box.
    for (int edge = 0; edge < plCollisionModelBox::c_edgeCount; ++edge)
    {
        const int a = world.GetEdgePointIndexA(edge);
        const int b = world.GetEdgePointIndexB(edge);
        const int differing = a ^ b;
        // Corner numbers that differ in one bit differ along one axis, so the pair is a real edge:
        // 1 ^ 3 = 2 runs along y, while 0 ^ 3 = 3 would be a face diagonal.
        EXPECT_TRUE(differing == 1 || differing == 2 || differing == 4) << edge;
        const mlVector3D midpoint = (world.GetPoint(a) + world.GetPoint(b)) * 0.5f;
        const mlVector3D normal = world.GetEdgeNormal(edge);
        EXPECT_NEAR(normal.Magnitude(), 1.0f, 1e-4f);
        // The midpoint lies on the surface itself, where rounding could decide either way, so the
        // test steps 0.01 to each side.
        EXPECT_TRUE(world.IsPointInModel(midpoint + normal * 0.01f)) << edge;
        EXPECT_FALSE(world.IsPointInModel(midpoint - normal * 0.01f)) << edge;
    }
}

TEST(CollisionModelBox, SegmentsAgreeWithASlabTest)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> coordinate(-4.0f, 4.0f);
    const plCollisionModelBox source({-1.0f, -0.5f, -2.0f}, {1.0f, 0.5f, 2.0f});
    int hits = 0;
    for (int trial = 0; trial < 300; ++trial)
    {
        plCollisionModelBox box;
        box.TransformFrom(Placement(RandomRotation(random), {0.5f, 0.0f, -0.5f}), source);
        const mlVector3D from(coordinate(random), coordinate(random), coordinate(random));
        const mlVector3D to(coordinate(random), coordinate(random), coordinate(random));
        double entry = 0.0;
        double exit = 0.0;
        const bool expected = SlabTest(box, from, to, entry, exit);
        plLineIntersectionResult result;
        ASSERT_EQ(box.GetLineIntersection(result, from, to), expected) << trial;
        if (expected)
        {
            ++hits;
            EXPECT_NEAR(result.m_entryT, entry, 1e-4) << trial;
            EXPECT_NEAR(result.m_exitT, exit, 1e-4) << trial;
            EXPECT_LE(result.m_entryT, result.m_exitT);
            // The features are the faces crossed.
            EXPECT_NEAR(box.GetPlaneDistance(result.m_entryFeature, from + (to - from) * result.m_entryT), 0.0f, 1e-4f);
            EXPECT_NEAR(box.GetPlaneDistance(result.m_exitFeature, from + (to - from) * result.m_exitT), 0.0f, 1e-4f);
        }
    }
    // Agreement on misses alone would prove little, so more than 50 of the 300 trials have to hit.
    EXPECT_GT(hits, 50);
}

TEST(CollisionModelBox, ASegmentThroughAnEdgeOrCornerMisses)
{
    const plCollisionModelBox box({-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f});
    plLineIntersectionResult result;
    // x and y both reach -1 at t = 2 / 3, so no single face is entered first, and the box reports
    // a miss. SlabTest would accept this line; the random segments are very unlikely to meet such
    // a tie.
    EXPECT_FALSE(box.GetLineIntersection(result, {-3.0f, -3.0f, 0.0f}, {0.0f, 0.0f, 0.0f}));   // in through an edge
    EXPECT_FALSE(box.GetLineIntersection(result, {-3.0f, -3.0f, 0.0f}, {3.0f, 3.0f, 0.0f}));   // through two edges
    EXPECT_FALSE(box.GetLineIntersection(result, {-2.0f, -2.0f, -2.0f}, {2.0f, 2.0f, 2.0f}));  // through corners
    // Reaches x = -1 at t = 0.5 with y = 0.25, well inside one face, so it is a plain hit.
    EXPECT_TRUE(box.GetLineIntersection(result, {-3.0f, -1.5f, 0.0f}, {1.0f, 2.0f, 0.0f}));
}

TEST(CollisionModelBox, ResizingRebuildsAboutTheAxes)
{
    plCollisionModelBox box({-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f});
    // A quarter-turn-and-a-half about z and twice the size: the enclosing box along the old axes.
    box.TransformCoordinates(
        mlTransform(mlQuaternion(mlAxis_Z, static_cast<float>(M_PI / 4.0)), {1.0f, 0.0f, 0.0f}, 2.0f));
    // Turned by 45 degrees, half sizes of 1 reach cos 45 + sin 45 = 1.414 along x and y, and the
    // scale doubles that to 2.828. z is only scaled, to 2.
    const float diagonal = 2.0f * static_cast<float>(M_SQRT2);
    ExpectVector(box.GetCenter(), {1.0f, 0.0f, 0.0f});
    ExpectVector(box.GetRadii(), {diagonal, diagonal, 2.0f});
    ExpectVector(box.GetPoint(7), {1.0f - diagonal, -diagonal, -2.0f});
    EXPECT_NEAR(box.GetRadius(), std::sqrt(2.0f * diagonal * diagonal + 4.0f), 1e-5f);

    box.SetCenter({0.0f, 0.0f, 10.0f});
    ExpectVector(box.GetPoint(0), {diagonal, diagonal, 12.0f});
    // Sets each of the three half sizes, not the bounding radius, which becomes the root of 3.
    box.SetRadius(1.0f);
    ExpectVector(box.GetPoint(0), {1.0f, 1.0f, 11.0f});
    EXPECT_NEAR(box.GetRadius(), std::sqrt(3.0f), 1e-6f);
    box.SetRadii({1.0f, 2.0f, 3.0f});
    // About the centre z = 10 the box now spans 7 to 13 in z and -2 to 2 in y.
    EXPECT_TRUE(box.IsPointInModel({0.9f, -1.9f, 7.1f}));
    EXPECT_FALSE(box.IsPointInModel({0.9f, -2.1f, 7.1f}));
    EXPECT_TRUE(box.IsPointInModel({1.0f, 2.0f, 13.0f}));  // a corner is on three faces: inside
    EXPECT_FLOAT_EQ(box.GetooRadii().z, 1.0f / 3.0f);
}

TEST(CollisionModelBox, CopiesKeepTheCornersAndSizesScale)
{
    const plCollisionModelBox source({-1.0f, -2.0f, 0.0f}, {1.0f, 2.0f, 3.0f});
    std::unique_ptr<plCollisionModel> copy(source.CreateCopy());
    ASSERT_EQ(copy->GetType(), plCollisionModelType_Box);
    for (int corner = 0; corner < plCollisionModelBox::c_pointCount; ++corner)
    {
        EXPECT_EQ(copy->GetPoint(corner), source.GetPoint(corner));
    }
    plCollisionModelBox sized;
    // The scale applies to the corners about the origin, so the centre moves as well: (1, 2, 3)
    // becomes (2, 4, 6).
    sized.CopySize(&source, 2.0f);
    EXPECT_EQ(sized.GetPoint(7), mlVector3D(-2.0f, -4.0f, 0.0f));
    EXPECT_EQ(sized.GetPoint(0), mlVector3D(2.0f, 4.0f, 6.0f));
    EXPECT_FLOAT_EQ(sized.GetRadius(), std::sqrt(4.0f + 16.0f + 9.0f));
}

TEST(CollisionModelBox, TheLowestFourCornersAreTheOnesBelowTheCentre)
{
    std::mt19937 random(3);
    const plCollisionModelBox source({-1.0f, -2.0f, -0.5f}, {1.0f, 2.0f, 0.5f});
    for (int trial = 0; trial < 20; ++trial)
    {
        plCollisionModelBox box;
        box.TransformFrom(Placement(RandomRotation(random), {0.0f, 0.0f, 4.0f}), source);
        float heights[plCollisionModelBox::c_pointCount];
        for (int corner = 0; corner < plCollisionModelBox::c_pointCount; ++corner)
        {
            heights[corner] = box.GetPoint(corner).z;
        }
        // Both lists are sorted so that only the set of corners counts, not the order in which
        // GetLowestFourPoints gives them.
        std::sort(heights, heights + plCollisionModelBox::c_pointCount);
        float lowest[4];
        for (int index = 0; index < 4; ++index)
        {
            lowest[index] = box.GetLowestFourPoints(index)->z;
        }
        std::sort(lowest, lowest + 4);
        for (int index = 0; index < 4; ++index)
        {
            EXPECT_EQ(lowest[index], heights[index]) << trial;
        }
    }
}

TEST(CollisionModelBox, CacheCornersAreTheOtherBoxInThisBoxsUnitFrame)
{
    std::mt19937 random(5);
    const plCollisionModelBox source({-1.0f, -2.0f, -0.5f}, {1.0f, 2.0f, 0.5f});
    for (int trial = 0; trial < 10; ++trial)
    {
        plCollisionModelBox self;
        plCollisionModelBox other;
        self.TransformFrom(Placement(RandomRotation(random), {1.0f, 0.0f, 0.0f}), source);
        other.TransformFrom(Placement(RandomRotation(random), {0.0f, 2.0f, 1.0f}), source);
        plCollisionBoxCache cache;
        self.GetCacheMatrix(cache.m_matrix, other);
        // Works from the matrix in the cache, so GetCacheMatrix has to fill it first.
        plCollisionTestCase::BuildPointCache(cache);
        for (int corner = 0; corner < plCollisionBoxCache::c_pointCount; ++corner)
        {
            const mlVector3D offset = other.GetPoint(corner) - self.GetCenter();
            // Dividing by the radius puts this box's faces at -1 and 1: with a y radius of 2, an
            // offset of 3 along y becomes 1.5, which is outside.
            const mlVector3D expected(offset * self.GetPlane(0).m_normal / self.GetRadii().x,
                                      offset * self.GetPlane(1).m_normal / self.GetRadii().y,
                                      offset * self.GetPlane(2).m_normal / self.GetRadii().z);
            ExpectVector(cache.m_points[corner].m_point, expected, 1e-4f);
            EXPECT_EQ(cache.m_points[corner].m_outcode, plCollisionGetOutcode(expected));
        }
    }
}

TEST(CollisionModelBox, PlanesSeparateBoxesWhollyOutside)
{
    const plCollisionModelBox box({-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f});
    const plCollisionModelBox touching({1.0f, -1.0f, -1.0f}, {3.0f, 1.0f, 1.0f});
    const plCollisionModelBox apart({1.5f, -1.0f, -1.0f}, {3.0f, 1.0f, 1.0f});
    // The +x face, at x = 1: touching starts right on it, apart starts 0.5 beyond it and box lies
    // behind it.
    const plCollisionPlane& face = box.GetPlane(0);
    EXPECT_TRUE(plCollisionModelBox::CheckPlanesAgainstBoxes(face, face, touching, apart));   // first may touch
    EXPECT_FALSE(plCollisionModelBox::CheckPlanesAgainstBoxes(face, face, apart, touching));  // second may not
    EXPECT_FALSE(plCollisionModelBox::CheckPlanesAgainstBoxes(face, face, box, apart));
}
