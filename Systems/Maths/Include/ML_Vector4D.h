#pragma once

#include "ML_Vector3D.h"

/// A 4-D vector of floats. Animation keeps rotations in it with the scalar part first (in x), as mlQuaternion does.
class mlVector4D
{
public:
    constexpr mlVector4D() = default;
    constexpr mlVector4D(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue)
    {
    }

    constexpr bool operator==(const mlVector4D&) const = default;

    constexpr mlVector4D& operator+=(const mlVector4D& other)
    {
        x += other.x;
        y += other.y;
        z += other.z;
        w += other.w;
        return *this;
    }
    constexpr mlVector4D& operator*=(float scale)
    {
        x *= scale;
        y *= scale;
        z *= scale;
        w *= scale;
        return *this;
    }

    constexpr float MagnitudeSquared() const { return x * x + y * y + z * z + w * w; }
    constexpr float Magnitude() const { return mlSquareRoot(MagnitudeSquared()); }

    /// Divides by the magnitude; a zero vector becomes NaNs.
    constexpr void Normalise() { *this *= 1.0f / Magnitude(); }

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
};

constexpr mlVector4D operator+(const mlVector4D& a, const mlVector4D& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr mlVector4D operator-(const mlVector4D& a, const mlVector4D& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr mlVector4D operator*(const mlVector4D& v, float scale)
{
    return {v.x * scale, v.y * scale, v.z * scale, v.w * scale};
}
constexpr mlVector4D operator*(float scale, const mlVector4D& v)
{
    return v * scale;
}

/// The dot product over all four components.
constexpr float operator*(const mlVector4D& a, const mlVector4D& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

/// a (1 - t) + b t, per component.
constexpr mlVector4D mlInterpolate(float t, const mlVector4D& a, const mlVector4D& b)
{
    return {mlInterpolate(t, a.x, b.x), mlInterpolate(t, a.y, b.y), mlInterpolate(t, a.z, b.z),
            mlInterpolate(t, a.w, b.w)};
}

/// (x, y, z, 0): the new w is 0, not 1.
constexpr mlVector4D mlVectorConvertTo4D(const mlVector3D& v)
{
    return {v.x, v.y, v.z, 0.0f};
}

/// (x, y, z): w is dropped, not divided by.
constexpr mlVector3D mlVectorConvertTo3D(const mlVector4D& v)
{
    return {v.x, v.y, v.z};
}

extern const mlVector4D mlVector4DZero;
extern const mlVector4D mlVector4DOne;
