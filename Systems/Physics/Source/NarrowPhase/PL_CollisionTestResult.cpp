/*
 * Stores one contact; the setters overwrite all five fields without comparing, so a caller that
 * wants the earliest or deepest contact must check before it calls.
 */
#include "PL_CollisionTestResult.h"

void plCollisionTestResult::SetCollisionResults(const mlVector3D& position, const mlVector3D& normal, float depth,
                                                float time)
{
    SetCollisionResults(position, normal, normal, depth, time);
}

void plCollisionTestResult::SetCollisionResults(const mlVector3D& position, const mlVector3D& normal,
                                                const mlVector3D& pushDirection, float depth, float time)
{
    m_position = position;
    m_normal = normal;
    m_pushDirection = pushDirection;
    m_depth = depth;
    m_time = time;
}

void plCollisionTestResult::Flip()
{
    // Position, depth and time do not depend on which model comes first; only the directions turn.
    m_normal = -m_normal;
    m_pushDirection = -m_pushDirection;
}
