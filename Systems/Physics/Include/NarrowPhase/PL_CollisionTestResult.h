#pragma once

#include "ML_Vector3D.h"

/// What a narrow-phase test found, always seen from the first model.
struct plCollisionTestResult
{
    /// Push direction = normal.
    void SetCollisionResults(const mlVector3D& position, const mlVector3D& normal, float depth, float time);
    void SetCollisionResults(const mlVector3D& position, const mlVector3D& normal, const mlVector3D& pushDirection,
                             float depth, float time);
    /// The result as seen from the other model: normal and push direction negated.
    void Flip();

    mlVector3D m_position;       ///< the contact point
    mlVector3D m_normal;         ///< from the second model towards the first
    mlVector3D m_pushDirection;  ///< where the first model is to go; the normal unless a test says otherwise
    float m_depth = 0.0f;        ///< how far to push along the push direction; 0 is no overlap
    float m_time = 0.0f;         ///< fraction of the tick's sweep at the contact; 0 for overlaps
};
