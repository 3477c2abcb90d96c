/*
 * Holds a quaternion as four signed 16-bit integers and does arithmetic on them without unpacking.
 * Packing multiplies by c_scale and Decode multiplies by ruPackedQuaternionRes. Most operations
 * hold each result within plus or minus c_limit and raise the shared flag `clamped` when they had
 * to; nothing here lowers the flag again. The in-place product is the exception, as it wraps.
 */
#include "RU_PackedQuaternion.h"

#include "ML_FloatToInteger.h"
#include "ML_Transform.h"
#include "QL_Serialiser.h"

constinit bool ruPackedQuaternion::clamped = false;
constinit mlVector4D ruGlobalQuaternion;

namespace
{
constexpr int c_componentCount = 4;

// The range is symmetric, so -c_limit - 1 comes back as -c_limit and raises the flag.
int16_t Saturate(int value)
{
    if (value > ruPackedQuaternion::c_limit)
    {
        ruPackedQuaternion::clamped = true;
        return ruPackedQuaternion::c_limit;
    }
    if (value < -ruPackedQuaternion::c_limit)
    {
        ruPackedQuaternion::clamped = true;
        return -ruPackedQuaternion::c_limit;
    }
    return static_cast<int16_t>(value);
}

int16_t Pack(float value)
{
    // The range is tested while the value is still a float, because converting a float too large
    // for the integer type is undefined.
    const float scaled = value * ruPackedQuaternion::c_scale;
    constexpr auto limit = static_cast<float>(ruPackedQuaternion::c_limit);
    // NaN passes both tests and packs as 0.
    if (scaled > limit || scaled < -limit)
    {
        ruPackedQuaternion::clamped = true;
        return static_cast<int16_t>(scaled > limit ? ruPackedQuaternion::c_limit : -ruPackedQuaternion::c_limit);
    }
    return mlFloatToInteger<int16_t>(scaled);
}
}  // namespace

ruPackedQuaternion::ruPackedQuaternion(const mlVector4D& value)
    : m_components{Pack(value.x), Pack(value.y), Pack(value.z), Pack(value.w)}
{
}

ruPackedQuaternion ruPackedQuaternion::operator+(const ruPackedQuaternion& other) const
{
    ruPackedQuaternion result;
    for (int index = 0; index < c_componentCount; ++index)
    {
        // The sum is formed as an int, so it cannot overflow before the test: 30000 + 30000 gives
        // 60000, which then becomes c_limit.
        result.m_components[index] = Saturate(m_components[index] + other.m_components[index]);
    }
    return result;
}

ruPackedQuaternion ruPackedQuaternion::operator-(const ruPackedQuaternion& other) const
{
    ruPackedQuaternion result;
    for (int index = 0; index < c_componentCount; ++index)
    {
        result.m_components[index] = Saturate(m_components[index] - other.m_components[index]);
    }
    return result;
}

ruPackedQuaternion ruPackedQuaternion::operator*(float factor) const
{
    ruPackedQuaternion result;
    for (int index = 0; index < c_componentCount; ++index)
    {
        // The product is rounded into an int first and limited afterwards, so a large factor ends
        // at the limit and does not change sign.
        result.m_components[index] = Saturate(mlFloatToInteger(static_cast<float>(m_components[index]) * factor));
    }
    return result;
}

ruPackedQuaternion operator*(float factor, const ruPackedQuaternion& value)
{
    return value * factor;
}

ruPackedQuaternion& ruPackedQuaternion::operator*=(float factor)
{
    // Wraps like the console's 16-bit store when a factor above 1 leaves the range.
    for (int16_t& component : m_components)
    {
        // 20000 times 2 gives 40000, which is stored as -25536. The flag `clamped` is not raised
        // for this.
        component = static_cast<int16_t>(mlFloatToInteger(static_cast<float>(component) * factor));
    }
    return *this;
}

// Component 0 is carried over apart from the limit. The other three are unpacked, transformed
// together as a vector and packed again.
ruPackedQuaternion ruPackedQuaternion::GetTransformed(const mlTransform& transform) const
{
    const mlVector3D vector(static_cast<float>(m_components[1]) * ruPackedQuaternionRes,
                            static_cast<float>(m_components[2]) * ruPackedQuaternionRes,
                            static_cast<float>(m_components[3]) * ruPackedQuaternionRes);
    const mlVector3D transformed = transform.TransformVector(vector);
    return {Saturate(m_components[0]), Saturate(mlFloatToInteger(transformed.x * c_scale)),
            Saturate(mlFloatToInteger(transformed.y * c_scale)), Saturate(mlFloatToInteger(transformed.z * c_scale))};
}

mlVector4D ruPackedQuaternion::Decode() const
{
    // Components 0 to 3 become x, y, z and w, the order in which the constructor packs them.
    return {static_cast<float>(m_components[0]) * ruPackedQuaternionRes,
            static_cast<float>(m_components[1]) * ruPackedQuaternionRes,
            static_cast<float>(m_components[2]) * ruPackedQuaternionRes,
            static_cast<float>(m_components[3]) * ruPackedQuaternionRes};
}

void zlSerialise(qlSerialiser& serialiser, ruPackedQuaternion& value)
{
    for (int index = 0; index < c_componentCount; ++index)
    {
        // The raw integers are moved without scaling, so a round trip is exact. The local lets one
        // loop serve both reading and writing; values read are not held to c_limit.
        short component = value[index];
        serialiser.Serialise(component);
        value[index] = component;
    }
    serialiser.TextNewLine();
}
