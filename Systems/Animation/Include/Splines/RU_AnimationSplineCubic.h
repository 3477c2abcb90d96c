#pragma once

#include "RU_AnimationSplineKeys.h"

template <typename T>
struct ruAnimationSplineCubicKey
{
    float time;
    T value;
    T velocityStart;  ///< the tangent, per second, where the segment from this key begins
    T velocityEnd;    ///< the tangent where that segment ends at the next key
};

/// Cubic Hermite segments with a tangent of their own at each end.
template <typename T>
class ruAnimationSplineCubic final : public ruAnimationSplineKeys<T, ruAnimationSplineCubicKey<T>>
{
public:
    using KeyData = ruAnimationSplineCubicKey<T>;

    ruAnimationSplineCubic() = default;
    ruAnimationSplineCubic(int count, const float* keyTimes, const T* values, const T* velocitiesStart,
                           const T* velocitiesEnd)
        : ruAnimationSplineKeys<T, KeyData>(count)
    {
        for (int index = 0; index < count; ++index)
        {
            this->m_keys[index] = {keyTimes[index], values[index], velocitiesStart[index], velocitiesEnd[index]};
        }
    }
    /// From four equally spaced samples a segment, the keys' values among them: samples[3 j] is key j's value,
    /// samples[3 j + 1] and samples[3 j + 2] lie at a third and two thirds of the segment that follows it.
    ruAnimationSplineCubic(int count, const float* keyTimes,
                           const T* samples) requires(std::is_same_v<T, float> || std::is_same_v<T, mlVector4D>);
    ruAnimationSplineCubic(const ruAnimationSplineCubic&) = default;

    ruAnimationSplineCubic* Clone() const override { return new ruAnimationSplineCubic(*this); }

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
                                          ruPackedComponents(key[0].velocityStart),
                                          ruPackedComponents(key[0].velocityEnd), tween, key[1].time - key[0].time) *
                                    ruPackedQuaternionRes;
        }
        else
        {
            out = tween == 0.0f ? key[0].value
                                : ruHermite(key[0].value, key[1].value, key[0].velocityStart, key[0].velocityEnd, tween,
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
        out = tween == 0.0f ? key[0].velocityStart
                            : ruHermiteVelocity(key[0].value, key[1].value, key[0].velocityStart, key[0].velocityEnd,
                                                tween, key[1].time - key[0].time);
    }

    int GetMemorySize() const override
    {
        return ruSplineFixedBytes + ruSplineValue<T>::c_cubicKeyBytes * this->GetKeyCount();
    }
    const char* GetSplineType() const override { return ruAnimationSplineCubic_TypeName; }

    void SerialiseData(qlSerialiser& serialiser) override
    {
        this->SerialiseKeyTimes(serialiser, 3);
        this->SerialiseKeyValues(serialiser, "keyDataArray:", &KeyData::value);
        this->SerialiseKeyValues(serialiser, "keyVelocityStartArray:", &KeyData::velocityStart);
        this->SerialiseKeyValues(serialiser, "keyVelocityEndArray:", &KeyData::velocityEnd);
        this->DropKeysIfBad(serialiser);
    }

    /// Fits one cubic over the keys from `startKey` to `endKey` through four samples of this spline, writes
    /// its coefficients, and answers whether it stays within `tolerance` of the spline over that span.
    bool CreateAndTestPatch(int startKey, int endKey, float tolerance, T& a3, T& a2, T& a1, T& a0);
    /// Merges neighbouring segments while one cubic still fits them within `tolerance`.
    void Reduce(float tolerance);

    T* GetKeyData(int index) { return &this->m_keys[index].value; }
    void SetKeyData(int index, const T& value) { this->m_keys[index].value = value; }
    T* GetKeyVelocityStart(int index) { return &this->m_keys[index].velocityStart; }
    T* GetKeyVelocityEnd(int index) { return &this->m_keys[index].velocityEnd; }
    void SetKeyVelocityStart(int index, const T& velocity) { this->m_keys[index].velocityStart = velocity; }
    void SetKeyVelocityEnd(int index, const T& velocity) { this->m_keys[index].velocityEnd = velocity; }
};

/// The coefficients a1, a2 and a3 of the cubic through four values at u = 0, 1/3, 2/3 and 1.
template <typename T>
void ruCubicThroughSamples(const T& s0, const T& s1, const T& s2, const T& s3, T& a1, T& a2, T& a3)
{
    a1 = s3 - 4.5f * s2 + 9.0f * s1 - 5.5f * s0;
    a2 = 9.0f * s0 - 22.5f * s1 + 18.0f * s2 - 4.5f * s3;
    a3 = 4.5f * s3 - 13.5f * s2 + 13.5f * s1 - 4.5f * s0;
}

template <typename T>
ruAnimationSplineCubic<T>::ruAnimationSplineCubic(int count, const float* keyTimes,
                                                  const T* samples) requires(std::is_same_v<T, float> ||
                                                                             std::is_same_v<T, mlVector4D>)
    : ruAnimationSplineKeys<T, KeyData>(count)
{
    for (int index = 0; index < count; ++index)
    {
        this->m_keys[index] = {keyTimes[index], samples[3 * index], T{}, T{}};
    }
    for (int index = 0; index + 1 < count; ++index)
    {
        const T* segment = &samples[3 * index];
        T a1{};
        T a2{};
        T a3{};
        ruCubicThroughSamples(segment[0], segment[1], segment[2], segment[3], a1, a2, a3);
        const float span = keyTimes[index + 1] - keyTimes[index];
        const float rate = span == 0.0f ? 0.0f : 1.0f / span;
        this->m_keys[index].velocityStart = a1 * rate;
        this->m_keys[index].velocityEnd = (a1 + 2.0f * a2 + 3.0f * a3) * rate;
    }
}
