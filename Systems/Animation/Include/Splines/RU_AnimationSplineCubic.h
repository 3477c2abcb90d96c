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

    void GetData(T& out, float time) override { this->GetHermiteData(out, time, c_tangents); }
    void GetData(T& out, float time, float weight) override
    {
        this->GetWeightedHermiteData(out, time, weight, c_tangents);
    }
    void GetVelocity(T& out, float time) override { this->GetHermiteVelocity(out, time, c_tangents); }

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

private:
    using Base = ruAnimationSplineKeys<T, KeyData>;
    /// Both tangents of a segment belong to its first key.
    static constexpr typename Base::HermiteTangents c_tangents{&KeyData::velocityStart, &KeyData::velocityEnd, 0};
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
