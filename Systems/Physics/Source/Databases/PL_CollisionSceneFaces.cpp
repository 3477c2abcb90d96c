/*
 * Runs a cylinder test as a TestRay along its axis, handed with the radius to TestThickenedRay.
 */
#include "PL_CollisionSceneFaces.h"

constinit uint32_t plCollisionSceneFaces::s_testStamp = 0;

void plCollisionSceneFaces::TestCylinder(plSceneIntersectionResult& result, const mlVector3D& start,
                                         const mlVector3D& end, float radius)
{
    TestThickenedRay(result, radius, [&] { TestRay(result, start, end); });
}
