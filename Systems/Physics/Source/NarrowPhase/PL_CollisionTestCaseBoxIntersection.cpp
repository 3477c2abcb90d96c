/*
 * Finds how deep two boxes overlap along the preferred direction and stores the contact in
 * m_result. GetIntersectionBoxBox drives the search: corners of the first box in the second, the
 * same with the sides swapped, and edge pairs only if neither gave a depth. The corner tests keep
 * the deepest contact, whereas the edge search takes the smallest gap. Everything reads the
 * current corner caches, so the box early outs must have brought them up to date.
 */
#include "PL_CollisionMaths.h"
#include "PL_CollisionModelBox.h"
#include "PL_CollisionModelPath.h"
#include "PL_CollisionTestCase.h"

// Overlaps of two resting boxes, on the corner caches: corners of one box inside the other, then edges that cross
// each other's faces.

namespace
{
/// The search for the corners' exit face starts here.
constexpr float c_noExitTime = mlFloatMax;
/// The edge search's "no gap yet".
constexpr float c_noGap = 100000.0f;
/// Edges closer than this along their common normal do not count as crossing.
constexpr float c_smallestGap = 0.001f;

/// The direction's rate across the box's normalised frame, per axis.
mlVector3D NormalisedRates(const mlVector3D& direction, const plCollisionModelBox& box)
{
    // Dividing by the half extents turns distance into the frame's units: a unit direction along
    // an axis with half extent 2 has the rate 0.5.
    const mlVector3D& inverse = box.GetooRadii();
    return {(direction * box.GetPlane(0).m_normal) * inverse.x, (direction * box.GetPlane(1).m_normal) * inverse.y,
            (direction * box.GetPlane(2).m_normal) * inverse.z};
}

/// How far along the rates a point of the normalised frame travels before it leaves through a face, and which.
float ExitTime(const mlVector3D& point, const mlVector3D& rates, int& face)
{
    // The earliest exit over the axes wins. For the point (0.5, -0.2, 0) and rates (0.5, -0.4, 0),
    // x leaves after 0.5 / 0.5 = 1 and y only after 0.8 / 0.4 = 2, so the result is 1 through face
    // 0. An axis with rate zero is never left. The point must lie inside the box, or the distances
    // to the faces could be negative.
    float time = c_noExitTime;
    face = -1;
    for (int axis = 0; axis < plAxisCount; ++axis)
    {
        const float rate = plComponent(rates, axis);
        const float coordinate = plComponent(point, axis);
        if (rate > 0.0f && time * rate > 1.0f - coordinate)
        {
            time = (1.0f - coordinate) / rate;
            face = axis;
        }
        else if (rate < 0.0f && time * -rate > 1.0f + coordinate)
        {
            time = (1.0f + coordinate) / -rate;
            face = axis + plOppositeFace;
        }
    }
    return time;
}
}  // namespace

void plCollisionTestCase::GetIntersectionBoxPointPlane()
{
    // The second box's cache holds the first box's corners, in the second box's frame.
    const plCollisionBoxCache& corners = *m_cache[c_cacheSecondCurrent];
    const plCollisionModelBox& second = plAsBox(m_secondPath->GetCurrentModel());
    const mlVector3D rates = NormalisedRates(m_preferredDirection, second);
    // Without a direction no corner would ever leave, and ExitTime would find no face.
    if (rates == mlVector3D())
    {
        return;
    }

    // The inside corner that has farthest to go along the direction decides the push.
    float deepest = 0.0f;
    int deepestCorner = -1;
    int deepestFace = -1;
    for (int corner = 0; corner < plCollisionBoxCache::c_pointCount; ++corner)
    {
        if (corners.m_points[corner].m_outcode != 0)
        {
            continue;
        }
        int face = -1;
        const float time = ExitTime(corners.m_points[corner].m_point, rates, face);
        if (deepestCorner < 0 || time > deepest)
        {
            deepest = time;
            deepestCorner = corner;
            deepestFace = face;
        }
    }
    // Rejects the cases with no corner inside and with a corner already on its exit face, where
    // the time is zero.
    if (deepestCorner < 0 || deepestFace < 0 || !(deepest > 0.0f))
    {
        return;
    }

    mlVector3D push;
    for (int axis = 0; axis < plAxisCount; ++axis)
    {
        // Turns the normalised travel back into a distance along each face normal: rate 0.5, time
        // 1 and half extent 2 give a push of 1.
        push += second.GetPlane(axis).m_normal *
                (plComponent(rates, axis) * deepest * plComponent(second.GetRadii(), axis));
    }
    const float depth = push.Magnitude();
    // The strict comparison keeps the earlier contact when the swapped run finds an equal depth.
    if (depth > m_result.m_depth)
    {
        // The corner index from the cache is used on the model itself, so both must number their
        // corners alike.
        m_result.SetCollisionResults(m_firstPath->GetCurrentModel()->GetPoint(deepestCorner),
                                     second.GetPlane(deepestFace).m_normal, m_preferredDirection, depth, 0.0f);
    }
}

