/*
 * Checks swept contact and resting overlap of bounding spheres. Random sphere pairs are run
 * through the engine's sweep and compared with a double-precision quadratic solution, then
 * hand-picked cases cover rest, overlap, coincident centres, cylinders and boxes. A pair is first
 * swept or rested, which may reject it at once; if it is not rejected, its test is asked for a
 * first collision or an intersection, and the answer is read from the pair's result.
 */
#include "PL_CollisionModelBox.h"
#include "PL_CollisionModelCylinder.h"
#include "PL_CollisionModelSphere.h"
#include "PL_TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace
{
// Centres of two spheres at time 0 and time 1, with straight-line movement between them.
struct Motion
{
    mlVector3D firstStart;
    mlVector3D firstEnd;
    mlVector3D secondStart;
    mlVector3D secondEnd;
};

/// The first time in [0, 1] at which spheres of radii summing to `reach` touch, moving linearly, in double
/// precision; -1 when they do not.
double ClosedFormContact(const Motion& motion, double reach)
{
    double start[3];
    double movement[3];
    const float* values[4] = {&motion.firstStart.x, &motion.firstEnd.x, &motion.secondStart.x, &motion.secondEnd.x};
    for (int axis = 0; axis < 3; ++axis)
    {
        // Works with the second sphere relative to the first, which turns two moving spheres into
        // one point moving past a ball of radius `reach`.
        start[axis] = double(values[2][axis]) - values[0][axis];
        movement[axis] = (double(values[3][axis]) - values[1][axis]) - start[axis];
    }
    // Coefficients of |start + t * movement|^2 = reach^2. With start (10,0,0), movement (-10,0,0)
    // and reach 2, a = 100, b = -200 and c = 96; the discriminant is 1600 and the entry time (200
    // - 40) / 200 = 0.8, where the gap is exactly 2.
    const double a = movement[0] * movement[0] + movement[1] * movement[1] + movement[2] * movement[2];
    const double b = 2.0 * (movement[0] * start[0] + movement[1] * start[1] + movement[2] * start[2]);
    const double c = start[0] * start[0] + start[1] * start[1] + start[2] * start[2] - reach * reach;
    const double discriminant = b * b - 4.0 * a * c;
    // Without relative movement there is no quadratic to solve and the division below would be by
    // zero; a negative discriminant means the paths pass without touching.
    if (a == 0.0 || discriminant < 0.0)
    {
        return -1.0;
    }
    // The smaller root is the moment of entry, the larger one the moment of leaving. Spheres that
    // overlap at the start have a negative entry and so count as no contact.
    const double entry = (-b - std::sqrt(discriminant)) / (2.0 * a);
    return entry >= 0.0 && entry <= 1.0 ? entry : -1.0;
}
}  // namespace

TEST(SweptSpheres, ContactTimesMatchTheClosedForm)
{
    // A fixed seed repeats the same trials on each run, so the trial number printed on failure
    // identifies a case.
    std::mt19937 random(17);
    std::uniform_real_distribution<float> coordinate(-5.0f, 5.0f);
    std::uniform_real_distribution<float> size(0.25f, 2.0f);
    int contacts = 0;
    for (int trial = 0; trial < 300; ++trial)
    {
        const plCollisionModelSphere first({}, size(random));
        const plCollisionModelSphere second({}, size(random));
        const Motion motion{{coordinate(random), coordinate(random), coordinate(random)},
                            {coordinate(random), coordinate(random), coordinate(random)},
                            {coordinate(random), coordinate(random), coordinate(random)},
                            {coordinate(random), coordinate(random), coordinate(random)}};
        const double reach = double(first.GetRadius()) + second.GetRadius();
        const mlVector3D startGap = motion.secondStart - motion.firstStart;
        // The 0.01 margin also drops starts that nearly touch, where float rounding could tip the
        // answer either way.
        if (startGap.Magnitude() < reach + 0.01)
        {
            continue;  // overlapping from the start: no swept contact
        }
        plTestSweptPair pair(first, second);
        const bool rejected = pair.Sweep(plTestPlacement(motion.firstStart), plTestPlacement(motion.firstEnd),
                                         plTestPlacement(motion.secondStart), plTestPlacement(motion.secondEnd));
        const double expected = ClosedFormContact(motion, reach);
        if (expected < 0.0)
        {
            // A miss may be found at either stage: the sweep rejects the pair, or the contact test
            // finds nothing.
            EXPECT_TRUE(rejected || !pair.Test().GetFirstCollision()) << trial;
            continue;
        }
        ++contacts;
        ASSERT_FALSE(rejected) << trial;
        ASSERT_TRUE(pair.Test().GetFirstCollision()) << trial;
        const plCollisionTestResult& result = pair.Result();
        EXPECT_NEAR(result.m_time, expected, 1e-4) << trial;
        // At the contact time the centres are one reach apart, and the normal runs from the second to the first.
        const float time = result.m_time;
        const mlVector3D firstCentre = mlInterpolate(time, motion.firstStart, motion.firstEnd);
        const mlVector3D secondCentre = mlInterpolate(time, motion.secondStart, motion.secondEnd);
        EXPECT_NEAR((firstCentre - secondCentre).Magnitude(), reach, 1e-3) << trial;
        const mlVector3D normal = (firstCentre - secondCentre) * (1.0f / (firstCentre - secondCentre).Magnitude());
        EXPECT_NEAR((result.m_normal - normal).Magnitude(), 0.0f, 1e-4f) << trial;
        // The contact position is the midpoint of the centres, also when the radii differ.
        EXPECT_NEAR((result.m_position - (firstCentre + secondCentre) * 0.5f).Magnitude(), 0.0f, 1e-4f) << trial;
        const mlVector3D approach = (motion.secondEnd - motion.firstEnd) - (motion.secondStart - motion.firstStart);
        // Depth is the relative movement left after contact: a relative path of 10 with contact at
        // 0.8 leaves 2.
        EXPECT_NEAR(result.m_depth, approach.Magnitude() * (1.0f - time), 1e-3f) << trial;
    }
    // Keeps the test from passing on misses alone.
    EXPECT_GT(contacts, 20);
}

