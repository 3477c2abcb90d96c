#pragma once

#include "ML_Vector4D.h"

#include <cstdint>

class mlTransform;
class qlSerialiser;

/// A rotation quaternion in four 16-bit integers, in the order of the mlVector4D it is packed from (the scalar
/// part first). A component holds the float value times 30000, limited to -32700 .. 32700, so values up to about
/// 1.09 in magnitude survive. Every operation that has to limit a component sets ruPackedQuaternion::clamped.
class ruPackedQuaternion
{
public:
    static constexpr float c_scale = 30000.0f;
    static constexpr int c_limit = 32700;

    /// Leaves the components unset, as an element of a key array being read.
    ruPackedQuaternion() = default;
    constexpr ruPackedQuaternion(int16_t first, int16_t second, int16_t third, int16_t fourth)
        : m_components{first, second, third, fourth}
    {
    }
    /// Each component times 30000, limited and truncated toward zero.
    explicit ruPackedQuaternion(const mlVector4D& value);

    constexpr bool operator==(const ruPackedQuaternion&) const = default;

    /// Component by component, saturated.
    ruPackedQuaternion operator+(const ruPackedQuaternion& other) const;
    ruPackedQuaternion operator-(const ruPackedQuaternion& other) const;
    /// Each component times `factor`, truncated toward zero and saturated.
    ruPackedQuaternion operator*(float factor) const;
    /// Each component times `factor`, truncated toward zero and not limited: for blend weights up to 1.
    ruPackedQuaternion& operator*=(float factor);

    /// Component 0 as it is; the vector part decoded, through the transform's TransformVector and packed again.
    ruPackedQuaternion GetTransformed(const mlTransform& transform) const;

    /// The float value, each component times 1/30000.
    mlVector4D Decode() const;

    int16_t& operator[](int index) { return m_components[index]; }
    int16_t operator[](int index) const { return m_components[index]; }

    /// Set by every packing or packed operation whose result had to be limited; only the caller clears it.
    static bool clamped;

private:
    int16_t m_components[4];
};

ruPackedQuaternion operator*(float factor, const ruPackedQuaternion& value);

/// The decoding scale, 1/30000.
inline constexpr float ruPackedQuaternionRes = 1.0f / ruPackedQuaternion::c_scale;

/// Where the unweighted evaluation of a packed spline leaves its result, for the caller to read before the next
/// packed evaluation.
extern mlVector4D ruGlobalQuaternion;

/// The four components through the serialiser's 16-bit form, then a new line.
void zlSerialise(qlSerialiser& serialiser, ruPackedQuaternion& value);
