/*
 * Tests one stored triangle against moving spheres and boxes, and loads or saves it. The sphere
 * test goes from cheap to costly: plane distances, overlap at the start, first touch on the face's
 * interior, then a sweep against the nearest edge point. It writes to the caller's result only
 * when its contact is deeper or earlier than the one there. The box tests return plain numbers
 * instead, both drawn from one separating-axis routine, and leave the choice between faces to the
 * caller.
 */
#include "PL_CollisionFaceTwo.h"

#include "ML_Scalar.h"
#include "PL_CollisionScene.h"
#include "PL_SceneIntersectionResult.h"
#include "QL_Serialiser.h"

#include <algorithm>
#include <cmath>

namespace
{

void SerialiseVertex(qlSerialiser& serialiser, mlVector3D& vertex)
{
    serialiser.Serialise(vertex.x);
    serialiser.Serialise(vertex.y);
    serialiser.Serialise(vertex.z);
    serialiser.TextNewLine();
}

/// The point of segment a-b nearest to `point`; a degenerate segment is its first end.
mlVector3D ClosestOnSegment(const mlVector3D& a, const mlVector3D& b, const mlVector3D& point)
{
    const mlVector3D along = b - a;
    const float lengthSquared = along.MagnitudeSquared();
    if (lengthSquared == 0.0f)
    {
        return a;
    }
    // Vector times vector is the dot product, so u is the point's projection as a fraction of the
    // segment. For a = (0,0,0), b = (4,0,0) and point (1,3,0) it is 4 / 16 = 0.25.
    const float u = ((point - a) * along) / lengthSquared;
    if (u <= 0.0f)
    {
        return a;
    }
    if (u > 1.0f)
    {
        return b;
    }
    return a + along * u;
}

/// The unit vector from `from` to `to`; `fallback` where the two meet.
mlVector3D Towards(const mlVector3D& from, const mlVector3D& to, const mlVector3D& fallback)
{
    mlVector3D direction = to - from;
    return direction.NormaliseSafe() ? direction : fallback;
}

}  // namespace

int plCollisionFaceTwo::GetVertices(mlVector3D* out) const
{
    if (!HoldsTriangle())
    {
        return 0;
    }
    out[0] = m_vertex0;
    out[1] = m_vertex1;
    out[2] = m_vertex2;
    return c_vertexCount;
}

void plCollisionFaceTwo::Serialise(qlSerialiser& serialiser)
{
    // The flags come first because a record without a triangle ends after them.
    serialiser.Serialise(m_flags);
    serialiser.TextNewLine();
    if (HoldsTriangle())
    {
        SerialiseVertex(serialiser, m_vertex0);
        SerialiseVertex(serialiser, m_vertex1);
        SerialiseVertex(serialiser, m_vertex2);
        serialiser.Serialise(m_normal.x);
        serialiser.Serialise(m_normal.y);
        serialiser.Serialise(m_normal.z);
        serialiser.Serialise(m_d);
    }
    serialiser.TextNewLine();
    // fmin passes over NaN, so that the lists can be sorted by it.
    m_lowestZ = HoldsTriangle() ? std::fmin(std::fmin(mlFloatMax, m_vertex0.z), std::fmin(m_vertex1.z, m_vertex2.z))
                                : mlFloatMax;
    m_testStamp = 0;
}

// Overwrites the result without comparing, so TestSphere checks time or depth before calling.
void plCollisionFaceTwo::Report(plSceneIntersectionResult& result, float time, float depth, const mlVector3D& normal,
                                const mlVector3D& position) const
{
    const plCollisionSceneDatabase* const faces = plCollisionScene::GetFaceData();
    result.m_time = time;
    result.m_depth = depth;
    result.m_push = normal * depth;
    result.m_normal = normal;
    result.m_position = position;
    result.m_flags = m_flags;
    result.m_material = faces != nullptr ? faces->GetMaterial() : nullptr;
}

void plCollisionFaceTwo::ReportRay(plSceneIntersectionResult& result, float time, const mlVector3D& direction,
                                   const mlVector3D& point) const
{
    if ((m_flags & plCollisionScene::s_geometryIgnoreMask) == 0)
    {
        Report(result, time, (direction * (1.0f - time)).Magnitude(), m_normal, point);
    }
}

