#include "PL_CollisionModelBox.h"
#include "PL_CollisionModelSphere.h"
#include "PL_CollisionUtility.h"
#include "PL_TestPaths.h"
#include "PL_TestPolytope.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const plCollisionModelBox c_unitBox({-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f});
const mlVector3D c_alongX{1.0f, 0.0f, 0.0f};

void ExpectVector(const mlVector3D& actual, const mlVector3D& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
}  // namespace

TEST(FirstCollision, ABoxMovingIntoABoxMeetsItsFace)
{
    // The first box's +x face is 3 from the second's -x face and moves 4: contact at 3/4, 1 deep at the end. The
    // same for the swapped pair: the second box's corners cross the first's face as seen from the other side.
    for (const bool moverFirst : {true, false})
    {
        plTestSweptPair pair(c_unitBox, c_unitBox);
        const mlMatrix3x4 moverStart = plTestPlacement({-2.0f, 0.0f, 0.0f});
        const mlMatrix3x4 moverEnd = plTestPlacement({2.0f, 0.0f, 0.0f});
        const mlMatrix3x4 resting = plTestPlacement({3.0f, 0.5f, 0.25f});
        ASSERT_FALSE(moverFirst ? pair.Sweep(moverStart, moverEnd, resting, resting)
                                : pair.Sweep(resting, resting, moverStart, moverEnd));
        ASSERT_TRUE(pair.Test().GetFirstCollision()) << moverFirst;
        const plCollisionTestResult& result = pair.Result();
        EXPECT_NEAR(result.m_time, 0.75f, 1e-5f);
        EXPECT_NEAR(result.m_depth, 1.0f, 1e-5f);
        ExpectVector(result.m_normal, moverFirst ? -c_alongX : c_alongX);
        ExpectVector(result.m_pushDirection, result.m_normal);
    }
}

TEST(FirstCollision, ACornerEndingOnAFaceHasCrossedIt)
{
    // The mover's corners end exactly on the resting box's -x face: a contact at the end of the tick, 0 deep.
    plTestSweptPair pair(c_unitBox, c_unitBox);
    const mlMatrix3x4 resting = plTestPlacement({2.0f, 0.5f, 0.25f});
    ASSERT_FALSE(pair.Sweep(plTestPlacement({-3.0f, 0.0f, 0.0f}), plTestPlacement({}), resting, resting));
    ASSERT_TRUE(pair.Test().GetFirstCollision());
    EXPECT_EQ(pair.Result().m_time, 1.0f);
    EXPECT_EQ(pair.Result().m_depth, 0.0f);
    ExpectVector(pair.Result().m_position, {1.0f, 1.0f, 1.0f});
}

TEST(FirstCollision, ASphereMeetsABoxFaceAtItsCentresContactTime)
{
    // A sphere of radius 0.5 from x = -5 to x = -1 towards the unit box: the centre is 0.5 from the face at
    // x = -1.5, a fraction 7/8 of the way.
    const plCollisionModelSphere sphere({}, 0.5f);
    for (const bool sphereFirst : {true, false})
    {
        plTestSweptPair pair(sphereFirst ? static_cast<const plCollisionModel&>(sphere) : c_unitBox,
                             sphereFirst ? static_cast<const plCollisionModel&>(c_unitBox) : sphere);
        const mlMatrix3x4 start = plTestPlacement({-5.0f, 0.2f, 0.0f});
        const mlMatrix3x4 end = plTestPlacement({-1.0f, 0.2f, 0.0f});
        const mlMatrix3x4 box = plTestPlacement({});
        ASSERT_FALSE(sphereFirst ? pair.Sweep(start, end, box, box) : pair.Sweep(box, box, start, end));
        ASSERT_TRUE(pair.Test().GetFirstCollision());
        const plCollisionTestResult& result = pair.Result();
        EXPECT_NEAR(result.m_time, 0.875f, 1e-5f);
        ExpectVector(result.m_position, {-1.5f, 0.2f, 0.0f});  // the centre at the contact time
        ExpectVector(result.m_normal, sphereFirst ? -c_alongX : c_alongX);
        EXPECT_NEAR(result.m_depth, 0.5f, 1e-5f);
    }
}

