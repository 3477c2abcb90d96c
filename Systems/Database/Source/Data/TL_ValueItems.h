#pragma once

#include "ML_Quaternion.h"
#include "ML_Vector3D.h"
#include "QL_Serialiser.h"

/// The plain value items of the file forms, one overload per value type, and the setters' change rule.

inline void tlSerialiseValue(qlSerialiser& serialiser, int& value)
{
    serialiser.Serialise(value);
}

inline void tlSerialiseValue(qlSerialiser& serialiser, unsigned int& value)
{
    serialiser.Serialise(value);
}

inline void tlSerialiseValue(qlSerialiser& serialiser, float& value)
{
    serialiser.Serialise(value);
}

inline void tlSerialiseValue(qlSerialiser& serialiser, bool& value)
{
    serialiser.Serialise(value);
}

inline void tlSerialiseValue(qlSerialiser& serialiser, nuxString& value)
{
    serialiser.StringData(value);
}

inline void tlSerialiseValue(qlSerialiser& serialiser, mlVector3D& value)
{
    serialiser.Serialise(value.x).Serialise(value.y).Serialise(value.z);
}

inline void tlSerialiseValue(qlSerialiser& serialiser, mlQuaternion& value)
{
    serialiser.Serialise(value.w).Serialise(value.x).Serialise(value.y).Serialise(value.z);
}

/// Floats compare by inequality, so a NaN always differs; strings by length and bytes.
template <typename Value>
bool tlDiffers(const Value& first, const Value& second)
{
    return first != second;
}

inline bool tlDiffers(const nuxString& first, const nuxString& second)
{
    return first.compare(second) != 0;
}

inline bool tlDiffers(const mlVector3D& first, const mlVector3D& second)
{
    return first.x != second.x || first.y != second.y || first.z != second.z;
}

inline bool tlDiffers(const mlQuaternion& first, const mlQuaternion& second)
{
    return first.w != second.w || first.x != second.x || first.y != second.y || first.z != second.z;
}