// Over the triangle's interior this answers true without comparing height and radius, so the
// caller must already know that the centre is no higher than the radius. A centre below the plane
// gives a depth above the radius: radius 2 and height -1 give 3 plus the margin.
bool plCollisionFaceTwo::TestSphereIntersection(float& depth, mlVector3D& point, mlVector3D& normal,
                                                const mlVector3D& centre, float radius) const
{
    const float height = m_normal * centre - m_d;
    const mlVector3D onPlane = centre - m_normal * height;
    if (IsInside(onPlane))
    {
        depth = radius - height + c_depthMargin;
        point = onPlane;
        normal = m_normal;
        return true;
    }
    mlVector3D nearest;
    GetClosestPointOnTriangle(nearest, onPlane);
    if ((nearest - centre).MagnitudeSquared() > radius * radius)
    {
        return false;
    }
    normal = Towards(nearest, centre, m_normal);
    depth = radius - (centre - nearest) * normal + c_depthMargin;
    point = nearest;
    return true;
}

// Searches the three edges only, so even a point inside the triangle gets one on its outline; the
// calls here come after IsInside has failed.
void plCollisionFaceTwo::GetClosestPointOnTriangle(mlVector3D& out, const mlVector3D& point) const
{
    out = ClosestOnSegment(m_vertex0, m_vertex1, point);
    float nearest = (out - point).MagnitudeSquared();
    for (const auto& [from, to] : {std::pair{m_vertex1, m_vertex2}, std::pair{m_vertex2, m_vertex0}})
    {
        const mlVector3D candidate = ClosestOnSegment(from, to, point);
        const float distance = (candidate - point).MagnitudeSquared();
        if (distance < nearest)
        {
            out = candidate;
            nearest = distance;
        }
    }
}

void plCollisionFaceTwo::TestSphere(plSceneIntersectionResult& result, const mlVector3D& centre,
                                    const mlVector3D& movement, float radius) const
{
    const float startHeight = m_normal * centre - m_d;
    if (startHeight <= 0.0f)
    {
        return;  // The centre starts on or behind the plane.
    }
    const float approach = m_normal * movement;
    if (approach > 0.0f)
    {
        return;  // Moving away from the front.
    }
    const float endHeight = startHeight + approach;
    if (endHeight > radius || (m_flags & plCollisionScene::s_geometryIgnoreMask) != 0)
    {
        return;
    }

    mlVector3D normal = m_normal;
    mlVector3D point;
    float depth = 0.0f;
    // The first call fills depth, point and normal for the start position. With no approach these
    // stand; otherwise the second call replaces them with those of the end.
    if (startHeight < radius && TestSphereIntersection(depth, point, normal, centre, radius))
    {
        // Touching at the start: what counts is the overlap at the end, if it stays on the face.
        if (approach != 0.0f && !TestSphereIntersection(depth, point, normal, centre + movement, radius))
        {
            return;
        }
        if (depth <= result.m_depth)
        {
            return;
        }
        Report(result, 0.0f, depth, normal, point);
        return;
    }
    // Past this point the approach is negative, which the divisions by it and by the movement's
    // length depend on.
    if (approach == 0.0f)
    {
        return;
    }

    const float length = movement.Magnitude();
    const mlVector3D unitMovement = movement * (1.0f / length);
    float time = 0.0f;
    mlVector3D nearest;
    if (startHeight >= radius)
    {
        // The moment the height falls to the radius: from height 5 with radius 2 and approach -6
        // it is (2 - 5) / -6 = 0.5.
        time = (radius - startHeight) / approach;
        const mlVector3D touch = centre - m_normal * radius + movement * time;  // the lowest point on the plane
        if (IsInside(touch))
        {
            if (result.m_time <= time)
            {
                return;
            }
            // Depth is measured at the end of the movement, not at the touch: an end height of -1
            // with radius 2 gives 3 plus the margin.
            Report(result, time, radius - endHeight + c_depthMargin, m_normal, touch);
            return;
        }
        GetClosestPointOnTriangle(nearest, touch);
    }
    else
    {
        GetClosestPointOnTriangle(nearest, centre - m_normal * startHeight);
    }

    // The sphere swept against the nearest edge point.
    const mlVector3D toCentre = centre - nearest;
    const float distanceSquared = toCentre.MagnitudeSquared();
    // Distance along the movement at which the centre passes closest to the point. The
    // discriminant is the squared radius less the squared miss distance, so a mere graze counts as
    // no hit.
    const float along = toCentre * -unitMovement;
    const float discriminant = radius * radius - (distanceSquared - along * along);
    if (discriminant <= 0.0f)
    {
        return;
    }
    // The smaller root is the first touch: a point 5 straight ahead with radius 2 gives 5 - 2 = 3.
    const float travel = along - mlSquareRoot(discriminant);
    if (travel < 0.0f || travel > length)
    {
        return;
    }
    time = travel / length;
    if (result.m_time <= time)
    {
        return;
    }
    normal = Towards(nearest, centre + unitMovement * travel, m_normal);
    depth = radius - ((centre + movement) - nearest) * normal + c_depthMargin;
    Report(result, time, depth, normal, nearest);
}

