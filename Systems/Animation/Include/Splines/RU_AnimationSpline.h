#pragma once

#include "NUX_String.h"
#include "RU_SplineValue.h"

#include <cstdint>

class qlSerialiser;

/// The record block names of the spline kinds, which GetSplineType returns.
inline constexpr char ruAnimationSpline_TypeName[] = "Keyframe";
inline constexpr char ruAnimationSplineLinear_TypeName[] = "Linear";
inline constexpr char ruAnimationSplineCubic_TypeName[] = "Cubic";
inline constexpr char ruAnimationSplineCubicC2_TypeName[] = "CubicC2";
inline constexpr char ruAnimationSplineConstant_TypeName[] = "Constant";
inline constexpr char ruAnimationSplineScalar_TypeName[] = "Scalar";

/// A keyframe spline over values of T (float, mlVector3D, mlVector4D or ruPackedQuaternion): time-ordered keys
/// evaluated at a playback time. One spline serves every actor that plays it; its one piece of evaluation state,
/// the key index cache, is swapped in from and out to each actor's own data around an evaluation:
///
///     spline.SetKeyIndexCache(instance.keyIndex);
///     spline.GetData(value, time, weight);
///     instance.keyIndex = spline.GetKeyIndexCache();
///
/// A spline without keys has length 0 and yields the zero value. Keys are expected in ascending time order.
template <typename T>
class ruAnimationSpline
{
public:
    ruAnimationSpline() = default;
    explicit ruAnimationSpline(int keyCount) : m_keyCount(keyCount) {}
    ruAnimationSpline(const ruAnimationSpline& other) : m_keyCount(other.m_keyCount) {}
    ruAnimationSpline& operator=(const ruAnimationSpline&) = delete;
    virtual ~ruAnimationSpline() = default;

    /// A new spline of the same kind with a copy of the keys, cache 0.
    virtual ruAnimationSpline* Clone() const = 0;
    virtual void GetData(T& out, float time) = 0;
    /// The value at `time` scaled by `weight`.
    virtual void GetData(T& out, float time, float weight) = 0;
    /// The derivative with respect to time.
    virtual void GetVelocity(T& out, float /*time*/) { out = ruSplineValue<T>::Zero(); }
    /// The time of the last key; 0 without keys.
    virtual float GetLength() const { return m_keyCount > 0 ? GetKeyTime(m_keyCount - 1) : 0.0f; }
    virtual float GetKeyTime(int index) const = 0;
    /// Bytes counted for statistics; reduction chooses by them.
    virtual int GetMemorySize() const { return ruSplineBaseFixedBytes + ruSplineBaseKeyBytes * m_keyCount; }
    virtual const char* GetSplineType() const { return ruAnimationSpline_TypeName; }
    /// The kind's data inside its record, read or written.
    virtual void SerialiseData(qlSerialiser& serialiser) = 0;
    virtual int GetCodeVersion() const { return c_codeVersion; }

    int GetKeyCount() const { return m_keyCount; }
    int GetKeyIndexCache() const { return m_keyIndexCache; }
    /// Asks for the memory of the keys that an evaluation from the key index cache `index` reads first. A hint only.
    virtual void PrefetchKey(int /*index*/) const {}
    void SetKeyIndexCache(int index) { m_keyIndexCache = index; }

    /// The key that begins the segment holding `time` and the tween in it, through GetKeyTime; the cache stays.
    void GetKeyAndTweenSlow(int& key, float& tween, float time) const;
    /// The unweighted value at `time`.
    T GetDataSlow(float time)
    {
        T value = ruSplineValue<T>::Zero();
        GetData(value, time);
        return value;
    }

    /// Reads or writes this spline's record in place.
    void Serialise(qlSerialiser& serialiser);
    /// Reads the next spline record into a new spline: never null. A kind it does not know is reported and
    /// skipped and gives an empty CubicC2 spline; a version it does not know gives an empty spline of the kind.
    static ruAnimationSpline* LoadSpline(qlSerialiser& serialiser);
    /// A new empty spline of the named kind, or null.
    static ruAnimationSpline* GetNewSpline(const nuxString& kindName);

    /// True when every value sampled from time 0 to the length lies within `tolerance` of `identity`.
    bool IsIdentity(const T& identity, float tolerance);

    static constexpr int c_codeVersion = 1;

protected:
    void SetKeyCount(int keyCount) { m_keyCount = keyCount; }

    /// The cached search over a kind's own key array: leaves the first key of the segment holding `time` in the
    /// cache and returns the tween in it (0 before the first key, at a key's time and from the last key on).
    template <typename Key>
    float FindSegment(const Key* keys, float time);

private:
    /// Reads or writes the version and then the data, inside the spline's open block.
    void SerialiseVersionAndData(qlSerialiser& serialiser);

    int32_t m_keyCount = 0;
    int32_t m_keyIndexCache = 0;
};

template <typename T>
template <typename Key>
float ruAnimationSpline<T>::FindSegment(const Key* keys, float time)
{
    const int count = m_keyCount;
    if (count <= 0)
    {
        m_keyIndexCache = 0;
        return 0.0f;
    }
    // A saved index can outlive the keys it pointed into (a reduction replaces them).
    int cache = m_keyIndexCache;
    if (cache < 0 || cache >= count)
    {
        cache = 0;
    }
    const auto segment = [&](int key) {
        m_keyIndexCache = key;
        return (time - keys[key].time) / (keys[key + 1].time - keys[key].time);
    };
    const bool inFirstSegment = count >= 2 && keys[0].time <= time && time < keys[1].time;

    if (time >= keys[cache].time)
    {
        if (cache + 1 < count && time < keys[cache + 1].time)
        {
            return segment(cache);
        }
        if (cache < count - 2)
        {
            if (time < keys[cache + 2].time)
            {
                return segment(cache + 1);
            }
        }
        else if (inFirstSegment)
        {
            return segment(0);
        }
    }
    else if (inFirstSegment)
    {
        return segment(0);
    }

    int key = 0;
    while (key < count && !(time < keys[key].time))
    {
        ++key;
    }
    if (key == 0)
    {
        m_keyIndexCache = 0;
        return 0.0f;
    }
    if (key < count)
    {
        return segment(key - 1);
    }
    m_keyIndexCache = count - 1;
    return 0.0f;
}

template <typename T>
void ruAnimationSpline<T>::GetKeyAndTweenSlow(int& key, float& tween, float time) const
{
    key = 0;
    tween = 0.0f;
    if (m_keyCount <= 0 || time < GetKeyTime(0))
    {
        return;
    }
    for (int index = 0; index < m_keyCount - 1; ++index)
    {
        const float start = GetKeyTime(index);
        const float end = GetKeyTime(index + 1);
        if (start <= time && time < end)
        {
            key = index;
            tween = (time - start) / (end - start);
            return;
        }
    }
    key = m_keyCount - 1;
}
