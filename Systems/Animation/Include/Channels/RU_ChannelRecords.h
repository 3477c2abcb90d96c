#pragma once

#include "QL_Serialiser.h"
#include "RU_AnimationSplineLinear.h"

#include <memory>

// What the channels' records share: version words and their spline blocks, read or written alike.

/// "Version\t", the version and a new line: writes `codeVersion`, or reads and returns the data's.
inline int ruSerialiseVersionWord(qlSerialiser& serialiser, int codeVersion)
{
    int version = codeVersion;
    serialiser.TextFormatting("Version\t");
    serialiser.Serialise(version);
    serialiser.TextNewLine();
    return version;
}

/// A spline block that the record always holds. Reading replaces the spline with the one read; writing a channel
/// that has none (a damaged record left it so) writes a spline without keys, so the record stays readable.
template <typename T>
void ruSerialiseSpline(qlSerialiser& serialiser, std::unique_ptr<ruAnimationSpline<T>>& spline)
{
    if (serialiser.IsInput())
    {
        spline.reset();
        spline.reset(ruAnimationSpline<T>::LoadSpline(serialiser));
    }
    else if (spline != nullptr)
    {
        spline->Serialise(serialiser);
    }
    else
    {
        ruAnimationSplineLinear<T>().Serialise(serialiser);
    }
}

/// `label`, a bool telling whether the spline is there, a new line and, when it is, its block.
template <typename T>
void ruSerialiseOptionalSpline(qlSerialiser& serialiser, const char* label,
                               std::unique_ptr<ruAnimationSpline<T>>& spline)
{
    bool present = spline != nullptr;
    serialiser.TextFormatting(label);
    serialiser.Serialise(present);
    serialiser.TextNewLine();
    if (serialiser.IsInput())
    {
        spline.reset();
    }
    if (present && serialiser.Good())
    {
        ruSerialiseSpline(serialiser, spline);
    }
}

/// A spline that can be evaluated: present and with keys. A keyless spline, which a damaged record leaves,
/// counts as absent.
template <typename T>
bool ruHasKeys(const std::unique_ptr<ruAnimationSpline<T>>& spline)
{
    return spline != nullptr && spline->GetKeyCount() > 0;
}
