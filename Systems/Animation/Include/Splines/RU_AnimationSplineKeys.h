#pragma once

#include "NUX_Memory.h"
#include "QL_Serialiser.h"
#include "RU_AnimationSpline.h"
#include "ZL_Serialise.h"

#include <algorithm>
#include <type_traits>
#include <vector>

/// One value of a key in a spline record: the float without a label, the vectors and the packed quaternion in
/// their own forms.
inline void ruSerialiseSplineValue(qlSerialiser& serialiser, float& value)
{
    zlSerialise(serialiser, value, nullptr);
}
inline void ruSerialiseSplineValue(qlSerialiser& serialiser, mlVector3D& value)
{
    zlSerialise(serialiser, value);
}
inline void ruSerialiseSplineValue(qlSerialiser& serialiser, mlVector4D& value)
{
    zlSerialise(serialiser, value);
}
inline void ruSerialiseSplineValue(qlSerialiser& serialiser, ruPackedQuaternion& value)
{
    zlSerialise(serialiser, value);
}

/// The packed components as they stand, not yet scaled: packed evaluation combines them in float.
inline mlVector4D ruPackedComponents(const ruPackedQuaternion& value)
{
    return {static_cast<float>(value[0]), static_cast<float>(value[1]), static_cast<float>(value[2]),
            static_cast<float>(value[3])};
}

/// The cubic Hermite segment from p0 to p1 over `duration` with the tangents m0 and m1, at tween u, summed in
/// this order.
template <typename T>
T ruHermite(const T& p0, const T& p1, const T& m0, const T& m1, float u, float duration)
{
    const float u2 = u * u;
    const float u3 = u2 * u;
    const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
    const float h01 = -2.0f * u3 + 3.0f * u2;
    const float h10 = u3 - 2.0f * u2 + u;
    const float h11 = u3 - u2;
    return h00 * p0 + h01 * p1 + (h10 * duration) * m0 + (h11 * duration) * m1;
}

/// The derivative of ruHermite with respect to u, divided by the duration.
template <typename T>
T ruHermiteVelocity(const T& p0, const T& p1, const T& m0, const T& m1, float u, float duration)
{
    const float u2 = u * u;
    const float h00 = 6.0f * u2 - 6.0f * u;
    const float h01 = 6.0f * u - 6.0f * u2;
    const float h10 = 3.0f * u2 - 4.0f * u + 1.0f;
    const float h11 = 3.0f * u2 - 2.0f * u;
    return (h00 * p0 + h01 * p1 + (h10 * duration) * m0 + (h11 * duration) * m1) * (1.0f / duration);
}

/// The key array of the keyed kinds (Linear, Constant, Cubic, CubicC2): one contiguous array of `Key` records,
/// each beginning with its time, and what reads, writes and searches it.
template <typename T, typename Key>
class ruAnimationSplineKeys : public ruAnimationSpline<T>
{
public:
    float GetKeyTime(int index) const override { return m_keys[index].time; }
    /// The segment that starts at `index`: its key and the next, which may lie on the next cache line.
    void PrefetchKey(int index) const override
    {
        if (index >= 0 && static_cast<size_t>(index) < m_keys.size())
        {
            const size_t keys = std::min<size_t>(c_segmentKeys, m_keys.size() - static_cast<size_t>(index));
            nuxPrefetchHintRange(&m_keys[static_cast<size_t>(index)], keys * sizeof(Key));
        }
    }

    /// The cached search over this spline's keys; see ruAnimationSpline::FindSegment.
    float GetKeyAndTween(float time) { return this->FindSegment(m_keys.data(), time); }

protected:
    ruAnimationSplineKeys() = default;
    explicit ruAnimationSplineKeys(int keyCount) : ruAnimationSpline<T>(keyCount), m_keys(keyCount) {}
    ruAnimationSplineKeys(const ruAnimationSplineKeys& other) : ruAnimationSpline<T>(other), m_keys(other.m_keys) {}

    static constexpr int c_timeBytes = 4;
    /// The keys an evaluation within one segment reads.
    static constexpr size_t c_segmentKeys = 2;

