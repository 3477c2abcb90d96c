#pragma once

#include "ML_Vector3D.h"
#include "ML_Vector4D.h"
#include "RU_PackedQuaternion.h"

/// What the spline family needs to know of each value type: its zero, and the bytes that GetMemorySize reports for
/// each kind (fixed part and bytes per key), as the statistics have always counted them.
template <typename T>
struct ruSplineValue;

template <>
struct ruSplineValue<float>
{
    static constexpr float Zero() { return 0.0f; }
    static constexpr int c_linearKeyBytes = 12;
    static constexpr int c_cubicKeyBytes = 16;
    static constexpr int c_cubicC2KeyBytes = 16;
    static constexpr int c_scalarBytes = 24;
    /// The least one value occupies in a binary record.
    static constexpr int c_recordBytes = 4;
};

template <>
struct ruSplineValue<mlVector3D>
{
    static constexpr mlVector3D Zero() { return {}; }
    static constexpr int c_linearKeyBytes = 20;
    static constexpr int c_cubicKeyBytes = 40;
    static constexpr int c_cubicC2KeyBytes = 32;
    static constexpr int c_scalarBytes = 40;
    static constexpr int c_recordBytes = 12;
};

template <>
struct ruSplineValue<mlVector4D>
{
    static constexpr mlVector4D Zero() { return {}; }
    static constexpr int c_linearKeyBytes = 24;
    static constexpr int c_cubicKeyBytes = 52;
    static constexpr int c_cubicC2KeyBytes = 40;
    static constexpr int c_scalarBytes = 48;
    static constexpr int c_recordBytes = 16;
};

template <>
struct ruSplineValue<ruPackedQuaternion>
{
    static constexpr ruPackedQuaternion Zero() { return {0, 0, 0, 0}; }
    static constexpr int c_linearKeyBytes = 16;
    static constexpr int c_cubicKeyBytes = 28;
    static constexpr int c_cubicC2KeyBytes = 24;
    static constexpr int c_scalarBytes = 32;
    static constexpr int c_recordBytes = 8;
};

/// The fixed bytes of every keyed kind, and of the base with 4 a key.
inline constexpr int ruSplineFixedBytes = 16;
inline constexpr int ruSplineBaseFixedBytes = 12;
inline constexpr int ruSplineBaseKeyBytes = 4;
