#include "PL_CollisionMaths.h"
#include "PL_CollisionModelBox.h"
#include "PL_CollisionModelPath.h"
#include "PL_CollisionTestCase.h"

// The swept tests: where and when the first model, moving from its start copy to its current copy, first touches
// the second during the tick. Each replaces the result only with an earlier contact.

namespace
{
/// Planes whose distances change by less than this over the tick are not crossed.
constexpr float c_smallestDistanceChange = 1e-5f;
/// How far outside another plane a crossing point may lie and still be on the polytope.
constexpr float c_planeTolerance = 1e-4f;

/// A moving point's signed distances from one plane of a moving polytope, at the start and the end of the tick.
struct PlaneCrossing
{
    float m_start = 0.0f;
    float m_end = 0.0f;
};

/// A point, or a sphere's centre with its radii as the insets, against the planes of a polytope's two copies. The
/// distances are worked out as they are needed, so a polytope may have any number of planes.
class MovingPoint
{
public:
    MovingPoint(const mlVector3D& start, const mlVector3D& end, float startInset, float endInset,
                const plCollisionModel& startModel, const plCollisionModel& endModel)
        : m_start(start), m_end(end), m_startInset(startInset), m_endInset(endInset), m_startModel(startModel),
          m_endModel(endModel)
    {
    }

    PlaneCrossing Distances(int plane) const
    {
        const plCollisionPlane& startPlane = m_startModel.GetPlane(plane);
        const plCollisionPlane& endPlane = m_endModel.GetPlane(plane);
        return {m_start * startPlane.m_normal - startPlane.m_d - m_startInset,
                m_end * endPlane.m_normal - endPlane.m_d - m_endInset};
    }

    /// Whether the point stays outside one plane throughout the tick, so it cannot touch the polytope.
    bool OutsideSomePlane() const
    {
        for (int plane = 0; plane < m_endModel.GetPlaneCount(); ++plane)
        {
            const PlaneCrossing crossing = Distances(plane);
            if (crossing.m_start > 0.0f && crossing.m_end > 0.0f)
            {
                return true;
            }
        }
        return false;
    }

private:
    const mlVector3D& m_start;
    const mlVector3D& m_end;
    float m_startInset;
    float m_endInset;
    const plCollisionModel& m_startModel;
    const plCollisionModel& m_endModel;
};
}  // namespace

void plCollisionTestCase::GetFirstCollisionSphereSphere()
{
    const float time = m_sphereContactTime;
    if (time < 0.0f || time > m_result.m_time)
    {
        return;
    }
    const plCollisionModel& firstStart = *m_firstPath->GetStartModel();
    const plCollisionModel& firstCurrent = *m_firstPath->GetCurrentModel();
    const plCollisionModel& secondStart = *m_secondPath->GetStartModel();
    const plCollisionModel& secondCurrent = *m_secondPath->GetCurrentModel();
    const mlVector3D firstAtContact = mlInterpolate(time, firstStart.GetCenter(), firstCurrent.GetCenter());
    const mlVector3D secondAtContact = mlInterpolate(time, secondStart.GetCenter(), secondCurrent.GetCenter());
    mlVector3D normal = firstAtContact - secondAtContact;
    if (normal == mlVector3D())
    {
        normal = mlVectorZ;
    }
    normal.Normalise();
    const mlVector3D approach =
        (secondCurrent.GetCenter() - firstCurrent.GetCenter()) - (secondStart.GetCenter() - firstStart.GetCenter());
    m_result.SetCollisionResults((firstAtContact + secondAtContact) * 0.5f, normal,
                                 approach.Magnitude() * (1.0f - time), time);
}

void plCollisionTestCase::GetFirstCollisionSpherePolytope()
{
    // The sphere's centre against the polytope's planes moved out by the radius.
    const plCollisionModel& sphereStart = *m_firstPath->GetStartModel();
    const plCollisionModel& sphereCurrent = *m_firstPath->GetCurrentModel();
    const plCollisionModel& polytopeStart = *m_secondPath->GetStartModel();
    const plCollisionModel& polytopeCurrent = *m_secondPath->GetCurrentModel();
    const mlVector3D& start = sphereStart.GetCenter();
    const mlVector3D& end = sphereCurrent.GetCenter();
    const MovingPoint centre(start, end, sphereStart.GetRadius(), sphereCurrent.GetRadius(), polytopeStart,
                             polytopeCurrent);
    if (centre.OutsideSomePlane())
    {
        return;
    }
    const int planeCount = polytopeCurrent.GetPlaneCount();
    for (int plane = 0; plane < planeCount; ++plane)
    {
        const PlaneCrossing crossing = centre.Distances(plane);
        const float change = crossing.m_start - crossing.m_end;
        if (crossing.m_end > 0.0f || plAbsolute(change) < c_smallestDistanceChange)
        {
            continue;
        }
        const float time = crossing.m_start / change;
        if (!(time >= 0.0f && time <= 1.0f))
        {
            continue;
        }
        bool onPolytope = true;
        for (int other = 0; other < planeCount && onPolytope; ++other)
        {
            const PlaneCrossing otherCrossing = centre.Distances(other);
            onPolytope = (1.0f - time) * otherCrossing.m_start + time * otherCrossing.m_end <= c_planeTolerance;
        }
        if (onPolytope && time < m_result.m_time)
        {
            m_result.SetCollisionResults(mlInterpolate(time, start, end), polytopeCurrent.GetPlane(plane).m_normal,
                                         -crossing.m_end, time);
        }
    }
}

