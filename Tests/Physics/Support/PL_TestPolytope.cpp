/*
 * Builds convex test bodies and answers the collision model queries on them. Box and Tetrahedron
 * fill in points and edges, then Complete derives the centre, radius, planes and edge normals from
 * them. Plane normals point outwards, and a point p is inside when normal * p <= m_d for each
 * plane; the line and point queries rest on that rule. CopySize and TransformFrom copy a whole
 * source body and then adjust what the change affects, so these members must be kept in step.
 */
#include "PL_TestPolytope.h"

#include "PL_CollisionModelBox.h"

#include <cstddef>

plTestPolytope plTestPolytope::Box(const mlVector3D& minimum, const mlVector3D& maximum)
{
    const plCollisionModelBox box(minimum, maximum);
    plTestPolytope polytope;
    for (int corner = 0; corner < box.GetPointCount(); ++corner)
    {
        polytope.m_points.push_back(box.GetPoint(corner));
    }
    for (int edge = 0; edge < box.GetEdgeCount(); ++edge)
    {
        polytope.m_edges.emplace_back(box.GetEdgePointIndexA(edge), box.GetEdgePointIndexB(edge));
    }
    // Faces +x, +y, +z, -x, -y, -z: the corners on the high or low side of one axis.
    std::vector<std::vector<int>> faces;
    for (int side = 0; side < 2; ++side)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            std::vector<int> face;
            for (int corner = 0; corner < 8; ++corner)
            {
                // Each bit of a corner's number picks its side on one axis, so this relies on the
                // numbering of plCollisionModelBox. Side 0 of axis 1 collects corners 0, 1, 4 and
                // 5.
                if (((corner >> axis) & 1) == side)
                {
                    face.push_back(corner);
                }
            }
            faces.push_back(face);
        }
    }
    polytope.Complete(faces);
    return polytope;
}

plTestPolytope plTestPolytope::Tetrahedron(const mlVector3D& a, const mlVector3D& b, const mlVector3D& c,
                                           const mlVector3D& d)
{
    plTestPolytope polytope;
    polytope.m_points = {a, b, c, d};
    polytope.m_edges = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    // Face i leaves out point i, so plane i lies opposite that point. The winding does not matter,
    // as Complete turns the normals itself.
    polytope.Complete({{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}});
    return polytope;
}

// Needs m_points and m_edges filled and m_planes and m_edgeNormals empty, since it appends to the
// last two. The mean of the points serves as an interior point.
void plTestPolytope::Complete(const std::vector<std::vector<int>>& faces)
{
    mlVector3D centre;
    for (const mlVector3D& point : m_points)
    {
        centre += point;
    }
    centre *= 1.0f / static_cast<float>(m_points.size());
    m_centre = centre;
    m_radius = 0.0f;
    for (const mlVector3D& point : m_points)
    {
        const float distance = (point - centre).Magnitude();
        m_radius = distance > m_radius ? distance : m_radius;
    }

    // Each face's normal from three of its points, turned away from the centre.
    for (const std::vector<int>& face : faces)
    {
        const mlVector3D& p0 = m_points[face[0]];
        mlVector3D normal;
        // Tries further pairs while the cross product is close to zero, so a face whose first
        // three points lie on one line still gets a normal.
        for (std::size_t second = 1; second + 1 < face.size() && normal.MagnitudeSquared() < 1e-12f; ++second)
        {
            for (std::size_t third = second + 1; third < face.size() && normal.MagnitudeSquared() < 1e-12f; ++third)
            {
                normal = mlVectorCross(m_points[face[second]] - p0, m_points[face[third]] - p0);
            }
        }
        normal.Normalise();
        if (normal * (p0 - centre) < 0.0f)
        {
            normal = -normal;
        }
        // Any point of the face gives the same m_d, the plane's signed distance from the origin
        // along the normal.
        m_planes.push_back({normal * p0, normal});
    }

    // An edge's normal is the inward mean of the faces through both of its ends.
    for (const auto& [a, b] : m_edges)
    {
        mlVector3D normal;
        for (const plCollisionPlane& plane : m_planes)
        {
            const float onA = plane.m_normal * m_points[a] - plane.m_d;
            const float onB = plane.m_normal * m_points[b] - plane.m_d;
            // Squares stand in for absolute values: both ends must lie within 1e-5 of the plane.
            if (onA * onA < 1e-10f && onB * onB < 1e-10f)
            {
                // Subtracting outward normals makes the sum point inwards: the edge between +x and
                // +y gets (-1, -1, 0) before it is normalised.
                normal -= plane.m_normal;
            }
        }
        normal.Normalise();
        m_edgeNormals.push_back(normal);
    }
}

