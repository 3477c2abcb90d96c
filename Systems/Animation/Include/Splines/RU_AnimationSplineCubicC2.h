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
            this->m_keys[index] = {keyTimes[index], values[index], velocities[index]};
        }
    }
    ruAnimationSplineCubicC2(const ruAnimationSplineCubicC2&) = default;

    ruAnimationSplineCubicC2* Clone() const override { return new ruAnimationSplineCubicC2(*this); }

    void GetData(T& out, float time) override
    {
        if (this->GetKeyCount() <= 0)
        {
            out = ruSplineValue<T>::Zero();
            return;
        }
        const float tween = this->GetKeyAndTween(time);
        const KeyData* key = &this->m_keys[this->GetKeyIndexCache()];
        if constexpr (std::is_same_v<T, ruPackedQuaternion>)
        {
            ruGlobalQuaternion =
                tween == 0.0f ? key[0].value.Decode()
                              : ruHermite(ruPackedComponents(key[0].value), ruPackedComponents(key[1].value),
                                          ruPackedComponents(key[0].velocity), ruPackedComponents(key[1].velocity),
                                          tween, key[1].time - key[0].time) *
                                    ruPackedQuaternionRes;
        }
        else
        {
            out = tween == 0.0f ? key[0].value
                                : ruHermite(key[0].value, key[1].value, key[0].velocity, key[1].velocity, tween,
                                            key[1].time - key[0].time);
        }
    }

    void GetData(T& out, float time, float weight) override
    {
        GetData(out, time);
        if constexpr (std::is_same_v<T, ruPackedQuaternion>)
        {
            // The unweighted form decodes into the global; the weighted one answers in packed form.
            out = ruPackedQuaternion(ruGlobalQuaternion);
        }
        out = out * weight;
    }

    void GetVelocity(T& out, float time) override
    {
        if (this->GetKeyCount() <= 0)
        {
            out = ruSplineValue<T>::Zero();
            return;
        }
        int index = 0;
        float tween = 0.0f;
        this->GetKeyAndTweenSlow(index, tween, time);
        const KeyData* key = &this->m_keys[index];
        out = tween == 0.0f ? key[0].velocity
                            : ruHermiteVelocity(key[0].value, key[1].value, key[0].velocity, key[1].velocity, tween,
                                                key[1].time - key[0].time);
    }

    int GetMemorySize() const override
    {
        return ruSplineFixedBytes + ruSplineValue<T>::c_cubicC2KeyBytes * this->GetKeyCount();
    }
    const char* GetSplineType() const override { return ruAnimationSplineCubicC2_TypeName; }

    void SerialiseData(qlSerialiser& serialiser) override
    {
        this->SerialiseKeyTimes(serialiser, 2);
        this->SerialiseKeyValues(serialiser, "keyDataArray:", &KeyData::value);
        this->SerialiseKeyValues(serialiser, "keyVelocityArray:", &KeyData::velocity);
        this->DropKeysIfBad(serialiser);
    }

    T* GetKeyData(int index) { return &this->m_keys[index].value; }
    void SetKeyData(int index, const T& value) { this->m_keys[index].value = value; }
    T* GetKeyVelocity(int index) { return &this->m_keys[index].velocity; }
    void SetKeyVelocity(int index, const T& velocity) { this->m_keys[index].velocity = velocity; }
};
