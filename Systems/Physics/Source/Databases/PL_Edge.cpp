/*
 * Tests one scene edge, with its normal, against a collision model and reports position, normal
 * and depth. A model with a single point is treated as a sphere and pushed along the edge's own
 * normal. Any other model first passes cheap rejections, then its edges are searched for the one
 * that reaches deepest behind the scene edge, and the push direction is rebuilt from that pair of
 * edges.
 */
#include "PL_Edge.h"

#include "PL_CollisionModel.h"
#include "PL_CollisionScene.h"
#include "PL_SceneIntersectionResult.h"

#include <algorithm>

// Scratch space shared by all edges and overwritten by each polytope test, so these tests must not
// run concurrently.
float plEdge::s_pointDistances[c_maxModelPoints] = {};

bool plEdge::GetIntersection(plSceneIntersectionResult& result, const plCollisionModel& model) const
{
    if (model.GetPointCount() == 1)
    {
        return GetSphereIntersection(result, model);
    }
    return GetPolytopeIntersection(result, model);
}

// Overwrites the result without comparing depths, so callers must have settled that there is a
// hit.
void plEdge::Report(plSceneIntersectionResult& result, const mlVector3D& position, const mlVector3D& normal,
                    float depth) const
{
    const plCollisionSceneDatabase* const edges = plCollisionScene::GetEdgeData();
    result.m_position = position;
    result.m_depth = depth;
    result.m_push = normal * depth;
    result.m_normal = normal;
    result.m_material = edges != nullptr ? edges->GetMaterial() : nullptr;
    result.m_flags = m_flags;
}

bool plEdge::GetSphereIntersection(plSceneIntersectionResult& result, const plCollisionModel& sphere) const
{
    const mlVector3D along = m_end - m_start;
    plLineIntersectionResult inside;
    if (!sphere.GetLineIntersection(inside, m_start, m_end))
    {
        return false;
    }
    // Limits the part inside the sphere to the edge itself: times -0.25 and 0.4 become 0 and 0.4,
    // and the reported position lies at 0.2.
    const float entry = std::max(inside.m_entryT, 0.0f);
    const float exit = std::min(inside.m_exitT, 1.0f);
    // How far the sphere reaches behind the edge, measured back from each end of the part inside it. The lines
    // start on the sphere's surface and often miss it: a miss reaches nothing.
    const auto reachBehind = [&](const mlVector3D& point) {
        plLineIntersectionResult behind;
        // The line spans one m_normal, so exitT is a distance only while that normal has unit
        // length.
        return sphere.GetLineIntersection(behind, point, point - m_normal) ? behind.m_exitT : 0.0f;
    };
    const float entryReach = reachBehind(m_start + along * entry);
    const float exitReach = reachBehind(m_start + along * exit);
    const float depth = exitReach > entryReach ? exitReach : entryReach;
    if (depth <= 0.0f)
    {
        return false;
    }
    Report(result, m_start + along * ((entry + exit) * 0.5f), m_normal, depth);
    return true;
}

bool plEdge::GetPolytopeIntersection(plSceneIntersectionResult& result, const plCollisionModel& model) const
{
    const mlVector3D along = m_end - m_start;
    const mlVector3D fromCentre = m_start - model.GetCenter();
    const float radius = model.GetRadius();
    const float alongFromCentre = fromCentre * along;
    // Compares the squared distance from centre to line with the squared radius, multiplied
    // through by the edge's squared length to avoid a division. For an edge (2, 0, 0), an offset
    // (1, 3, 0) and radius 2, 4 < 4 * (10 - 4), so it misses.
    if (alongFromCentre * alongFromCentre < (along * along) * (fromCentre * fromCentre - radius * radius))
    {
        return false;  // The bounding sphere misses the edge's line.
    }
    plLineIntersectionResult inside;
    if (!model.GetLineIntersection(inside, m_start, m_end))
    {
        return false;
    }
    const int pointCount = model.GetPointCount();
    if (pointCount > c_maxModelPoints)
    {
        return false;
    }

    // Signed distances from the plane that holds the edge and its normal.
    const mlVector3D across = mlVectorCross(m_normal, along);
    const float startAcross = m_start * across;
    for (int point = 0; point < pointCount; ++point)
    {
        s_pointDistances[point] = model.GetPoint(point) * across - startAcross;
    }

    const float surface = m_start * m_normal;
    float bestDepth = 0.0f;
    int bestEdge = -1;
    mlVector3D crossing;
    for (int edge = 0; edge < model.GetEdgeCount(); ++edge)
    {
        const int indexA = model.GetEdgePointIndexA(edge);
        const int indexB = model.GetEdgePointIndexB(edge);
        const float a = s_pointDistances[indexA];
        const float b = s_pointDistances[indexB];
        // Touching the plane does not count, so a and b have opposite signs below and b - a cannot
        // be zero.
        if ((a >= 0.0f && b >= 0.0f) || (a <= 0.0f && b <= 0.0f))
        {
            continue;  // The model edge does not cross the plane.
        }
        const mlVector3D& pointA = model.GetPoint(indexA);
        const mlVector3D& pointB = model.GetPoint(indexB);
        const float depthA = surface - pointA * m_normal;
        const float depthB = surface - pointB * m_normal;
        if (depthA < 0.0f && depthB < 0.0f)
        {
            continue;
        }
        // Distances -1 and 3 cross at s = 0.25; depths of 0.2 and 0.6 at the ends then give 0.3
        // there.
        const float s = -a / (b - a);
        const float depth = depthA + s * (depthB - depthA);
        if (depth > bestDepth)
        {
            bestDepth = depth;
            bestEdge = edge;
            crossing = pointA + (pointB - pointA) * s;
        }
    }
    if (bestEdge < 0)
    {
        return false;
    }

    const mlVector3D modelEdge =
        model.GetPoint(model.GetEdgePointIndexA(bestEdge)) - model.GetPoint(model.GetEdgePointIndexB(bestEdge));
    mlVector3D normal = mlVectorCross(modelEdge, along);
    // Parallel edges have no common perpendicular, and a zero vector cannot be normalised.
    if (normal.MagnitudeSquared() == 0.0f)
    {
        return false;
    }
    normal.Normalise();
    // The cross product's sign depends on the order of the edge's points, so it is turned to the
    // side of m_normal.
    if (normal * m_normal < 0.0f)
    {
        normal = -normal;
    }
    // The normal is perpendicular to both edges, so this is the distance between their lines,
    // measured anew because bestDepth ran along m_normal.
    const float depth = m_start * normal - crossing * normal;
    if (depth <= 0.0f || (m_flags & plCollisionScene::s_geometryIgnoreMask) != 0)
    {
        return false;
    }
    Report(result, crossing, normal, depth);
    return true;
}
