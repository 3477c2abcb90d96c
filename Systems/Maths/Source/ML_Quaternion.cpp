/*
 * Makes rotation quaternions from an axis and angle, a matrix or a pair of directions, and blends
 * between two of them. Angles are halved on the way in, since a quaternion holds the sine and
 * cosine of half its turn. Interpolation only chooses two weights; one helper adds the weighted
 * inputs and brings the sum back to unit length.
 */
#include "ML_Quaternion.h"
#include "ML_Trigonometry.h"

#include <algorithm>
#include <cmath>

mlQuaternion::mlQuaternion(mlAxis axis, float angle)
{
    if (axis != mlAxis_X && axis != mlAxis_Y && axis != mlAxis_Z)
    {
        return;
    }
    float sine = 0.0f;
    float cosine = 0.0f;
    mlSinCos(angle * 0.5f, sine, cosine);
    w = cosine;
    x = axis == mlAxis_X ? sine : 0.0f;
    y = axis == mlAxis_Y ? sine : 0.0f;
    z = axis == mlAxis_Z ? sine : 0.0f;
}

// The axis must have length 1, as the sine scales it without normalising; an angle of 0 never
// reads it.
void mlQuaternion::SetRotationAxisAndAngle(const mlVector3D& axis, float angle)
{
    if (angle == 0.0f)
    {
        SetIdentity();
        return;
    }
    float sine = 0.0f;
    float cosine = 0.0f;
    mlSinCos(angle * 0.5f, sine, cosine);
    *this = mlQuaternion(cosine, axis.x * sine, axis.y * sine, axis.z * sine);
}

void mlQuaternion::Normalise()
{
    const float length = mlSquareRoot(MagnitudeSquared());
    w /= length;
    x /= length;
    y /= length;
    z /= length;
}

mlQuaternion mlQuaternionFromRotationMatrix(const mlMatrix3x3& m)
{
    const float e[3][3] = {{m.row[0].x, m.row[0].y, m.row[0].z},
                           {m.row[1].x, m.row[1].y, m.row[1].z},
                           {m.row[2].x, m.row[2].y, m.row[2].z}};
    const float trace = e[0][0] + e[1][1] + e[2][2];
    if (trace > 0.0f)
    {
        // For a rotation the trace is 4w^2 - 1, so r is 2w: the identity has trace 3, r = 2 and w
        // = 1.
        const float r = mlSquareRoot(trace + 1.0f);
        const float k = 0.5f / r;
        return {r * 0.5f, k * (e[1][2] - e[2][1]), k * (e[2][0] - e[0][2]), k * (e[0][1] - e[1][0])};
    }

    // Work from the largest diagonal term, whose component is then far from zero.
    int i = e[1][1] > e[0][0] ? 1 : 0;
    if (e[2][2] > e[i][i])
    {
        i = 2;
    }
    // Cyclic order keeps the sign of the w term right. A half turn about Y gives i = 1, r = 2 and
    // the result (0, 0, 1, 0).
    const int j = (i + 1) % 3;
    const int k = (j + 1) % 3;
    const float r = mlSquareRoot(e[i][i] - (e[j][j] + e[k][k]) + 1.0f);
    const float f = r == 0.0f ? 0.0f : 0.5f / r;
    float axis[3] = {};
    axis[i] = r * 0.5f;
    axis[j] = f * (e[i][j] + e[j][i]);
    axis[k] = f * (e[i][k] + e[k][i]);
    return {f * (e[j][k] - e[k][j]), axis[0], axis[1], axis[2]};
}

mlQuaternion mlQuaternionFromVectorRotation(const mlVector3D& from, const mlVector3D& to)
{
    constexpr float parallelLimit = 1e-7f;  // |from x to|^2 below this: no axis to turn about
    const mlVector3D c = mlVectorCross(from, to);
    const float lengthSquared = c.MagnitudeSquared();
    // The negated test also catches NaN. The limit is on the squared sine, about 0.018 degrees of
    // turn.
    if (!(lengthSquared >= parallelLimit))
    {
        return mlQuaternionIdentity;
    }
    const float d = std::clamp(from * to, -1.0f, 1.0f);
    return {c * (1.0f / mlSquareRoot(lengthSquared)), std::acos(d)};
}

namespace
{
mlQuaternion WeightedSum(float weightA, const mlQuaternion& a, float weightB, const mlQuaternion& b)
{
    mlQuaternion sum(weightA * a.w + weightB * b.w, weightA * a.x + weightB * b.x, weightA * a.y + weightB * b.y,
                     weightA * a.z + weightB * b.z);
    sum.Normalise();
    return sum;
}
}  // namespace

mlQuaternion mlQuaternionInterpolate(float t, const mlQuaternion& a, const mlQuaternion& b, int spins)
{
    constexpr float linearLimit = 0.01f;  // 1 - a . b below this: the arc is too short for sines to be accurate
    float d = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
    // q and -q are the same rotation, so a negative product means -b lies nearer to a; the sign
    // goes into b's weight.
    const bool shorterWayIsMinusB = d < 0.0f;
    if (shorterWayIsMinusB)
    {
        d = -d;
    }

    float weightA = 1.0f - t;
    float weightB = t;
    if (!(1.0f - d < linearLimit))
    {
        const float theta = std::acos(d);
        // Each spin adds half a turn here, a full turn of the rotation; the linear path ignores
        // spins. With none, t = 0.5 and d = 0 make both weights 0.707.
        const float phi = theta + static_cast<float>(spins) * mlPi;
        const float sine = std::sin(theta);
        weightA = std::sin(theta - t * phi) / sine;
        weightB = std::sin(t * phi) / sine;
    }
    return WeightedSum(weightA, a, shorterWayIsMinusB ? -weightB : weightB, b);
}

mlQuaternion mlQuaternionInterpolateFromIdentity(float t, const mlQuaternion& q)
{
    return mlQuaternionInterpolate(t, mlQuaternionIdentity, q, 0);
}
