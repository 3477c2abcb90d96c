/*
 * Evaluates a curve whose slope carries on unbroken through the keys, because one stored tangent
 * ends one segment and begins the next. The inherited Hermite evaluation does the work and learns
 * from c_tangents which field to read and from which key. Both GetData forms move the key index
 * cache; GetVelocity leaves it alone.
 */
#pragma once

#include "RU_AnimationSplineKeys.h"

template <typename T>
struct ruAnimationSplineCubicC2Key
{
    float time;
    T value;
    T velocity;  ///< the tangent, per second, shared by the two segments that meet at this key
};

/// Cubic Hermite segments with one tangent a key.
template <typename T>
class ruAnimationSplineCubicC2 final : public ruAnimationSplineKeys<T, ruAnimationSplineCubicC2Key<T>>
{
public:
    using KeyData = ruAnimationSplineCubicC2Key<T>;

    ruAnimationSplineCubicC2() = default;
    ruAnimationSplineCubicC2(int count, const float* keyTimes, const T* values, const T* velocities)
        : ruAnimationSplineKeys<T, KeyData>(count)
    {
        for (int index = 0; index < count; ++index)
        {
            // The braces fill the members in declaration order; with T as float, a reordered
            // struct would still compile but mix them up.
            this->m_keys[index] = {keyTimes[index], values[index], velocities[index]};
        }
    }
    ruAnimationSplineCubicC2(const ruAnimationSplineCubicC2&) = default;

    ruAnimationSplineCubicC2* Clone() const override { return new ruAnimationSplineCubicC2(*this); }

    // Float keys at 0 and 2 s with values 0 and 4 and velocities 0 and 2 give, at time 1, tween
    // 0.5 and 0.5 * 4 - 0.125 * 2 * 2 = 1.5.
    void GetData(T& out, float time) override { this->GetHermiteData(out, time, c_tangents); }
    void GetData(T& out, float time, float weight) override
    {
        this->GetWeightedHermiteData(out, time, weight, c_tangents);
    }
    void GetVelocity(T& out, float time) override { this->GetHermiteVelocity(out, time, c_tangents); }

    int GetMemorySize() const override
    {
        return ruSplineFixedBytes + ruSplineValue<T>::c_cubicC2KeyBytes * this->GetKeyCount();
    }
    const char* GetSplineType() const override { return ruAnimationSplineCubicC2_TypeName; }

    void SerialiseData(qlSerialiser& serialiser) override
    {
        // The 2 counts the value and the velocity, so the size given for a key matches the two
        // blocks below.
        this->SerialiseKeyTimes(serialiser, 2);
        this->SerialiseKeyValues(serialiser, "keyDataArray:", &KeyData::value);
        this->SerialiseKeyValues(serialiser, "keyVelocityArray:", &KeyData::velocity);
        this->DropKeysIfBad(serialiser);
    }

    T* GetKeyData(int index) { return &this->m_keys[index].value; }
    void SetKeyData(int index, const T& value) { this->m_keys[index].value = value; }
    T* GetKeyVelocity(int index) { return &this->m_keys[index].velocity; }
    // Bends the segments on both sides of the key; the first and last keys have only one.
    void SetKeyVelocity(int index, const T& velocity) { this->m_keys[index].velocity = velocity; }

private:
    using Base = ruAnimationSplineKeys<T, KeyData>;
    /// A segment takes the tangent of each key it joins.
    static constexpr typename Base::HermiteTangents c_tangents{&KeyData::velocity, &KeyData::velocity, 1};
};
