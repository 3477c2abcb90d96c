#pragma once

#include "ML_Vector3D.h"
#include "ML_Vector4D.h"

#include <cstdint>

class qlSerialiser;
struct plSceneIntersectionResult;

/// One face of the version-107 face database, stored as three planes: the face plane (unit normal n to the front,
/// n . X = dF on it) and two planes that give the face's own coordinates u(X) = P1.d - P1 . X and
/// w(X) = P2.d - P2 . X. A point is on the face when (u, w) lies in the unit triangle, or in the unit square for a
/// four-sided face (a parallelogram). Every face stands s_faceThickness in front of its plane.
struct plCollisionFace
{
    static constexpr uint32_t c_fourSidedFlag = 0x8000000;

    /// The corners where (u, w) is (0, 0), (1, 0) and (0, 1), on the face lifted by the current thickness.
    void GetVertices(mlVector3D& first, mlVector3D& second, mlVector3D& third) const;
    /// The ray from S along D against the thickened face; reports when nearer than the result.
    void GetLinePenetration(plSceneIntersectionResult& result, const mlVector3D& start,
                            const mlVector3D& direction) const;
    /// The record in the face section; also derives the scales and the lowest z with the thickness of the moment.
    void Serialise(qlSerialiser& serialiser);

    float U(const mlVector3D& point) const
    {
        return m_uPlane.w - (m_uPlane.x * point.x + m_uPlane.y * point.y + m_uPlane.z * point.z);
    }
    float W(const mlVector3D& point) const
    {
        return m_wPlane.w - (m_wPlane.x * point.x + m_wPlane.y * point.y + m_wPlane.z * point.z);
    }
    mlVector3D Normal() const { return {m_facePlane.x, m_facePlane.y, m_facePlane.z}; }
    bool IsFourSided() const { return (m_flags & c_fourSidedFlag) != 0; }
    /// Whether (u, w) lies on the face, widened by the margins.
    bool Covers(float u, float w, float uMargin, float wMargin) const;

    mlVector4D m_facePlane;  ///< n.x, n.y, n.z, dF
    mlVector4D m_uPlane;     ///< P1.x, P1.y, P1.z, P1.d
    mlVector4D m_wPlane;     ///< P2.x, P2.y, P2.z, P2.d
    float m_uScale = 0.0f;   ///< |m_uPlane| over all four components (as stored scenes were made)
    float m_wScale = 0.0f;
    uint32_t m_flags = 0;
    uint32_t m_testStamp = 0;
    float m_lowestZ = 0.0f;  ///< of the corners, with the thickness of the time of reading

    /// Shared by every face layout: each face database's constructor and face section set it.
    static float s_faceThickness;

private:
    mlVector3D Corner(float u, float w) const;
};
