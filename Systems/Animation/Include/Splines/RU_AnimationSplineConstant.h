/*
 * Holds each key's value until the next key's time, with no blending between keys. Both GetData
 * forms let the inherited search set the key index cache, then read the key it points to; the
 * tween the search returns goes unused. Velocity stays the base class's zero.
 */
#pragma once

#include "RU_AnimationSplineLinear.h"

/// Steps: the value of the key at or before the time.
template <typename T>
class ruAnimationSplineConstant final : public ruAnimationSplineKeys<T, ruAnimationSplineLinearKey<T>>
{
public:
    using KeyData = ruAnimationSplineLinearKey<T>;

    ruAnimationSplineConstant() = default;
    ruAnimationSplineConstant(int count, const float* keyTimes, const T* values)
        : ruAnimationSplineKeys<T, KeyData>(count)
    {
        for (int index = 0; index < count; ++index)
        {
            this->m_keys[index] = {keyTimes[index], values[index]};
        }
    }
    ruAnimationSplineConstant(const ruAnimationSplineConstant&) = default;

    ruAnimationSplineConstant* Clone() const override { return new ruAnimationSplineConstant(*this); }

    void GetData(T& out, float time) override
    {
        if (this->GetKeyCount() <= 0)
        {
            out = ruSplineValue<T>::Zero();
            return;
        }
        // With keys at 0, 1 and 2 s, time 1.5 leaves the cache at key 1, time 5 at key 2 and time
        // -1 at key 0.
        this->GetKeyAndTween(time);
        const T& value = this->m_keys[this->GetKeyIndexCache()].value;
        if constexpr (std::is_same_v<T, ruPackedQuaternion>)
        {
            // For packed values the result is only here; `out` keeps what it held.
            ruGlobalQuaternion = value.Decode();
        }
        else
        {
            out = value;
        }
    }

    void GetData(T& out, float time, float weight) override
    {
        if (this->GetKeyCount() <= 0)
        {
            out = ruSplineValue<T>::Zero();
            return;
        }
        this->GetKeyAndTween(time);
        // Packed values are scaled in packed units, and ruGlobalQuaternion is not written.
        out = this->m_keys[this->GetKeyIndexCache()].value * weight;
    }

    int GetMemorySize() const override
    {
        return ruSplineFixedBytes + ruSplineValue<T>::c_linearKeyBytes * this->GetKeyCount();
    }
    const char* GetSplineType() const override { return ruAnimationSplineConstant_TypeName; }

    void SerialiseData(qlSerialiser& serialiser) override
    {
        // Goes first because reading sizes the key array here, and the value block then fills it.
        this->SerialiseKeyTimes(serialiser, 1);
        this->SerialiseKeyValues(serialiser, "keyDataArray:", &KeyData::value);
        this->DropKeysIfBad(serialiser);
    }

    T* GetKeyData(int index) { return &this->m_keys[index].value; }
    void SetKeyData(int index, const T& value) { this->m_keys[index].value = value; }
};
