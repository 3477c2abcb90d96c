#include "PL_CollisionSceneFaces.h"

#include "PL_CollisionFace.h"
#include "PL_SceneIntersectionResult.h"

constinit uint32_t plCollisionSceneFaces::s_testStamp = 0;

void plCollisionSceneFaces::TestCylinder(plSceneIntersectionResult& result, const mlVector3D& start,
                                         const mlVector3D& end, float radius)
{
    const float timeBefore = result.m_time;
    const float thickness = plCollisionFace::s_faceThickness;
    plCollisionFace::s_faceThickness = thickness + radius;
    TestRay(result, start, end);
    plCollisionFace::s_faceThickness = thickness;
    if (result.m_time != timeBefore)
    {
        result.m_position -= result.m_normal * radius;
    }
}
