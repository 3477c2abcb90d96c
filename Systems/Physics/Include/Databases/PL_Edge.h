#pragma once

#include "ML_Vector3D.h"

#include <cstdint>

class plCollisionModel;
struct plSceneIntersectionResult;

/// A hard edge of the scene: a segment that pushes resting models out along its normal.
struct plEdge
{
    /// The most points a model tested against edges may have; one with more never overlaps an edge.
    static constexpr int c_maxModelPoints = 100;

    /// True, with the result filled, when the model overlaps the edge. A sphere (a model of one point) is pushed
    /// along the edge's normal by the deeper of the overlaps at the ends of the part of the edge inside it, whatever
    /// the scene's ignore mask; other models along the normal of the plane through the edge and their deepest
    /// crossing model edge.
    bool GetIntersection(plSceneIntersectionResult& result, const plCollisionModel& model) const;

    mlVector3D m_start;
    mlVector3D m_end;
    mlVector3D m_normal;  ///< of unit length, across the edge: where it pushes models
    uint32_t m_flags = 0;

private:
    bool GetSphereIntersection(plSceneIntersectionResult& result, const plCollisionModel& sphere) const;
    bool GetPolytopeIntersection(plSceneIntersectionResult& result, const plCollisionModel& model) const;
    void Report(plSceneIntersectionResult& result, const mlVector3D& position, const mlVector3D& normal,
                float depth) const;

    static float s_pointDistances[c_maxModelPoints];
};