// Scales about the origin, not the centre. Normals keep their direction, so only lengths change.
// The source must be a plTestPolytope, as the cast is unchecked, and the scale must be positive to
// keep the radius and the planes valid.
void plTestPolytope::CopySize(const plCollisionModel* source, float scale)
{
    const auto& polytope = static_cast<const plTestPolytope&>(*source);
    *this = polytope;
    for (mlVector3D& point : m_points)
    {
        point *= scale;
    }
    for (plCollisionPlane& plane : m_planes)
    {
        plane.m_d *= scale;
    }
    m_centre *= scale;
    m_radius *= scale;
}

// Keeps the latest entry and the earliest exit over the planes, as fractions of the segment. For a
// box from -1 to 1 and a segment from x = -3 to x = 3, the -x plane gives -2 / -6 = 1/3 and the +x
// plane 4 / 6 = 2/3.
bool plTestPolytope::GetLineIntersection(plLineIntersectionResult& result, const mlVector3D& from,
                                         const mlVector3D& to) const
{
    const mlVector3D direction = to - from;
    float entry = -1e30f;
    float exit = 1e30f;
    result = {};
    for (int plane = 0; plane < GetPlaneCount(); ++plane)
    {
        const float rate = direction * m_planes[plane].m_normal;
        const float distance = m_planes[plane].m_d - from * m_planes[plane].m_normal;
        // A line parallel to the plane never crosses it: it misses if it starts outside, otherwise
        // this plane sets no limit. The test also keeps the division below from dividing by zero.
        if (rate == 0.0f)
        {
            if (distance < 0.0f)
            {
                return false;
            }
            continue;
        }
        const float t = distance / rate;
        if (rate < 0.0f && t > entry)
        {
            entry = t;
            result.m_entryFeature = plane;
        }
        else if (rate > 0.0f && t < exit)
        {
            exit = t;
            result.m_exitFeature = plane;
        }
    }
    if (entry > exit || (entry < 0.0f && exit < 0.0f) || (entry > 1.0f && exit > 1.0f))
    {
        return false;
    }
    // The times are not clamped: a segment that starts inside gets a negative entry time, and one
    // that ends inside an exit time above 1.
    result.m_entryT = entry;
    result.m_exitT = exit;
    return true;
}

bool plTestPolytope::IsPointInModel(const mlVector3D& point) const
{
    for (const plCollisionPlane& plane : m_planes)
    {
        // The comparison is strict, so a point on the surface counts as inside.
        if (plane.m_normal * point > plane.m_d)
        {
            return false;
        }
    }
    return true;
}

void plTestPolytope::TransformFrom(const mlMatrix3x4& matrix, const plCollisionModel& source)
{
    const auto& polytope = static_cast<const plTestPolytope&>(source);
    *this = polytope;
    matrix.TransformPoints(m_points.data(), polytope.m_points.data(), GetPointCount());
    for (plCollisionPlane& plane : m_planes)
    {
        // The normal has to be rotated first, because the shift of m_d uses the new one. Normal
        // (1, 0, 0) with m_d 1, turned 90 degrees about z and moved by (0, 5, 0), becomes (0, 1,
        // 0) with m_d 6. A rigid matrix leaves the radius unchanged.
        plane.m_normal = matrix.TransformVector(plane.m_normal);
        plane.m_d += plane.m_normal * matrix.GetTranslation();
    }
    for (mlVector3D& normal : m_edgeNormals)
    {
        normal = matrix.TransformVector(normal);
    }
    m_centre = matrix.TransformPoint(polytope.m_centre);
}

void plTestPolytope::Translate(const mlVector3D& offset)
{
    for (mlVector3D& point : m_points)
    {
        point += offset;
    }
    for (plCollisionPlane& plane : m_planes)
    {
        // Moving a box from -1 to 1 by 3 along x takes the +x plane from 1 to 4 and the -x plane
        // from 1 to -2.
        plane.m_d += plane.m_normal * offset;
    }
    m_centre += offset;
}
