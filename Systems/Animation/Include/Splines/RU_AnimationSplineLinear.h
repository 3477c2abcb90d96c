/*
 * Evaluates a curve by blending the two keys around a time, with one template for floats, vectors
 * and packed quaternions. Each evaluation has the base class find the key and the tween, then
 * reads the key through the cached index, so evaluating changes the spline's state. Without keys,
 * the evaluators give the zero value.
 */
#pragma once

#include "RU_AnimationSplineKeys.h"

template <typename T>
struct ruAnimationSplineLinearKey
{
    float time;
    T value;
};

/// Straight lines between neighbouring keys.
template <typename T>
class ruAnimationSplineLinear final : public ruAnimationSplineKeys<T, ruAnimationSplineLinearKey<T>>
{
public:
    using KeyData = ruAnimationSplineLinearKey<T>;

    ruAnimationSplineLinear() = default;
    ruAnimationSplineLinear(int count, const float* keyTimes, const T* values)
        : ruAnimationSplineKeys<T, KeyData>(count)
    {
        for (int index = 0; index < count; ++index)
        {
            this->m_keys[index] = {keyTimes[index], values[index]};
        }
    }
    ruAnimationSplineLinear(const ruAnimationSplineLinear&) = default;

    ruAnimationSplineLinear* Clone() const override { return new ruAnimationSplineLinear(*this); }

    void GetData(T& out, float time) override
    {
        if (this->GetKeyCount() <= 0)
        {
            out = ruSplineValue<T>::Zero();
            return;
        }
        const float tween = this->GetKeyAndTween(time);
        const KeyData* key = &this->m_keys[this->GetKeyIndexCache()];
        // Blends at integer scale and decodes once at the end, into the global and not into `out`.
        // Components 30000 and 0 at tween 0.25 give 22500, which decodes to 0.75. Nothing
        // normalises the blend.
        if constexpr (std::is_same_v<T, ruPackedQuaternion>)
        {
            ruGlobalQuaternion =
                tween == 0.0f
                    ? key[0].value.Decode()
                    : ((1.0f - tween) * ruPackedComponents(key[0].value) + tween * ruPackedComponents(key[1].value)) *
                          ruPackedQuaternionRes;
        }
        else
        {
            out = tween == 0.0f ? key[0].value : key[0].value * (1.0f - tween) + key[1].value * tween;
        }
    }

    void GetData(T& out, float time, float weight) override
    {
        if (this->GetKeyCount() <= 0)
        {
            out = ruSplineValue<T>::Zero();
            return;
        }
        const float tween = this->GetKeyAndTween(time);
        const KeyData* key = &this->m_keys[this->GetKeyIndexCache()];
        // A tween of zero must not touch key[1], which does not exist after the last key.
        // Otherwise the weight is folded into both factors: tween 0.25 and weight 0.5 give 0.375
        // and 0.125.
        out = tween == 0.0f ? key[0].value * weight
                            : key[0].value * ((1.0f - tween) * weight) + key[1].value * (tween * weight);
    }

    void GetVelocity(T& out, float time) override
    {
        out = ruSplineValue<T>::Zero();
        if (this->GetKeyCount() <= 0)
        {
            return;
        }
        this->GetKeyAndTween(time);
        const int key = this->GetKeyIndexCache();
        // The last key and keys with equal times have no slope, so `out` stays zero and nothing
        // divides by zero.
        if (key < this->GetKeyCount() - 1 && this->m_keys[key + 1].time != this->m_keys[key].time)
        {
            out = (this->m_keys[key + 1].value - this->m_keys[key].value) *
                  (1.0f / (this->m_keys[key + 1].time - this->m_keys[key].time));
        }
    }

    int GetMemorySize() const override
    {
        // Counts table bytes, not sizeof: three float keys report 16 + 12 * 3 = 52.
        return ruSplineFixedBytes + ruSplineValue<T>::c_linearKeyBytes * this->GetKeyCount();
    }
    const char* GetSplineType() const override { return ruAnimationSplineLinear_TypeName; }

    void SerialiseData(qlSerialiser& serialiser) override
    {
        this->SerialiseKeyTimes(serialiser, 1);
        this->SerialiseKeyValues(serialiser, "keyDataArray:", &KeyData::value);
        this->DropKeysIfBad(serialiser);
    }

    T* GetKeyData(int index) { return &this->m_keys[index].value; }
    void SetKeyData(int index, const T& value) { this->m_keys[index].value = value; }
};