TEST(FirstCollision, ASphereCrossingAPlaneBesideItsFaceMeetsTheNextFace)
{
    // From (-2, 3) to (-1.4, 1.4) at the unit box grown by the radius 0.5: the centre passes x = -1.5 at 5/6 while
    // still above y = 1.5, which it passes at 15/16 within the top face.
    const plCollisionModelSphere sphere({}, 0.5f);
    plTestSweptPair pair(sphere, c_unitBox);
    ASSERT_FALSE(pair.Sweep(plTestPlacement({-2.0f, 3.0f, 0.0f}), plTestPlacement({-1.4f, 1.4f, 0.0f}),
                            plTestPlacement({}), plTestPlacement({})));
    ASSERT_TRUE(pair.Test().GetFirstCollision());
    EXPECT_NEAR(pair.Result().m_time, 0.9375f, 1e-5f);
    ExpectVector(pair.Result().m_normal, {0.0f, 1.0f, 0.0f});
    ExpectVector(pair.Result().m_position, {-1.4375f, 1.5f, 0.0f});
}

TEST(FirstCollision, NothingFoundLeavesTheTimeUnset)
{
    const plCollisionModelSphere sphere({}, 0.5f);
    plTestSweptPair pair(sphere, c_unitBox);
    // Passes the box beside its +y face: the bounding spheres meet, the faces do not.
    ASSERT_FALSE(pair.Sweep(plTestPlacement({-4.0f, 1.6f, 0.0f}), plTestPlacement({4.0f, 1.6f, 0.0f}),
                            plTestPlacement({}), plTestPlacement({})));
    EXPECT_FALSE(pair.Test().GetFirstCollision());
    EXPECT_EQ(pair.Result().m_time, plCollisionTestCase::c_noCollisionTime);
}

TEST(FirstCollision, PolytopesMeetWhereTheBoxTestSays)
{
    // The generic points-against-planes test on boxes built as polytopes, against the dedicated box test.
    const plTestPolytope polytope = plTestPolytope::Box({-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f});
    const mlQuaternion tilt(mlAxis_Z, 0.3f);
    const mlMatrix3x4 moverStart = plTestPlacement({-3.0f, 0.3f, 0.25f}, tilt);
    const mlMatrix3x4 moverEnd = plTestPlacement({0.5f, 0.3f, 0.25f}, tilt);
    const mlMatrix3x4 resting = plTestPlacement({2.0f, 0.0f, 0.0f});

    plTestSweptPair boxes(c_unitBox, c_unitBox);
    ASSERT_FALSE(boxes.Sweep(moverStart, moverEnd, resting, resting));
    ASSERT_TRUE(boxes.Test().GetFirstCollision());
    plTestSweptPair polytopes(polytope, polytope);
    ASSERT_FALSE(polytopes.Sweep(moverStart, moverEnd, resting, resting));
    ASSERT_TRUE(polytopes.Test().GetFirstCollision());
    plTestSweptPair mixed(c_unitBox, polytope);
    ASSERT_FALSE(mixed.Sweep(moverStart, moverEnd, resting, resting));
    ASSERT_TRUE(mixed.Test().GetFirstCollision());

    // The tilted box's leading corner reaches x = 1 first: the corner is 1 / cos... from its centre.
    const float reach = std::cos(0.3f) + std::sin(0.3f);
    const float expected = (1.0f - reach + 3.0f) / 3.5f;
    for (const plTestSweptPair* pair : {&boxes, &polytopes, &mixed})
    {
        EXPECT_NEAR(pair->Result().m_time, expected, 1e-4f);
        ExpectVector(pair->Result().m_normal, -c_alongX, 1e-4f);
    }
}

TEST(FirstCollision, ACornerCrossingAPlaneBesideItsFaceMeetsTheNextFace)
{
    // A unit box from (-3, 3.5) to (-1.5, 1.5) at a unit box at rest: its low-y corner passes x = -1 at 2/3 while
    // still above y = 1, which it passes at 3/4 within the top face. The same for the generic test.
    const plTestPolytope polytope = plTestPolytope::Box({-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f});
    const mlMatrix3x4 moverStart = plTestPlacement({-3.0f, 3.5f, 0.25f});
    const mlMatrix3x4 moverEnd = plTestPlacement({-1.5f, 1.5f, 0.25f});
    const mlMatrix3x4 resting = plTestPlacement({});
    plTestSweptPair boxes(c_unitBox, c_unitBox);
    plTestSweptPair polytopes(polytope, polytope);
    for (plTestSweptPair* pair : {&boxes, &polytopes})
    {
        ASSERT_FALSE(pair->Sweep(moverStart, moverEnd, resting, resting));
        ASSERT_TRUE(pair->Test().GetFirstCollision());
        EXPECT_NEAR(pair->Result().m_time, 0.75f, 1e-5f);
        ExpectVector(pair->Result().m_normal, {0.0f, 1.0f, 0.0f});
    }
}