void plCollisionTestCase::GetFirstCollisionPolytopeSphere()
{
    RunSwapped(&plCollisionTestCase::GetFirstCollisionSpherePolytope, true, false);
}

void plCollisionTestCase::GetFirstCollisionPointPlane()
{
    const plCollisionModel& firstStart = *m_firstPath->GetStartModel();
    const plCollisionModel& firstCurrent = *m_firstPath->GetCurrentModel();
    const plCollisionModel& secondStart = *m_secondPath->GetStartModel();
    const plCollisionModel& secondCurrent = *m_secondPath->GetCurrentModel();
    const int planeCount = secondCurrent.GetPlaneCount();

    for (int point = 0; point < firstCurrent.GetPointCount(); ++point)
    {
        const mlVector3D& start = firstStart.GetPoint(point);
        const mlVector3D& end = firstCurrent.GetPoint(point);
        const MovingPoint moving(start, end, 0.0f, 0.0f, secondStart, secondCurrent);
        if (moving.OutsideSomePlane())
        {
            continue;
        }
        for (int plane = 0; plane < planeCount; ++plane)
        {
            const PlaneCrossing crossing = moving.Distances(plane);
            const float change = crossing.m_start - crossing.m_end;
            if (crossing.m_end > 0.0f || plAbsolute(change) < c_smallestDistanceChange)
            {
                continue;
            }
            const float time = crossing.m_start / change;
            bool onPolytope = true;
            for (int other = 0; other < planeCount && onPolytope; ++other)
            {
                if (other != plane)
                {
                    const PlaneCrossing otherCrossing = moving.Distances(other);
                    onPolytope = otherCrossing.m_start + time * (otherCrossing.m_end - otherCrossing.m_start) <= 0.0f;
                }
            }
            if (onPolytope && time > -1.0f && time < 1.0f && time < m_result.m_time)
            {
                m_result.SetCollisionResults(mlInterpolate(time, start, end), secondCurrent.GetPlane(plane).m_normal,
                                             -crossing.m_end, time);
            }
        }
    }
}

void plCollisionTestCase::GetFirstCollisionPolytopePolytope()
{
    GetFirstCollisionPointPlane();
    RunSwapped(&plCollisionTestCase::GetFirstCollisionPointPlane, true, false);
}

void plCollisionTestCase::GetFirstCollisionBoxPointPlane()
{
    // The first box's corners in the second box's normalised frame, at the start and now: a face is crossed where
    // a coordinate passes 1 or -1 while the other two stay within the face.
    const plCollisionBoxCache& startCache = *m_cache[c_cacheSecondStart];
    const plCollisionBoxCache& currentCache = *m_cache[c_cacheSecondCurrent];
    const plCollisionModel& firstCurrent = *m_firstPath->GetCurrentModel();
    const auto& secondCurrent = plAsBox(m_secondPath->GetCurrentModel());

    float best = m_result.m_time;
    for (int corner = 0; corner < plCollisionBoxCache::c_pointCount; ++corner)
    {
        const plCollisionBoxPointCache& start = startCache.m_points[corner];
        const plCollisionBoxPointCache& end = currentCache.m_points[corner];
        if ((start.m_outcode & end.m_outcode) != 0)
        {
            continue;
        }
        const uint32_t sidesLeft = start.m_outcode & ~end.m_outcode;
        int face = -1;
        for (int axis = 0; axis < plAxisCount; ++axis)
        {
            const plBoxSide side = plSideLeft(sidesLeft, axis);
            if (side.m_face < 0)
            {
                continue;
            }
            const float startCoordinate = plComponent(start.m_point, axis);
            const float time = (startCoordinate - side.m_bound) / (startCoordinate - plComponent(end.m_point, axis));
            if (time < best && plWithinFace(mlInterpolate(time, start.m_point, end.m_point), axis))
            {
                best = time;
                face = side.m_face;
            }
        }
        if (face >= 0 && best < m_result.m_time)
        {
            const mlVector3D& position = firstCurrent.GetPoint(corner);
            m_result.SetCollisionResults(position, secondCurrent.GetPlane(face).m_normal,
                                         -secondCurrent.GetPlaneDistance(face, position), best);
        }
    }
}

void plCollisionTestCase::GetFirstCollisionBoxBox()
{
    GetFirstCollisionBoxPointPlane();
    RunSwapped(&plCollisionTestCase::GetFirstCollisionBoxPointPlane, true, false);
}