    /// The key count and the time array; reading replaces the keys by as many default ones.
    void SerialiseKeyTimes(qlSerialiser& serialiser, int valuesPerKey)
    {
        int count = this->GetKeyCount();
        serialiser.TextFormatting("keyFrameCount:\t");
        serialiser.SerialiseCount(count, c_timeBytes + valuesPerKey * ruSplineValue<T>::c_recordBytes);
        serialiser.TextNewLine();
        if (serialiser.IsInput())
        {
            SetKeys(count);
        }
        serialiser.BeginBlock("keyTimeArray", nullptr);
        for (Key& key : m_keys)
        {
            zlSerialise(serialiser, key.time, nullptr);
        }
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
    }

    /// One array block of a value that every key holds.
    template <typename Member>
    void SerialiseKeyValues(qlSerialiser& serialiser, const char* blockName, Member member)
    {
        serialiser.BeginBlock(blockName, nullptr);
        for (Key& key : m_keys)
        {
            ruSerialiseSplineValue(serialiser, key.*member);
        }
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
    }

    /// Where the tangents of a Hermite segment are kept: m0 is `start` of the segment's first key, m1 is `end`
    /// of the key `endKey` places further on (0 for the segment's own key, 1 for the next one).
    struct HermiteTangents
    {
        T Key::*start;
        T Key::*end;
        int endKey;
    };

    /// The unweighted evaluation of the cubic kinds; a packed spline decodes into ruGlobalQuaternion.
    void GetHermiteData(T& out, float time, const HermiteTangents& tangents)
    {
        if (this->GetKeyCount() <= 0)
        {
            out = ruSplineValue<T>::Zero();
            return;
        }
        const float tween = GetKeyAndTween(time);
        const Key* key = &m_keys[this->GetKeyIndexCache()];
        if (tween == 0.0f)
        {
            if constexpr (std::is_same_v<T, ruPackedQuaternion>)
            {
                ruGlobalQuaternion = key[0].value.Decode();
            }
            else
            {
                out = key[0].value;
            }
            return;
        }
        const T& m0 = key[0].*tangents.start;
        const T& m1 = key[tangents.endKey].*tangents.end;
        const float duration = key[1].time - key[0].time;
        if constexpr (std::is_same_v<T, ruPackedQuaternion>)
        {
            ruGlobalQuaternion = ruHermite(ruPackedComponents(key[0].value), ruPackedComponents(key[1].value),
                                           ruPackedComponents(m0), ruPackedComponents(m1), tween, duration) *
                                 ruPackedQuaternionRes;
        }
        else
        {
            out = ruHermite(key[0].value, key[1].value, m0, m1, tween, duration);
        }
    }

    /// The weighted evaluation of the cubic kinds: the unweighted value times the weight. The packed form
    /// answers in packed units, from the value decoded into the global.
    void GetWeightedHermiteData(T& out, float time, float weight, const HermiteTangents& tangents)
    {
        GetHermiteData(out, time, tangents);
        if constexpr (std::is_same_v<T, ruPackedQuaternion>)
        {
            out = ruPackedQuaternion(ruGlobalQuaternion);
        }
        out = out * weight;
    }

    /// The velocity of the cubic kinds, through the slow search so the cache is left alone.
    void GetHermiteVelocity(T& out, float time, const HermiteTangents& tangents) const
    {
        if (this->GetKeyCount() <= 0)
        {
            out = ruSplineValue<T>::Zero();
            return;
        }
        int index = 0;
        float tween = 0.0f;
        this->GetKeyAndTweenSlow(index, tween, time);
        const Key* key = &m_keys[index];
        if (tween == 0.0f)
        {
            out = key[0].*tangents.start;
            return;
        }
        out = ruHermiteVelocity(key[0].value, key[1].value, key[0].*tangents.start, key[tangents.endKey].*tangents.end,
                                tween, key[1].time - key[0].time);
    }

    /// After reading: a record cut short or damaged leaves no keys rather than half-read ones.
    void DropKeysIfBad(qlSerialiser& serialiser)
    {
        if (serialiser.IsInput() && !serialiser.Good())
        {
            SetKeys(0);
        }
    }

    void SetKeys(int count)
    {
        m_keys.assign(static_cast<size_t>(count), Key{});
        this->SetKeyCount(count);
        this->SetKeyIndexCache(0);
    }

    std::vector<Key> m_keys;
};
