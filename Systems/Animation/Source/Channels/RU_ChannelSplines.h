#pragma once

#include "RU_ChannelRecords.h"
#include "RU_SplineReduction.h"

#include <algorithm>
#include <cstdint>
#include <memory>

// What the channels with several optional splines do to each of them. A missing or keyless spline is skipped
// everywhere but in the record, where it is written as a keyless one.

/// The spline's value at `time` on the actor whose key index cache is `keyIndex`.
template <typename T>
T ruEvaluate(ruAnimationSpline<T>& spline, int32_t& keyIndex, float time)
{
    T value = ruSplineValue<T>::Zero();
    spline.SetKeyIndexCache(keyIndex);
    spline.GetData(value, time);
    keyIndex = spline.GetKeyIndexCache();
    return value;
}

/// The weighted value.
template <typename T>
T ruEvaluate(ruAnimationSpline<T>& spline, int32_t& keyIndex, float time, float weight)
{
    T value = ruSplineValue<T>::Zero();
    spline.SetKeyIndexCache(keyIndex);
    spline.GetData(value, time, weight);
    keyIndex = spline.GetKeyIndexCache();
    return value;
}

template <typename T>
float ruLongest(float length, const std::unique_ptr<ruAnimationSpline<T>>& spline)
{
    return spline != nullptr ? std::max(length, spline->GetLength()) : length;
}

template <typename T>
int ruSplineMemory(const std::unique_ptr<ruAnimationSpline<T>>& spline)
{
    return spline != nullptr ? spline->GetMemorySize() : 0;
}

template <typename T>
void ruCloneSpline(const std::unique_ptr<ruAnimationSpline<T>>& from, std::unique_ptr<ruAnimationSpline<T>>& to)
{
    to.reset(from != nullptr ? from->Clone() : nullptr);
}

/// Reduces a spline that has keys, when the tolerance is above 0, sampling every sixtieth of a second.
template <typename T>
void ruReduceChannelSpline(std::unique_ptr<ruAnimationSpline<T>>& spline, float tolerance, bool toLinear)
{
    constexpr float c_step = 1.0f / 60.0f;
    if (!ruHasKeys(spline) || !(tolerance > 0.0f))
    {
        return;
    }
    if (toLinear)
    {
        ReduceToLinear(spline, tolerance, c_step);
    }
    else
    {
        ReduceSpline(spline, tolerance, c_step);
    }
}
