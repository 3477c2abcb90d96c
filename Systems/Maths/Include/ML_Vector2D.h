/*
 * Component-wise arithmetic on pairs of floats, kept inline and constexpr so that it also works in
 * constant expressions. The compound operators change the vector in place, while the free
 * operators return new values. Lengths go through mlSquareRoot, and the blend applies the scalar
 * mlInterpolate to each component.
 */
#pragma once

#include "ML_Scalar.h"

/// A 2-D vector of floats: texture coordinates, screen positions, extents.
class mlVector2D
{
public:
    constexpr mlVector2D() = default;
    constexpr mlVector2D(float xValue, float yValue) : x(xValue), y(yValue) {}

    // Compares exactly, without a tolerance: 0 equals -0, and a vector holding a NaN differs even
    // from itself.
    constexpr bool operator==(const mlVector2D&) const = default;

    constexpr void Set(float xValue, float yValue)
    {
        x = xValue;
        y = yValue;
    }
    constexpr void SetZero() { Set(0.0f, 0.0f); }

    constexpr mlVector2D& operator+=(const mlVector2D& other)
    {
        x += other.x;
        y += other.y;
        return *this;
    }
    constexpr mlVector2D& operator-=(const mlVector2D& other)
    {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    constexpr mlVector2D& operator*=(float scale)
    {
        x *= scale;
        y *= scale;
        return *this;
    }

    constexpr float MagnitudeSquared() const { return x * x + y * y; }
    // For (3, 4) the square is 25 and the length 5, so Normalise scales by 0.2 to (0.6, 0.8). A
    // square that overflows to infinity comes back as infinity.
    constexpr float Magnitude() const { return mlSquareRoot(MagnitudeSquared()); }

    /// Divides by the magnitude; a zero vector becomes NaNs.
    constexpr void Normalise() { *this *= 1.0f / Magnitude(); }

    float x = 0.0f;
    float y = 0.0f;
};

constexpr mlVector2D operator+(const mlVector2D& a, const mlVector2D& b)
{
    return {a.x + b.x, a.y + b.y};
}
constexpr mlVector2D operator-(const mlVector2D& a, const mlVector2D& b)
{
    return {a.x - b.x, a.y - b.y};
}
constexpr mlVector2D operator*(const mlVector2D& v, float scale)
{
    return {v.x * scale, v.y * scale};
}
constexpr mlVector2D operator*(float scale, const mlVector2D& v)
{
    return v * scale;
}

/// The dot product.
constexpr float operator*(const mlVector2D& a, const mlVector2D& b)
{
    return a.x * b.x + a.y * b.y;
}

/// a (1 - t) + b t, per component.
constexpr mlVector2D mlInterpolate(float t, const mlVector2D& a, const mlVector2D& b)
{
    // t is not clamped, so values outside 0 to 1 extrapolate. From (0, 0) to (8, 4), t = 0.25
    // gives (2, 1).
    return {mlInterpolate(t, a.x, b.x), mlInterpolate(t, a.y, b.y)};
}

extern const mlVector2D mlVector2DZero;
extern const mlVector2D mlVector2DOne;