TEST(SweptSpheres, RestingSpheresApartAreRejected)
{
    const plCollisionModelSphere sphere({}, 1.0f);
    const float distances[] = {2.5f, 2.01f, 50.0f, 1e4f};
    for (const float distance : distances)
    {
        plTestSweptPair pair(sphere, sphere);
        // The radii sum to 2, so the closest case, 2.01, leaves a gap of just 0.01.
        EXPECT_TRUE(pair.Rest(plTestPlacement({}), plTestPlacement({distance, 0.0f, 0.0f}))) << distance;
    }
    // Barely moving, but moving into contact, is not rest.
    plTestSweptPair pair(sphere, sphere);
    // The distance crosses 2 halfway through a movement of only 0.0004.
    EXPECT_FALSE(pair.Sweep(plTestPlacement({}), plTestPlacement({}), plTestPlacement({2.0002f, 0.0f, 0.0f}),
                            plTestPlacement({1.9998f, 0.0f, 0.0f})));
}

TEST(SweptSpheres, RestingOverlapsAreLeftToTheOverlapTest)
{
    // Overlapping without moving gives a negative contact time: no swept contact, but the overlap test parts them.
    const plCollisionModelSphere sphere({}, 1.0f);
    plTestSweptPair pair(sphere, sphere);
    ASSERT_FALSE(pair.Rest(plTestPlacement({0.5f, 0.0f, 0.0f}), plTestPlacement({})));
    EXPECT_LT(pair.Test().GetSphereContactTime(), 0.0f);
    EXPECT_FALSE(pair.Test().GetFirstCollision());
    EXPECT_EQ(pair.Result().m_time, plCollisionTestCase::c_noCollisionTime);
    ASSERT_TRUE(pair.Test().GetIntersection({1.0f, 0.0f, 0.0f}));
    // Radii summing to 2 less a centre distance of 0.5.
    EXPECT_FLOAT_EQ(pair.Result().m_depth, 1.5f);
    EXPECT_EQ(pair.Result().m_normal, mlVector3D(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(pair.Result().m_time, 0.0f);

    // Centres together have no direction between them: z.
    plTestSweptPair same(sphere, sphere);
    same.Rest(plTestPlacement({}), plTestPlacement({}));
    ASSERT_TRUE(same.Test().GetIntersection({1.0f, 0.0f, 0.0f}));
    // The x direction passed in is not used as the fallback normal.
    EXPECT_EQ(same.Result().m_normal, mlVector3D(0.0f, 0.0f, 1.0f));
}

TEST(SweptSpheres, CylindersAndBoxesMeetThemAsBoundingSpheres)
{
    // A cylinder of bounding radius 2.5 (disc 1.5, half length 2) swept at a box of bounding radius sqrt(3): their
    // spheres touch when the centres are 2.5 + sqrt(3) apart.
    const plCollisionModelCylinder cylinder({}, {0.0f, 0.0f, 1.0f}, 1.5f, 2.0f);
    const plCollisionModelBox box({-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f});
    const float reach = 2.5f + std::sqrt(3.0f);
    // Each order is run, as the result must not depend on which model comes first.
    for (const bool cylinderFirst : {true, false})
    {
        // The casts give both branches the common base type, so the conditional yields a reference
        // to the model itself.
        plTestSweptPair pair(cylinderFirst ? static_cast<const plCollisionModel&>(cylinder) : box,
                             cylinderFirst ? static_cast<const plCollisionModel&>(box) : cylinder);
        ASSERT_FALSE(pair.Sweep(plTestPlacement({}), plTestPlacement({10.0f, 0.0f, 0.0f}),
                                plTestPlacement({10.0f, 0.0f, 0.0f}), plTestPlacement({10.0f, 0.0f, 0.0f})));
        ASSERT_TRUE(pair.Test().GetFirstCollision());
        // The centres start 10 apart and the reach is about 4.232, so contact comes at about
        // 0.577.
        EXPECT_NEAR(pair.Result().m_time, (10.0f - reach) / 10.0f, 1e-5f);
        // Now on top of each other: overlapping by the whole reach.
        ASSERT_TRUE(pair.Test().GetIntersection({-1.0f, 0.0f, 0.0f}));
        EXPECT_NEAR(pair.Result().m_depth, reach, 1e-5f);
    }
}