// Checks 13 axes: the face normal, the three box axes and their nine cross products with the
// edges. Each can narrow the interval during which box and triangle overlap; an empty interval, or
// a gap that does not close, returns false. Times are fractions of the movement and may lie
// outside 0 to 1, so callers must limit them.
bool plCollisionFaceTwo::SweptInterval(const Box& box, const mlVector3D& movement, float& first, float& last) const
{
    first = -mlFloatMax;
    last = mlFloatMax;
    const mlVector3D edges[3] = {m_vertex1 - m_vertex0, m_vertex2 - m_vertex0, m_vertex2 - m_vertex1};
    const mlVector3D* const axes[3] = {&box.m_axisX, &box.m_axisY, &box.m_axisZ};

    const auto separatedAlong = [&](const mlVector3D& axis, bool faceNormal) {
        float low = m_d;
        float high = m_d;
        if (!faceNormal)
        {
            const float a = axis * m_vertex0;
            const float b = axis * m_vertex1;
            const float c = axis * m_vertex2;
            low = std::min({a, b, c});
            high = std::max({a, b, c});
        }
        const float centre = axis * box.m_centre;
        // Half the box's length as seen along the axis. The axis need not have unit length, since
        // distance and speed scale alike; parallel edges give a zero axis, which leaves the
        // interval unchanged.
        const float extent = box.m_halfExtents.x * std::fabs(axis * box.m_axisX) +
                             box.m_halfExtents.y * std::fabs(axis * box.m_axisY) +
                             box.m_halfExtents.z * std::fabs(axis * box.m_axisZ);
        const float speed = axis * movement;
        const auto enter = [&](float time) { first = std::max(first, time); };
        const auto leave = [&](float time) { last = std::min(last, time); };
        // The triangle lies further up the axis. If it spans 5 to 6, the box -1 to 1 and the speed
        // is 8, they meet at 4 / 8 = 0.5 and part at 7 / 8 = 0.875.
        if (low > centre + extent)
        {
            if (speed <= 0.0f)
            {
                return true;
            }
            enter((low - (centre + extent)) / speed);
            leave((high - (centre - extent)) / speed);
        }
        else if (high < centre - extent)
        {
            if (speed >= 0.0f)
            {
                return true;
            }
            enter((high - (centre - extent)) / speed);
            leave((low - (centre + extent)) / speed);
        }
        else if (speed > 0.0f)
        {
            enter((low - (centre + extent)) / speed);
            leave((high - (centre - extent)) / speed);
        }
        else if (speed < 0.0f)
        {
            enter((high - (centre - extent)) / speed);
            leave((low - (centre + extent)) / speed);
        }
        return first > last;
    };

    if (separatedAlong(m_normal, true))
    {
        return false;
    }
    for (const mlVector3D* axis : axes)
    {
        if (separatedAlong(*axis, false))
        {
            return false;
        }
    }
    for (const mlVector3D& edge : edges)
    {
        for (const mlVector3D* axis : axes)
        {
            if (separatedAlong(mlVectorCross(edge, *axis), false))
            {
                return false;
            }
        }
    }
    return true;
}

// Returns 1 for no touch, and also for a box that overlaps from the start, which is left to
// TestIntersectionBox.
float plCollisionFaceTwo::TestCollisionBox(const Box& box, const mlVector3D& movement) const
{
    float first = 0.0f;
    float last = 0.0f;
    if (SweptInterval(box, movement, first, last) && first > 0.0f && first < 1.0f)
    {
        return first;
    }
    return 1.0f;
}

float plCollisionFaceTwo::TestIntersectionBox(const Box& box) const
{
    // The box pushed along the normal by twice its bounding radius: the part of that push which frees it.
    const float pushLength = 2.0f * box.m_radius;
    float first = 0.0f;
    float last = 0.0f;
    // The way out in front must be no longer than the way back, so a box more than half through is
    // left alone. With radius 2 the push is 4 long: the interval -0.75 to 0.25 gives 1, while
    // -0.25 to 0.75 gives 0.
    if (SweptInterval(box, m_normal * pushLength, first, last) && first <= 0.0f && 0.0f < last && last <= -first)
    {
        return pushLength * last;
    }
    return 0.0f;
}
