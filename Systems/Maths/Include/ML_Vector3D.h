#pragma once

#include "ML_Scalar.h"

/// A 3-D vector of floats: positions, directions, normals, scales. The world is Z-up.
class mlVector3D
{
public:
    constexpr mlVector3D() = default;
    constexpr mlVector3D(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}

    constexpr bool operator==(const mlVector3D&) const = default;

    constexpr void Set(float xValue, float yValue, float zValue)
    {
        x = xValue;
        y = yValue;
        z = zValue;
    }
    constexpr void SetZero() { Set(0.0f, 0.0f, 0.0f); }

    constexpr mlVector3D operator-() const { return {-x, -y, -z}; }

    constexpr mlVector3D& operator+=(const mlVector3D& other)
    {
        x += other.x;
        y += other.y;
        z += other.z;
        return *this;
    }
    constexpr mlVector3D& operator-=(const mlVector3D& other)
    {
        x -= other.x;
        y -= other.y;
        z -= other.z;
        return *this;
    }
    constexpr mlVector3D& operator*=(float scale)
    {
        x *= scale;
        y *= scale;
        z *= scale;
        return *this;
    }

    constexpr float MagnitudeSquared() const { return x * x + y * y + z * z; }
    constexpr float Magnitude() const { return mlSquareRoot(MagnitudeSquared()); }

    /// Divides by the magnitude; a zero vector becomes NaNs, so callers rule it out first.
    constexpr void Normalise() { *this *= 1.0f / Magnitude(); }

    /// Normalises and returns true only when |x| + |y| + |z| lies strictly between 2e-18 and 1e18, where the square
    /// of the magnitude can neither vanish nor overflow; otherwise leaves the vector as it is and returns false.
    constexpr bool NormaliseSafe()
    {
        constexpr float smallest = 2e-18f;
        constexpr float largest = 1e18f;
        const float size = (x < 0.0f ? -x : x) + (y < 0.0f ? -y : y) + (z < 0.0f ? -z : z);
        if (!(size > smallest && size < largest))
        {
            return false;
        }
        Normalise();
        return true;
    }

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

constexpr mlVector3D operator+(const mlVector3D& a, const mlVector3D& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr mlVector3D operator-(const mlVector3D& a, const mlVector3D& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr mlVector3D operator*(const mlVector3D& v, float scale)
{
    return {v.x * scale, v.y * scale, v.z * scale};
}
constexpr mlVector3D operator*(float scale, const mlVector3D& v)
{
    return v * scale;
}

/// The dot product.
constexpr float operator*(const mlVector3D& a, const mlVector3D& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

/// The right-handed cross product a x b.
constexpr mlVector3D mlVectorCross(const mlVector3D& a, const mlVector3D& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

constexpr float mlDistanceBetween(const mlVector3D& a, const mlVector3D& b)
{
    return (a - b).Magnitude();
}

/// a (1 - t) + b t, per component.
constexpr mlVector3D mlInterpolate(float t, const mlVector3D& a, const mlVector3D& b)
{
    return {mlInterpolate(t, a.x, b.x), mlInterpolate(t, a.y, b.y), mlInterpolate(t, a.z, b.z)};
}

extern const mlVector3D mlVectorX;
extern const mlVector3D mlVectorY;
extern const mlVector3D mlVectorZ;
extern const mlVector3D mlVector3DZero;
extern const mlVector3D mlVector3DOne;