TEST(Intersection, ASphereIsPushedOutOfABoxAlongTheDirection)
{
    struct Case
    {
        mlVector3D centre;
        mlVector3D direction;
        mlVector3D normal;
        float depth;
    };
    const Case cases[] = {
        {{1.25f, 0.0f, 0.0f}, c_alongX, c_alongX, 0.25f},  // through the +x face
        {{0.0f, -1.0f, 0.5f}, {0.0f, -1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 0.5f},
        {{1.4f, 1.4f, 0.0f}, c_alongX, c_alongX, 0.1f},  // in the grown box's square corner: still overlapping
    };
    const plCollisionModelSphere sphere({}, 0.5f);
    for (const Case& test : cases)
    {
        for (const bool sphereFirst : {true, false})
        {
            plTestSweptPair pair(sphereFirst ? static_cast<const plCollisionModel&>(sphere) : c_unitBox,
                                 sphereFirst ? static_cast<const plCollisionModel&>(c_unitBox) : sphere);
            const mlMatrix3x4 sphereAt = plTestPlacement(test.centre);
            sphereFirst ? pair.Rest(sphereAt, plTestPlacement({})) : pair.Rest(plTestPlacement({}), sphereAt);
            ASSERT_TRUE(pair.Test().GetIntersection(sphereFirst ? test.direction : -test.direction)) << test.centre.x;
            EXPECT_NEAR(pair.Result().m_depth, test.depth, 1e-5f);
            ExpectVector(pair.Result().m_normal, sphereFirst ? test.normal : -test.normal);
            ExpectVector(pair.Result().m_position, test.centre);
        }
    }
    plTestSweptPair apart(sphere, c_unitBox);
    apart.Rest(plTestPlacement({1.6f, 0.0f, 0.0f}), plTestPlacement({}));
    EXPECT_FALSE(apart.Test().GetIntersection(c_alongX));
}

TEST(Intersection, BoxesWithACornerInsideArePushedByTheDeepestCorner)
{
    // The second box turned 45 degrees about z pokes its corner 0.2 into the first box's +x face.
    const float halfDiagonal = static_cast<float>(M_SQRT2);
    plTestSweptPair pair(c_unitBox, c_unitBox);
    pair.Rest(plTestPlacement({}), plTestPlacement({0.8f + halfDiagonal, 0.0f, 0.0f},
                                                   mlQuaternion(mlAxis_Z, static_cast<float>(M_PI / 4.0))));
    ASSERT_TRUE(pair.Test().GetIntersection(-c_alongX));
    EXPECT_NEAR(pair.Result().m_depth, 0.2f, 1e-5f);
    ExpectVector(pair.Result().m_normal, -c_alongX);
    ExpectVector(pair.Result().m_pushDirection, -c_alongX);
}

TEST(Intersection, BoxesMeetingEdgeToEdgeAreParted)
{
    // Two boxes turned so that an edge of each crosses an edge of the other while no corner is inside either: one
    // about z, the other about x, their edges 0.1 into each other along x.
    const float halfDiagonal = static_cast<float>(M_SQRT2);
    const float overlap = 0.1f;
    plTestSweptPair pair(c_unitBox, c_unitBox);
    pair.Rest(plTestPlacement({}, mlQuaternion(mlAxis_Z, static_cast<float>(M_PI / 4.0))),
              plTestPlacement({2.0f * halfDiagonal - overlap, 0.0f, 0.0f},
                              mlQuaternion(mlAxis_Y, static_cast<float>(M_PI / 4.0))));
    ASSERT_FALSE(pair.Test().CollisionEarlyOut(pair.Cache()));
    ASSERT_TRUE(pair.Test().GetIntersection(-c_alongX));
    EXPECT_NEAR(pair.Result().m_depth, overlap, 1e-4f);
    ExpectVector(pair.Result().m_normal, -c_alongX, 1e-4f);
    ExpectVector(pair.Result().m_position, {2.0f * halfDiagonal - overlap - halfDiagonal, 0.0f, 0.0f}, 1e-4f);
}

TEST(Intersection, PolytopesArePushedUntilNothingIsInside)
{
    const plTestPolytope cube = plTestPolytope::Box({-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f});
    const plTestPolytope tetrahedron =
        plTestPolytope::Tetrahedron({0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 2.0f});
    plTestSweptPair pair(tetrahedron, cube);
    pair.Rest(plTestPlacement({0.7f, -0.5f, -0.5f}), plTestPlacement({}));
    ASSERT_TRUE(pair.Test().GetIntersection(c_alongX));
    const plCollisionTestResult& result = pair.Result();
    EXPECT_GT(result.m_depth, 0.29f);
    // Pushed by the result, no point of either is inside the other.
    const mlVector3D push = result.m_pushDirection * result.m_depth;
    const plCollisionModel& moved = *pair.First().GetCurrentModel();
    for (int point = 0; point < moved.GetPointCount(); ++point)
    {
        EXPECT_FALSE(cube.IsPointInModel(moved.GetPoint(point) + push)) << point;
    }

    // A sphere against a polytope is answered by the swept test alone.
    const plCollisionModelSphere sphere({}, 1.0f);
    plTestSweptPair spherePair(sphere, cube);
    spherePair.Rest(plTestPlacement({}), plTestPlacement({}));
    EXPECT_FALSE(spherePair.Test().GetIntersection(c_alongX));
    plTestSweptPair polytopePair(cube, sphere);
    polytopePair.Rest(plTestPlacement({}), plTestPlacement({}));
    EXPECT_FALSE(polytopePair.Test().GetIntersection(c_alongX));
}

TEST(Intersection, ADirectionThatReachesNoFacePushesNothing)
{
    // Overlapping models with a direction of (almost) no length: no face to leave through, so no push, and the
    // generic sweep must end although every point stays inside.
    const plTestPolytope cube = plTestPolytope::Box({-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f});
    plTestSweptPair polytopes(cube, cube);
    polytopes.Rest(plTestPlacement({0.5f, 0.0f, 0.0f}), plTestPlacement({}));
    EXPECT_FALSE(polytopes.Test().GetIntersection({}));
    EXPECT_EQ(polytopes.Result().m_time, plCollisionTestCase::c_noCollisionTime);  // no test wrote a result

    // From the box's centre, the grown box's face lies 1.5e7 lengths of a direction of length 1e-7 away: beyond the
    // search.
    const plCollisionModelSphere sphere({}, 0.5f);
    plTestSweptPair spherePair(sphere, c_unitBox);
    spherePair.Rest(plTestPlacement({}), plTestPlacement({}));
    EXPECT_FALSE(spherePair.Test().GetIntersection({1e-7f, 0.0f, 0.0f}));
    EXPECT_TRUE(spherePair.Test().GetIntersection(c_alongX));
}

TEST(CollisionUtility, ASegmentMayCrossARectangleUnlessBothEndsLieBeyondOneSide)
{
    const mlVector2D max(1.0f, 1.0f);
    const mlVector2D min(-1.0f, -1.0f);
    struct Case
    {
        mlVector2D p0;
        mlVector2D p1;
        bool inside;
    };
    const Case cases[] = {
        {{0.0f, 0.0f}, {5.0f, 5.0f}, true},     // starts inside
        {{2.0f, 0.0f}, {3.0f, 0.5f}, false},    // both beyond +x
        {{0.0f, -2.0f}, {0.5f, -3.0f}, false},  // both beyond -y
        {{2.0f, 0.0f}, {0.0f, 0.0f}, true},     // ends inside
        {{0.5f, 3.0f}, {3.0f, 0.5f}, true},     // passes the corner outside, but no side has both ends
        {{-2.0f, 0.0f}, {2.0f, 0.0f}, true},
    };
    for (const Case& test : cases)
    {
        EXPECT_EQ(plCollisionUtility::LineSegmentInsideQuad(test.p0, test.p1, max, min), test.inside)
            << test.p0.x << " " << test.p0.y;
    }
}
