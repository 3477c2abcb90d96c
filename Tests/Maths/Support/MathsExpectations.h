/*
 * Lets one comparison template serve vectors of two to four components and quaternions.
 * ComponentsNear flattens both values through the Components overloads, compares them pair by pair
 * and, at the first miss, prints both whole values with the stream operators. A further type
 * therefore needs an overload of each.
 */
#pragma once

#include "ML_Quaternion.h"
#include "ML_Vector2D.h"
#include "ML_Vector4D.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>

// Printing and tolerant comparison of the maths types, for the tests of every library.

inline std::ostream& operator<<(std::ostream& out, const mlVector2D& v)
{
    return out << '(' << v.x << ", " << v.y << ')';
}
inline std::ostream& operator<<(std::ostream& out, const mlVector3D& v)
{
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
inline std::ostream& operator<<(std::ostream& out, const mlVector4D& v)
{
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}
inline std::ostream& operator<<(std::ostream& out, const mlQuaternion& q)
{
    return out << "(w " << q.w << ", " << q.x << ", " << q.y << ", " << q.z << ')';
}

inline std::array<float, 2> Components(const mlVector2D& v)
{
    return {v.x, v.y};
}
inline std::array<float, 3> Components(const mlVector3D& v)
{
    return {v.x, v.y, v.z};
}
inline std::array<float, 4> Components(const mlVector4D& v)
{
    return {v.x, v.y, v.z, v.w};
}
// The order, w first, matches the printed form. It does not affect a comparison, as both sides are
// flattened alike.
inline std::array<float, 4> Components(const mlQuaternion& q)
{
    return {q.w, q.x, q.y, q.z};
}

/// Every component within `tolerance` of the expected one (NaN never is).
template <typename Value>
testing::AssertionResult ComponentsNear(const Value& actual, const Value& expected, double tolerance)
{
    const auto a = Components(actual);
    const auto e = Components(expected);
    for (size_t index = 0; index < a.size(); ++index)
    {
        // Written as a negated <= because a comparison with NaN is false, so NaN fails here. Two
        // equal infinities fail too, since their difference is NaN.
        if (!(std::fabs(static_cast<double>(a[index]) - e[index]) <= tolerance))
        {
            return testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
        }
    }
    return testing::AssertionSuccess();
}

// Both values must have the same type, as the template deduces Value from each of them.
#define EXPECT_COMPONENTS_NEAR(actual, expected, tolerance) EXPECT_TRUE(ComponentsNear(actual, expected, tolerance))
