#include "PL_CollisionMaths.h"
#include "PL_CollisionModelBox.h"
#include "PL_CollisionModelPath.h"
#include "PL_CollisionTestCase.h"

// Overlaps of resting spheres with spheres and boxes.

namespace
{
/// Centres closer than this give no direction: the spheres are parted along z.
constexpr float c_smallestCentreDistance = 0.001f;
/// The search for the sphere's exit face along the direction starts this far out.
constexpr float c_noExitTime = 100000.0f;
}  // namespace

void plCollisionTestCase::GetIntersectionSphereSphere()
{
    const plCollisionModel& first = *m_firstPath->GetCurrentModel();
    const plCollisionModel& second = *m_secondPath->GetCurrentModel();
    const mlVector3D offset = first.GetCenter() - second.GetCenter();
    const float reach = first.GetRadius() + second.GetRadius();
    if (offset.MagnitudeSquared() > reach * reach)
    {
        return;
    }
    const float distance = offset.Magnitude();
    const mlVector3D normal = distance < c_smallestCentreDistance ? mlVectorZ : offset * (1.0f / distance);
    m_result.SetCollisionResults((first.GetCenter() + second.GetCenter()) * 0.5f, normal, reach - distance, 0.0f);
}

void plCollisionTestCase::GetIntersectionSphereBox()
{
    ProcessIntersectionSphereBox(false);
}

void plCollisionTestCase::GetIntersectionBoxSphere()
{
    ProcessIntersectionSphereBox(true);
}

void plCollisionTestCase::ProcessIntersectionSphereBox(bool boxIsFirst)
{
    const plCollisionModel& sphere = *(boxIsFirst ? m_secondPath : m_firstPath)->GetCurrentModel();
    const auto& box = plAsBox((boxIsFirst ? m_firstPath : m_secondPath)->GetCurrentModel());
    const mlVector3D direction = boxIsFirst ? -m_preferredDirection : m_preferredDirection;
    const mlVector3D& centre = sphere.GetCenter();

    const float reach = sphere.GetRadius() + box.GetRadius();
    if ((centre - box.GetCenter()).MagnitudeSquared() > reach * reach)
    {
        return;
    }
    // The sphere's centre against the box grown by its radius (with square corners).
    plCollisionModelBox grown = box;
    const float radius = sphere.GetRadius();
    grown.SetRadii(box.GetRadii() + mlVector3D(radius, radius, radius));
    if (!grown.IsPointInModel(centre))
    {
        return;
    }

    // The centre's coordinates in the grown box's normalised frame, the direction's rate across it, and the first
    // face that the direction leaves through.
    float time = c_noExitTime;
    int exitFace = -1;
    mlVector3D rates;
    for (int axis = 0; axis < plAxisCount; ++axis)
    {
        const float aboveHigh = grown.GetPlaneDistance(axis, centre);
        const float aboveLow = grown.GetPlaneDistance(axis + plOppositeFace, centre);
        const float coordinate = 1.0f - 2.0f * aboveHigh / (aboveHigh + aboveLow);
        const float rate = (direction * grown.GetPlane(axis).m_normal) * plComponent(grown.GetooRadii(), axis);
        if (rate > 0.0f && time * rate > 1.0f - coordinate)
        {
            time = (1.0f - coordinate) / rate;
            exitFace = axis;
        }
        else if (rate < 0.0f && time * -rate > 1.0f + coordinate)
        {
            time = (1.0f + coordinate) / -rate;
            exitFace = axis + plOppositeFace;
        }
        plSetComponent(rates, axis, rate);
    }
    if (exitFace < 0 || !(time > 0.0f))
    {
        return;  // no face within reach of the direction: nothing to push along
    }

    mlVector3D push;
    for (int axis = 0; axis < plAxisCount; ++axis)
    {
        push += grown.GetPlane(axis).m_normal * (plComponent(rates, axis) * time * plComponent(grown.GetRadii(), axis));
    }
    const float depth = push.Magnitude();
    if (depth > m_result.m_depth)
    {
        const mlVector3D& faceNormal = grown.GetPlane(exitFace).m_normal;
        m_result.SetCollisionResults(centre, boxIsFirst ? -faceNormal : faceNormal, depth, 0.0f);
    }
}

void plCollisionTestCase::GetIntersectionSpherePolytope() {}

void plCollisionTestCase::GetIntersectionPolytopeSphere() {}
