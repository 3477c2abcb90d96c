/*
 * Builds one push vector that parts two overlapping convex models and keeps it in m_result as a
 * unit direction and a depth. Points are tested against planes first, then again through
 * RunSwapped, then edges against edges. A stage starts from the push already in m_result, adds to
 * it and writes the total back, or leaves the result alone if it found nothing to push. Exits are
 * compared along m_preferredDirection, while the push itself goes along the normal of the chosen
 * plane or edge pair.
 */
#include "PL_CollisionModelPath.h"
#include "PL_CollisionTestCase.h"

// Overlaps of resting convex models through their points, planes and edges: the first model is pushed out of the
// second, step by step, until none of its points is inside and no edge of it crosses an edge of the other.

namespace
{
/// Each push takes a point this far beyond the plane it leaves through.
constexpr float c_pushMargin = 0.01f;
constexpr float c_noGap = 100000.0f;
// A push closes an edge gap exactly, to about zero, so this lower limit keeps the next pass from
// choosing the same pair again.
constexpr float c_smallestGap = 0.001f;
/// Pushes out of one plane can push other points into another; the sweeps and passes end after this many.
constexpr int c_maxPushRounds = 32;
}  // namespace

void plCollisionTestCase::GetIntersectionPointPlane()
{
    const plCollisionModel& first = *m_firstPath->GetCurrentModel();
    const plCollisionModel& second = *m_secondPath->GetCurrentModel();
    const mlVector3D& direction = m_preferredDirection;
    mlVector3D push = m_result.m_pushDirection * m_result.m_depth;
    int lastPushed = -1;

    bool anyInside = true;
    for (int sweep = 0; anyInside && sweep < c_maxPushRounds; ++sweep)
    {
        anyInside = false;
        for (int point = 0; point < first.GetPointCount(); ++point)
        {
            // Uses the push as it stands now, so a push made for one point also moves the later
            // ones; points already passed are checked again in the next sweep.
            const mlVector3D moved = first.GetPoint(point) + push;
            if (!second.IsPointInModel(moved))
            {
                continue;
            }
            // The plane that the direction leaves through first.
            int exitPlane = -1;
            float exitTime = 0.0f;
            for (int plane = 0; plane < second.GetPlaneCount(); ++plane)
            {
                const plCollisionPlane& candidate = second.GetPlane(plane);
                const float rate = direction * candidate.m_normal;
                if (rate <= 0.0f)
                {
                    continue;
                }
                // Distance to the plane over the speed towards it. With direction (0.6, 0, 0.8), a
                // face 0.3 away along z takes 0.3 / 0.8 = 0.375 and one 0.15 away along x takes
                // 0.15 / 0.6 = 0.25, so the x face is chosen and the push grows by 0.15 + 0.01
                // along x.
                const float time = (candidate.m_d - moved * candidate.m_normal) / rate;
                if (exitPlane < 0 || time < exitTime)
                {
                    exitPlane = plane;
                    exitTime = time;
                }
            }
            if (exitPlane < 0)
            {
                continue;  // no plane faces the direction: this point cannot be pushed out along it
            }
            const plCollisionPlane& exit = second.GetPlane(exitPlane);
            push += exit.m_normal * ((exit.m_d - moved * exit.m_normal) + c_pushMargin);
            lastPushed = point;
            anyInside = true;
        }
    }
    if (lastPushed >= 0)
    {
        const float depth = push.Magnitude();
        m_result.SetCollisionResults(first.GetPoint(lastPushed), push * (1.0f / depth), depth, 0.0f);
    }
}

void plCollisionTestCase::GetIntersectionEdgeEdge()
{
    const plCollisionModel& first = *m_firstPath->GetCurrentModel();
    const plCollisionModel& second = *m_secondPath->GetCurrentModel();
    const mlVector3D& direction = m_preferredDirection;
    mlVector3D push = m_result.m_pushDirection * m_result.m_depth;
    bool pushed = false;
    mlVector3D position;

    for (int pass = 0; pass < c_maxPushRounds; ++pass)
    {
        float best = c_noGap;
        float bestGap = 0.0f;
        mlVector3D bestNormal;
        for (int i = 0; i < first.GetEdgeCount(); ++i)
        {
            const mlVector3D a0 = first.GetPoint(first.GetEdgePointIndexA(i)) + push;
            const mlVector3D a1 = first.GetPoint(first.GetEdgePointIndexB(i)) + push;
            plLineIntersectionResult ignored;
            if (!second.GetLineIntersection(ignored, a0, a1))
            {
                continue;
            }
            for (int j = 0; j < second.GetEdgeCount(); ++j)
            {
                const mlVector3D& b0 = second.GetPoint(second.GetEdgePointIndexA(j));
                const mlVector3D& b1 = second.GetPoint(second.GetEdgePointIndexB(j));
                plLineIntersectionResult crossing;
                if (!first.GetLineIntersection(crossing, b0, b1))
                {
                    continue;
                }
                mlVector3D normal = mlVectorCross(a1 - a0, b1 - b0);
                // Parallel edges have a zero cross product, which gives no normal to push along.
                if (!normal.NormaliseSafe())
                {
                    continue;
                }
                if (normal * second.GetEdgeNormal(j) > 0.0f)
                {
                    normal = -normal;
                }
                // How far the first model must move along the normal for the two edge lines to
                // meet. The pair with the least gap / rate wins, but the push is the gap, not that
                // time.
                const float gap = (b0 - a0) * normal;
                const float rate = direction * normal;
                if (gap < c_smallestGap || rate <= 0.0f)
                {
                    continue;
                }
                const float time = gap / rate;
                if (time < best)
                {
                    best = time;
                    bestGap = gap;
                    bestNormal = normal;
                    // Midway between entry and exit on the second model's edge: 0.2 and 0.6 give
                    // the point 0.4 along it.
                    position = b0 + (b1 - b0) * (0.5f * (crossing.m_entryT + crossing.m_exitT));
                }
            }
        }
        // bestGap is still zero when no pair qualified, which ends the passes.
        if (!(bestGap > 0.0f))
        {
            break;
        }
        push += bestNormal * bestGap;
        pushed = true;
    }
    if (pushed)
    {
        const float depth = push.Magnitude();
        m_result.SetCollisionResults(position, push * (1.0f / depth), depth, 0.0f);
    }
}

void plCollisionTestCase::GetIntersectionPolytopePolytope()
{
    GetIntersectionPointPlane();
    RunSwapped(&plCollisionTestCase::GetIntersectionPointPlane, false, true);
    GetIntersectionEdgeEdge();
}
