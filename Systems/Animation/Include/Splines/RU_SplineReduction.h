#pragma once

#include "RU_AnimationSplines.h"

#include <memory>

// Reduction replaces a spline by a cheaper one, of another kind or with fewer keys, that stays within a distance
// tolerance of it at sampled times. It serves float, mlVector3D and mlVector4D splines and is never part of
// playback; evaluating moves the key index caches of the splines involved, and every result starts at cache 0.
// The distance is the absolute difference of floats and the Euclidean length of the difference of vectors. A
// sample fails only when it is farther than the tolerance; a candidate is taken only when its greatest difference
// is below it. A spline without keys is left as it is.

/// The greatest distance between the two splines sampled from time 0 every `step` up to the longer length.
template <typename T>
float GetMaximumDifference(ruAnimationSpline<T>& first, ruAnimationSpline<T>& second, float step);

/// The tangents at both ends of the cubic through four equally spaced samples of `spline` from t0 to t1;
/// zero over an empty interval.
template <typename T>
void GetVelocityStartAndEnd(T& velocityStart, T& velocityEnd, ruAnimationSpline<T>& spline, float t0, float t1);

/// Copies through the spline's values at its key times. A Cubic copy of a Cubic spline is exact.
template <typename T>
std::unique_ptr<ruAnimationSplineLinear<T>> CopyAsLinear(ruAnimationSpline<T>& spline);
template <typename T>
std::unique_ptr<ruAnimationSplineCubic<T>> CopyAsCubic(ruAnimationSpline<T>& spline);
template <typename T>
std::unique_ptr<ruAnimationSplineCubicC2<T>> CopyAsCubicC2(ruAnimationSpline<T>& spline);
/// The spline's values projected onto the unit direction of their sum at the key times, as a float Cubic spline
/// times that direction.
template <typename T>
std::unique_ptr<ruAnimationSplineScalar<T>> CopyAsScalar(ruAnimationSpline<T>& spline);

/// Replaces `spline` by a Linear spline with as few keys as the greedy choice finds, `step` apart at least.
template <typename T>
void ReduceToLinear(std::unique_ptr<ruAnimationSpline<T>>& spline, float tolerance, float step);
/// A CubicC2 spline with keys chosen as by ReduceToLinear; `spline` stays as it is.
template <typename T>
std::unique_ptr<ruAnimationSplineCubicC2<T>> ReduceToCubicC2(ruAnimationSpline<T>& spline, float tolerance, float step);
/// Replaces `spline` by the smallest of six candidates that stays within `tolerance` and is strictly smaller;
/// among equal sizes the earlier candidate wins. When none qualifies, `spline` stays.
template <typename T>
void ReduceSpline(std::unique_ptr<ruAnimationSpline<T>>& spline, float tolerance, float step);
