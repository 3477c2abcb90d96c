/*
 * Describes a triangle or four-sided face by three planes: its surface and two that give the
 * coordinates u and w across it. Corners are not stored but solved from the planes, and a line is
 * tested by finding where it meets the thickened surface and checking u and w there. Serialise
 * also rebuilds the derived scales and lowest z, so these are valid only after it has run.
 */
#include "PL_CollisionFace.h"

#include "ML_Scalar.h"
#include "PL_CollisionScene.h"
#include "PL_SceneIntersectionResult.h"
#include "QL_Serialiser.h"

#include <cmath>

// Shared by all faces. It enters m_lowestZ when a face is serialised, but line tests read the
// current value.
constinit float plCollisionFace::s_faceThickness = 0.0f;

namespace
{

// Compared with the squared approach, so it cuts off at an approach of about 0.0032.
constexpr float c_smallestApproachSquared = 0.00001f;

void SerialiseDirection(qlSerialiser& serialiser, mlVector4D& plane)
{
    serialiser.TextFormatting("( ");
    serialiser.Serialise(plane.x);
    serialiser.Serialise(plane.y);
    serialiser.Serialise(plane.z);
    serialiser.TextFormatting(")\n");
}

mlVector3D Direction(const mlVector4D& plane)
{
    return {plane.x, plane.y, plane.z};
}

}  // namespace

bool plCollisionFace::Covers(float u, float w, float uMargin, float wMargin) const
{
    // The negated form also rejects NaN coordinates.
    if (!(u + uMargin >= 0.0f && u - uMargin <= 1.0f && w + wMargin >= 0.0f))
    {
        return false;
    }
    // For u 0.7 and w 0.6 without margins, a four-sided face covers the point, but a triangle does
    // not because the sum is 1.3.
    return IsFourSided() ? w - wMargin <= 1.0f : u + w - uMargin - wMargin <= 1.0f;
}

mlVector3D plCollisionFace::Corner(float u, float w) const
{
    // The three planes' equations solved by Cramer's rule: n . V = dF + T, P1 . V = P1.d - u, P2 . V = P2.d - w.
    const mlVector3D n = Normal();
    const mlVector3D p1 = Direction(m_uPlane);
    const mlVector3D p2 = Direction(m_wPlane);
    const mlVector3D p1CrossP2 = mlVectorCross(p1, p2);
    // Zero when the planes do not meet in one point; the corner is then not finite.
    const float determinant = n * p1CrossP2;
    const float a = m_facePlane.w + s_faceThickness;
    const float b = m_uPlane.w - u;
    const float c = m_wPlane.w - w;
    return (p1CrossP2 * a + mlVectorCross(p2, n) * b + mlVectorCross(n, p1) * c) * (1.0f / determinant);
}

void plCollisionFace::GetVertices(mlVector3D& first, mlVector3D& second, mlVector3D& third) const
{
    first = Corner(0.0f, 0.0f);
    second = Corner(1.0f, 0.0f);
    third = Corner(0.0f, 1.0f);
}

void plCollisionFace::Serialise(qlSerialiser& serialiser)
{
    SerialiseDirection(serialiser, m_facePlane);
    SerialiseDirection(serialiser, m_uPlane);
    SerialiseDirection(serialiser, m_wPlane);
    // The distances follow in the order u, face, w, which differs from the directions above.
    serialiser.Serialise(m_uPlane.w);
    serialiser.Serialise(m_facePlane.w);
    serialiser.Serialise(m_wPlane.w);
    serialiser.Serialise(m_flags);
    serialiser.TextNewLine();
    serialiser.TextNewLine();

    m_uScale = m_uPlane.Magnitude();
    m_wScale = m_wPlane.Magnitude();
    mlVector3D corners[4];
    GetVertices(corners[0], corners[1], corners[2]);
    // The fourth corner completes the parallelogram; a triangle repeats its first corner, which
    // cannot change the minimum.
    corners[3] = IsFourSided() ? corners[1] + corners[2] - corners[0] : corners[0];
    // fmin passes over NaN, so that the lists can be sorted by it.
    m_lowestZ = mlFloatMax;
    for (const mlVector3D& corner : corners)
    {
        m_lowestZ = std::fmin(m_lowestZ, corner.z);
    }
}

// Keeps the nearest hit over several faces: result.m_time has to hold the best time so far on
// entry, and only an earlier hit replaces it.
void plCollisionFace::GetLinePenetration(plSceneIntersectionResult& result, const mlVector3D& start,
                                         const mlVector3D& direction) const
{
    const float thickness = s_faceThickness;
    const mlVector3D normal = Normal();
    // Positive when the line moves against the normal, so towards the front of the face.
    const float approach = -(normal * direction);
    const float reach = thickness + approach;
    if (reach <= 0.0f)
    {
        return;
    }
    const float height = normal * start - m_facePlane.w;
    // Lines that start on or behind the plane are ignored, and the upper bound keeps the time at 1
    // or less.
    if (height <= 0.0f || height > reach)
    {
        return;
    }
    // Measured against the thickness plus the approach, not the approach alone (stored scenes are tuned to it).
    const float time = height / reach;
    if (time >= result.m_time)
    {
        return;
    }
    const mlVector3D point = start + direction * time;
    if (!Covers(U(point), W(point), 0.0f, 0.0f) || (m_flags & plCollisionScene::s_geometryIgnoreMask) != 0)
    {
        return;
    }
    // The contact is where the line meets the thickened surface. Thickness 0.5, height 1 and
    // approach 1.5 give time 1 / 2 = 0.5 but a contact at 0.5 / 1.5, a third of the way, with
    // depth 1. A nearly parallel line uses its start instead of dividing by almost zero.
    const mlVector3D contact =
        approach * approach > c_smallestApproachSquared ? start + direction * ((height - thickness) / approach) : start;
    const float depth = thickness - (normal * (start + direction) - m_facePlane.w);
    const plCollisionSceneDatabase* const faces = plCollisionScene::GetFaceData();
    result.m_time = time;
    result.m_depth = depth;
    result.m_push = normal * depth;
    result.m_normal = normal;
    result.m_position = contact;
    result.m_flags = m_flags;
    result.m_material = faces != nullptr ? faces->GetMaterial() : nullptr;
}
