#pragma once

#include "PL_CollisionModel.h"

#include <utility>
#include <vector>

/// A convex polytope for tests: the library's narrow phase has a polytope type but no class for it, so tests bring
/// their own. Points, planes and edges are given; edge normals point into the body (from the two faces that meet
/// there). A world copy is placed by a rigid matrix.
class plTestPolytope : public plCollisionModel
{
public:
    /// The box from `minimum` to `maximum`, in the box's own numbering of corners, faces and edges.
    static plTestPolytope Box(const mlVector3D& minimum, const mlVector3D& maximum);
    /// A tetrahedron on four points, given counter-clockwise seen from outside for the last three.
    static plTestPolytope Tetrahedron(const mlVector3D& a, const mlVector3D& b, const mlVector3D& c,
                                      const mlVector3D& d);

    void Initialise(const plCollisionModelInitialiseData&) override {}
    plCollisionModelType GetType() const override { return plCollisionModelType_Polytope; }
    plCollisionModel* CreateCopy() const override { return new plTestPolytope(*this); }
    void CopySize(const plCollisionModel* source, float scale) override;
    /// The segment clipped by every plane.
    bool GetLineIntersection(plLineIntersectionResult& result, const mlVector3D& from,
                             const mlVector3D& to) const override;
    bool IsPointInModel(const mlVector3D& point) const override;
    void TransformFrom(const mlMatrix3x4& matrix, const plCollisionModel& source) override;
    void Translate(const mlVector3D& offset) override;
    int GetPointCount() const override { return static_cast<int>(m_points.size()); }
    const mlVector3D& GetPoint(int index) const override { return m_points[index]; }
    int GetPlaneCount() const override { return static_cast<int>(m_planes.size()); }
    const plCollisionPlane& GetPlane(int index) const override { return m_planes[index]; }
    int GetEdgeCount() const override { return static_cast<int>(m_edges.size()); }
    const mlVector3D& GetEdgeNormal(int index) const override { return m_edgeNormals[index]; }
    int GetEdgePointIndexA(int index) const override { return m_edges[index].first; }
    int GetEdgePointIndexB(int index) const override { return m_edges[index].second; }

private:
    /// Planes through the faces' points, edge normals and the bounding sphere from the points and edges.
    void Complete(const std::vector<std::vector<int>>& faces);

    std::vector<mlVector3D> m_points;
    std::vector<plCollisionPlane> m_planes;
    std::vector<std::pair<int, int>> m_edges;
    std::vector<mlVector3D> m_edgeNormals;
};
