#pragma once

#include "PL_CollisionModel.h"

/// An oriented box: half extents along three axes, its 8 corners and 6 face planes.
///
/// Planes run +x, +y, +z, -x, -y, -z of the box's own axes; planes 0 to 2 carry the axes as normals. Corner i takes
/// the low side of an axis when that axis's bit of i is set (bit 0 x, bit 1 y, bit 2 z), so corner 0 is the maximum
/// corner and corner 7 the minimum. The base radius is the half diagonal |radii|, except for the default box, whose
/// bounding radius stays 0 until it is resized or read (stored data relies on it).
///
/// Source boxes are axis-aligned in their own frame; a path's world copies (TransformFrom) turn with the body.
/// SetCenter, SetRadii, SetRadius and TransformCoordinates rebuild the corners as for an axis-aligned box.
class plCollisionModelBox : public plCollisionModel
{
public:
    static constexpr int c_pointCount = 8;
    static constexpr int c_planeCount = 6;
    static constexpr int c_edgeCount = 12;
    static constexpr int c_oppositePlane = 3;  ///< plane i + 3 faces away from plane i
    static constexpr int c_minimumCorner = 7;
    static constexpr int c_maximumCorner = 0;

    /// The box from (-1, -1, -1) to (1, 1, 1), with bounding radius 0.
    plCollisionModelBox();
    /// Minimum corner first.
    plCollisionModelBox(const mlVector3D& firstCorner, const mlVector3D& secondCorner);
    plCollisionModelBox(const plCollisionModelBox&) = default;
    plCollisionModelBox& operator=(const plCollisionModelBox&) = default;
    ~plCollisionModelBox() override = default;

    /// The box between the data's two corners.
    void Initialise(const plCollisionModelInitialiseData& data) override;
    /// A cube of half extent `radius`.
    void SetRadius(float radius) override;
    void SetCenter(const mlVector3D& centre) override;
    /// Grows the box, still along its own axes, to enclose the transformed box.
    void TransformCoordinates(const mlTransform& transform) override;
    plCollisionModelType GetType() const override { return plCollisionModelType_Box; }
    plCollisionModel* CreateCopy() const override;
    void CopySize(const plCollisionModel* source, float scale) override;
    /// A segment that only grazes an edge or corner, or runs in a face, misses.
    bool GetLineIntersection(plLineIntersectionResult& result, const mlVector3D& from,
                             const mlVector3D& to) const override;
    bool IsPointInModel(const mlVector3D& point) const override;
    /// `source` must be an axis-aligned box; one matrix-times-8-points call and three dot products.
    void TransformFrom(const mlMatrix3x4& matrix, const plCollisionModel& source) override;
    void Translate(const mlVector3D& offset) override;
    int GetPointCount() const override { return c_pointCount; }
    const mlVector3D& GetPoint(int index) const override { return m_points[index]; }
    int GetPlaneCount() const override { return c_planeCount; }
    const plCollisionPlane& GetPlane(int index) const override { return m_planes[index]; }
    int GetEdgeCount() const override { return c_edgeCount; }
    /// The table normal turned into world space, in one static vector that the next call overwrites.
    const mlVector3D& GetEdgeNormal(int index) const override;
    int GetEdgePointIndexA(int index) const override { return GetStaticEdgePointIndexA(index); }
    int GetEdgePointIndexB(int index) const override { return GetStaticEdgePointIndexB(index); }
    /// The base part, then the radii; reading or writing, the box is rebuilt from centre and radii, so a stored
    /// radius is recomputed as |radii|.
    void SerialiseData(qlSerialiser& serialiser) override;

    static int GetStaticEdgePointIndexA(int edge);
    static int GetStaticEdgePointIndexB(int edge);

    const mlVector3D& GetRadii() const { return m_radii; }
    const mlVector3D& GetooRadii() const { return m_ooRadii; }
    void SetRadii(const mlVector3D& radii);

    /// normal_i . p - d_i: positive outside plane i.
    float GetPlaneDistance(int plane, const mlVector3D& point) const;
    /// Corner i (0 to 3) or its opposite corner 7 - i, whichever is lower in z: the four corners on which the box
    /// rests.
    const mlVector3D* GetLowestFourPoints(int index) const;
    /// The corners where the planes 0 to 2 and 3 to 5 meet.
    void GetMinMaxCorners(mlVector3D& minimum, mlVector3D& maximum) const;

    /// `other` in this box's normalised frame, where this box spans -1 to 1: rows 0 to 2 are the other box's axes
    /// times its half extents, the translation its centre.
    void GetCacheMatrix(mlMatrix3x4& out, const plCollisionModelBox& other) const;
    /// The translation of GetCacheMatrix alone.
    void GetCacheMatrixTonly(mlMatrix3x4& out, const plCollisionModelBox& other) const;

    /// True when boxA lies wholly on the outer side of plane a (touching allowed) and boxB strictly outside plane b.
    static bool CheckPlanesAgainstBoxes(const plCollisionPlane& a, const plCollisionPlane& b,
                                        const plCollisionModelBox& boxA, const plCollisionModelBox& boxB);

    /// The box between two world-aligned corners, minimum first.
    void RebuildData(const mlVector3D& firstCorner, const mlVector3D& secondCorner);

private:
    /// Corners and planes from the centre and radii along the current plane normals.
    void RebuildAboutAxes();
    void SetInverseRadii();

    mlVector3D m_radii;
    mlVector3D m_ooRadii;
    mlVector3D m_points[c_pointCount];
    plCollisionPlane m_planes[c_planeCount];
};