// Flags the edges of the cached box that pass through a face of the box whose frame the cache
// uses, and returns whether there are any. Every flag is written, so the array needs no clearing.
bool plCollisionTestCase::GetIntersectingEdges(bool* flags, const plCollisionBoxCache& cache)
{
    bool any = false;
    for (int edge = 0; edge < plCollisionModelBox::c_edgeCount; ++edge)
    {
        flags[edge] = false;
        const plCollisionBoxPointCache& a = cache.m_points[plCollisionModelBox::GetStaticEdgePointIndexA(edge)];
        const plCollisionBoxPointCache& b = cache.m_points[plCollisionModelBox::GetStaticEdgePointIndexB(edge)];
        // An edge with both ends beyond one face misses the box, and one with both ends inside
        // crosses no face.
        if ((a.m_outcode & b.m_outcode) != 0 || (a.m_outcode == 0 && b.m_outcode == 0) || a.m_outcode == b.m_outcode)
        {
            continue;
        }
        // The bits in which the ends differ name the face planes that the edge crosses.
        const uint32_t sides = a.m_outcode ^ b.m_outcode;
        for (int axis = 0; axis < plAxisCount && !flags[edge]; ++axis)
        {
            // Relies on the outcode bits lying in pairs per axis, positive before negative.
            const uint32_t positive = plCollisionOutcode_PositiveX << (2 * axis);
            const uint32_t negative = plCollisionOutcode_NegativeX << (2 * axis);
            for (const float bound : {1.0f, -1.0f})
            {
                if ((sides & (bound > 0.0f ? positive : negative)) == 0 || flags[edge])
                {
                    continue;
                }
                const float start = plComponent(a.m_point, axis);
                // The ends lie on different sides of this plane, so the divisor is not zero. From
                // 2 to 0 with the bound 1 the time is (2 - 1) / (2 - 0) = 0.5.
                const float time = (start - bound) / (start - plComponent(b.m_point, axis));
                if (plWithinFaceOrOn(mlInterpolate(time, a.m_point, b.m_point), axis))
                {
                    flags[edge] = true;
                }
            }
        }
        any = any || flags[edge];
    }
    return any;
}

void plCollisionTestCase::GetIntersectionBoxEdgeEdge()
{
    bool firstEdges[plCollisionModelBox::c_edgeCount];
    bool secondEdges[plCollisionModelBox::c_edgeCount];
    // The caches look crossed over because each one holds the other box's corners: the first box's
    // edges are in the second box's cache.
    if (!GetIntersectingEdges(firstEdges, *m_cache[c_cacheSecondCurrent]) ||
        !GetIntersectingEdges(secondEdges, *m_cache[c_cacheFirstCurrent]))
    {
        return;
    }

    const plCollisionModel& first = *m_firstPath->GetCurrentModel();
    const plCollisionModel& second = *m_secondPath->GetCurrentModel();
    float best = c_noGap;
    mlVector3D bestNormal;
    mlVector3D bestPosition;
    for (int i = 0; i < plCollisionModelBox::c_edgeCount; ++i)
    {
        if (!firstEdges[i])
        {
            continue;
        }
        const mlVector3D& a0 = first.GetPoint(plCollisionModelBox::GetStaticEdgePointIndexA(i));
        const mlVector3D& a1 = first.GetPoint(plCollisionModelBox::GetStaticEdgePointIndexB(i));
        for (int j = 0; j < plCollisionModelBox::c_edgeCount; ++j)
        {
            if (!secondEdges[j])
            {
                continue;
            }
            const mlVector3D& b0 = second.GetPoint(plCollisionModelBox::GetStaticEdgePointIndexA(j));
            const mlVector3D& b1 = second.GetPoint(plCollisionModelBox::GetStaticEdgePointIndexB(j));
            mlVector3D normal = mlVectorCross(a1 - a0, b1 - b0);
            if (!normal.NormaliseSafe())
            {
                continue;  // parallel edges have no common normal
            }
            if (normal * second.GetEdgeNormal(j) > 0.0f)
            {
                normal = -normal;
            }
            // The normal is perpendicular to both edges, so any point on each gives the same
            // value. It is how far the first edge must move along the normal to reach the second.
            const float gap = (b0 - a0) * normal;
            if (gap < c_smallestGap)
            {
                continue;
            }
            // Edges whose midpoints lie farther apart than either edge is long do not meet.
            const mlVector3D midpoints = ((a0 + a1) - (b0 + b1)) * 0.5f;
            const float separation = midpoints.MagnitudeSquared();
            // Both lengths must be exceeded: midpoints 2.5 apart with edges of length 2 and 3 give
            // 6.25, above 4 but not above 9, so the pair stays.
            if (separation > (a1 - a0).MagnitudeSquared() && separation > (b1 - b0).MagnitudeSquared())
            {
                continue;
            }
            // Keeps only normals that point along the preferred direction, and of those the
            // smallest gap; on a tie the earlier pair stays.
            if (m_preferredDirection * normal <= 0.0f || gap >= best)
            {
                continue;
            }
            best = gap;
            bestNormal = normal;
            bestPosition = (b0 + b1) * 0.5f;
        }
    }
    if (best < c_noGap && best > m_result.m_depth)
    {
        m_result.SetCollisionResults(bestPosition, bestNormal, best, 0.0f);
    }
}

void plCollisionTestCase::GetIntersectionBoxBox()
{
    // Any bit here is a face with the other box wholly beyond it, so there is no overlap to
    // measure.
    if (m_cache[c_cacheFirstCurrent]->m_outcode != 0 || m_cache[c_cacheSecondCurrent]->m_outcode != 0)
    {
        return;
    }
    GetIntersectionBoxPointPlane();
    // The direction is negated because the second box is parted the opposite way. The start caches
    // stay in place, as this test reads only a current one.
    RunSwapped(&plCollisionTestCase::GetIntersectionBoxPointPlane, false, true);
    if (m_result.m_depth <= 0.0f)
    {
        // No corner of either box is inside the other: they meet edge to edge.
        GetIntersectionBoxEdgeEdge();
    }
}
