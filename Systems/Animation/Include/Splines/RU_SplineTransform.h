#pragma once

#include "RU_AnimationSpline.h"

class mlTransform;

// Moving splines into another frame: the key data is rewritten in place and the key times stay. Linear, Cubic
// and CubicC2 splines are rewritten; Constant and Scalar splines keep their keys.

/// Values as points (scale, rotation and translation), tangents as vectors (scale and rotation).
void TransformTranslationSpline(ruAnimationSpline<mlVector3D>* spline, const mlTransform& transform);
/// Values and tangents as vectors under the transform's rotation alone.
void TransformRotationSpline(ruAnimationSpline<mlVector3D>* spline, const mlTransform& transform);
/// Quaternions with the scalar part first: the scalar part stays, the vector part turns with the rotation alone.
void TransformRotationSpline(ruAnimationSpline<mlVector4D>* spline, const mlTransform& transform);
/// As for float quaternions, through ruPackedQuaternion::GetTransformed.
void TransformRotationSpline(ruAnimationSpline<ruPackedQuaternion>* spline, const mlTransform& transform);
