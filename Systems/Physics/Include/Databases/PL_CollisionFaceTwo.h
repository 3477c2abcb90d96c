#pragma once

#include "ML_Vector3D.h"
#include "PL_SceneIntersectionResult.h"

#include <cstdint>

class qlSerialiser;
class plCollisionMaterial;

/// One triangle of the version-110 face database: 64 bytes, four rows of four words, so that the paired loads of
/// the console's processor take a vertex and its neighbour word at once. A record holds a triangle only when its
/// flags have the face bit and not the four-sided bit; otherwise only the flags are stored and the record takes
/// part in no test.
struct plCollisionFaceTwo
{
    static constexpr uint32_t c_faceFlag = 0x1000000;
    static constexpr uint32_t c_fourSidedFlag = 0x8000000;  ///< stored by the older layouts, not by this one
    static constexpr float c_depthMargin = 0.01f;           ///< added to every swept-sphere and box depth
    static constexpr int c_vertexCount = 3;                 ///< what GetVertices gives for a triangle

    /// The box handed to the box tests.
    struct Box
    {
        mlVector3D m_centre;
        mlVector3D m_halfExtents;
        mlVector3D m_axisX;
        mlVector3D m_axisY;
        mlVector3D m_axisZ;
        float m_radius = 0.0f;
    };

    bool HoldsTriangle() const { return (m_flags & (c_faceFlag | c_fourSidedFlag)) == c_faceFlag; }
    /// The three vertices into out[0..2] and c_vertexCount, or 0 when the record holds no triangle.
    int GetVertices(mlVector3D* out) const;

    /// The record in the face section; also sets the lowest z and clears the stamp.
    void Serialise(qlSerialiser& serialiser);

    /// A ray from S along D, hitting the front side only; reports when nearer than the result (or as near). Inline:
    /// a ray query tests most faces of every cell it walks, and nearly all of them miss.
    void TestRay(plSceneIntersectionResult& result, const mlVector3D& start, const mlVector3D& direction) const;
    /// A sphere of `radius` moving from `centre` by `movement`; depths are the overlap at the end plus 0.01.
    void TestSphere(plSceneIntersectionResult& result, const mlVector3D& centre, const mlVector3D& movement,
                    float radius) const;
    /// The overlap of a sphere at rest, true when it reports.
    bool TestSphereIntersection(float& depth, mlVector3D& point, mlVector3D& normal, const mlVector3D& centre,
                                float radius) const;
    /// The nearest point of the triangle's three edges (never of its inside) to `point`.
    void GetClosestPointOnTriangle(mlVector3D& out, const mlVector3D& point) const;
    /// When a box moving by `movement` first touches the triangle: a time strictly between 0 and 1, else 1.
    float TestCollisionBox(const Box& box, const mlVector3D& movement) const;
    /// How far along the normal frees a box that overlaps the triangle, when that is the shorter way out; else 0.
    float TestIntersectionBox(const Box& box) const;

    /// Points on an edge are inside.
    bool IsInside(const mlVector3D& point) const;

    mlVector3D m_vertex0;
    uint32_t m_flags = 0;
    mlVector3D m_vertex1;
    float m_lowestZ = 0.0f;  ///< of the three vertices; 3.4028235e37 when the record holds no triangle
    mlVector3D m_vertex2;
    uint32_t m_testStamp = 0;  ///< the swept query that last tested it
    mlVector3D m_normal;       ///< of unit length, to the front side
    float m_d = 0.0f;          ///< m_normal . X for the plane's points

private:
    /// The end of a ray test whose point lies on the face: reported unless the flags are ignored.
    void ReportRay(plSceneIntersectionResult& result, float time, const mlVector3D& direction,
                   const mlVector3D& point) const;
    bool SweptInterval(const Box& box, const mlVector3D& movement, float& first, float& last) const;
    void Report(plSceneIntersectionResult& result, float time, float depth, const mlVector3D& normal,
                const mlVector3D& position) const;
};

static_assert(sizeof(plCollisionFaceTwo) == 64);

inline bool plCollisionFaceTwo::IsInside(const mlVector3D& point) const
{
    const auto inside = [&](const mlVector3D& from, const mlVector3D& to) {
        return mlVectorCross(to - from, point - from) * m_normal >= 0.0f;
    };
    return inside(m_vertex0, m_vertex1) && inside(m_vertex1, m_vertex2) && inside(m_vertex2, m_vertex0);
}

inline void plCollisionFaceTwo::TestRay(plSceneIntersectionResult& result, const mlVector3D& start,
                                        const mlVector3D& direction) const
{
    const float approach = direction * m_normal;
    if (approach >= 0.0f)
    {
        return;  // Only rays travelling against the normal hit.
    }
    const float time = (m_d - start * m_normal) / approach;
    if (time < 0.0f || time > 1.0f || time > result.m_time)
    {
        return;
    }
    const mlVector3D point = start + direction * time;
    if (IsInside(point))
    {
        ReportRay(result, time, direction, point);
    }
}
