#pragma once

#include "PL_CollisionModelPath.h"
#include "PL_CollisionTestCase.h"

#include "ML_Matrix3x4.h"
#include "ML_Quaternion.h"

#include <memory>

/// A rigid placement of a model: a rotation and a translation.
inline mlMatrix3x4 plTestPlacement(const mlVector3D& translation, const mlQuaternion& rotation = mlQuaternion())
{
    mlMatrix3x4 matrix = mlMatrix3x4Identity;
    matrix.SetRotation(rotation);
    matrix.SetTranslation(translation);
    return matrix;
}

/// Two models swept over one tick, each from a start placement to a current one, and a test case set up for them.
class plTestSweptPair
{
public:
    plTestSweptPair(const plCollisionModel& first, const plCollisionModel& second) : m_first(&first), m_second(&second)
    {
    }

    /// Places both paths and sets the test case up; returns CollisionEarlyOut's answer.
    bool Sweep(const mlMatrix3x4& firstStart, const mlMatrix3x4& firstCurrent, const mlMatrix3x4& secondStart,
               const mlMatrix3x4& secondCurrent)
    {
        m_first.SetCurrentTransform(firstStart);
        m_first.SetCurrentTransform(firstCurrent);
        m_second.SetCurrentTransform(secondStart);
        m_second.SetCurrentTransform(secondCurrent);
        m_test.Setup(m_first, m_second);
        return m_test.CollisionEarlyOut(m_cache);
    }
    /// Both at rest.
    bool Rest(const mlMatrix3x4& first, const mlMatrix3x4& second) { return Sweep(first, first, second, second); }

    plCollisionTestCase& Test() { return m_test; }
    const plCollisionTestResult& Result() const { return m_test.GetResult(); }
    plCollisionModelPath& First() { return m_first; }
    plCollisionModelPath& Second() { return m_second; }
    int32_t& Cache() { return m_cache; }

private:
    plCollisionModelPath m_first;
    plCollisionModelPath m_second;
    plCollisionTestCase m_test;
    int32_t m_cache = 0;
};
