#pragma once

#include "ML_Quaternion.h"

#include <cmath>
#include <cstdint>

// A double-precision model of rotations, written from the textbook definitions and sharing nothing with the code
// under test: rotations are built by Rodrigues' formula and act on column vectors, quaternions rotate by explicit
// products q (0, v) q*, and the trigonometry is the C library's double-precision one. The code's answers must agree
// with it to single-precision rounding.
namespace model
{
inline constexpr double c_pi = 3.14159265358979323846;

/// The angle between unit vectors whose dot product rounding may carry just past 1.
inline double ArcCos(double cosine)
{
    return std::acos(std::fmax(-1.0, std::fmin(1.0, cosine)));
}

struct Vector
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline Vector operator+(const Vector& a, const Vector& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vector operator-(const Vector& a, const Vector& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vector operator*(const Vector& v, double s)
{
    return {v.x * s, v.y * s, v.z * s};
}
inline double Dot(const Vector& a, const Vector& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vector Cross(const Vector& a, const Vector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(const Vector& v)
{
    return std::sqrt(Dot(v, v));
}
inline Vector Unit(const Vector& v)
{
    return v * (1.0 / Length(v));
}
inline Vector Of(const mlVector3D& v)
{
    return {v.x, v.y, v.z};
}
inline mlVector3D Single(const Vector& v)
{
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

/// A rotation matrix acting on column vectors: Apply(v) = M v.
struct Rotation
{
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    Vector Apply(const Vector& v) const
    {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
};

/// Rodrigues: v cos a + (k x v) sin a + k (k . v)(1 - cos a), counter-clockwise about the unit axis k.
inline Rotation AxisAngle(const Vector& axis, double angle)
{
    const Vector k = Unit(axis);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double t = 1.0 - c;
    Rotation r;
    r.m[0][0] = c + k.x * k.x * t;
    r.m[0][1] = k.x * k.y * t - k.z * s;
    r.m[0][2] = k.x * k.z * t + k.y * s;
    r.m[1][0] = k.y * k.x * t + k.z * s;
    r.m[1][1] = c + k.y * k.y * t;
    r.m[1][2] = k.y * k.z * t - k.x * s;
    r.m[2][0] = k.z * k.x * t - k.y * s;
    r.m[2][1] = k.z * k.y * t + k.x * s;
    r.m[2][2] = c + k.z * k.z * t;
    return r;
}

/// `first` applied, then `second`.
inline Rotation Then(const Rotation& first, const Rotation& second)
{
    Rotation r;
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            r.m[row][column] = 0.0;
            for (int k = 0; k < 3; ++k)
            {
                r.m[row][column] += second.m[row][k] * first.m[k][column];
            }
        }
    }
    return r;
}

/// About the fixed axes: X by x, then Y by y, then Z by z.
inline Rotation Euler(double x, double y, double z)
{
    return Then(Then(AxisAngle({1, 0, 0}, x), AxisAngle({0, 1, 0}, y)), AxisAngle({0, 0, 1}, z));
}

struct Quaternion
{
    double w = 1.0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline Quaternion Of(const mlQuaternion& q)
{
    return {q.w, q.x, q.y, q.z};
}
inline mlQuaternion Single(const Quaternion& q)
{
    return {static_cast<float>(q.w), static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z)};
}

/// The Hamilton product, from i^2 = j^2 = k^2 = ijk = -1.
inline Quaternion operator*(const Quaternion& a, const Quaternion& b)
{
    const Vector u{a.x, a.y, a.z};
    const Vector v{b.x, b.y, b.z};
    const Vector xyz = v * a.w + u * b.w + Cross(u, v);
    return {a.w * b.w - Dot(u, v), xyz.x, xyz.y, xyz.z};
}

inline Quaternion FromAxisAngle(const Vector& axis, double angle)
{
    const Vector k = Unit(axis) * std::sin(angle / 2.0);
    return {std::cos(angle / 2.0), k.x, k.y, k.z};
}

/// q (0, v) q* for a unit q.
inline Vector Rotate(const Quaternion& q, const Vector& v)
{
    const Quaternion product = q * Quaternion{0.0, v.x, v.y, v.z} * Quaternion{q.w, -q.x, -q.y, -q.z};
    return {product.x, product.y, product.z};
}

/// The turn of a unit quaternion as a rotation matrix, by rotating the axes.
inline Rotation FromQuaternion(const Quaternion& q)
{
    const Vector columns[3] = {Rotate(q, {1, 0, 0}), Rotate(q, {0, 1, 0}), Rotate(q, {0, 0, 1})};
    Rotation r;
    for (int column = 0; column < 3; ++column)
    {
        r.m[0][column] = columns[column].x;
        r.m[1][column] = columns[column].y;
        r.m[2][column] = columns[column].z;
    }
    return r;
}

/// The largest difference of the two rotations' images of the axes.
inline double Distance(const Rotation& a, const Rotation& b)
{
    double largest = 0.0;
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            largest = std::fmax(largest, std::fabs(a.m[row][column] - b.m[row][column]));
        }
    }
    return largest;
}

/// Repeatable values in [low, high), the same on every processor.
class Sequence
{
public:
    explicit Sequence(uint32_t seed) : m_state(seed) {}

    double Next(double low, double high)
    {
        m_state = m_state * 1664525u + 1013904223u;
        return low + (high - low) * (static_cast<double>(m_state >> 8) / 16777216.0);
    }
    Vector NextVector(double low, double high) { return {Next(low, high), Next(low, high), Next(low, high)}; }
    Vector NextDirection()
    {
        for (;;)
        {
            const Vector v = NextVector(-1.0, 1.0);
            const double length = Length(v);
            if (length > 0.1 && length <= 1.0)
            {
                return v * (1.0 / length);
            }
        }
    }

private:
    uint32_t m_state;
};
}  // namespace model
