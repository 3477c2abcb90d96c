#pragma once

#include "ML_Vector3D.h"
#include "ML_Vector4D.h"
#include "RU_AnimationSpline.h"
#include "RU_PackedQuaternion.h"

/// The rotation spline of an old record (a rotation vector a key) as a new Cubic spline of quaternions (w first)
/// with the same key times, three samples a segment. A vector v of length at most 1 becomes (-sqrt(1 - |v|^2), v);
/// a longer one is folded back inside the unit ball first. Owned by the caller; `spline` is not changed.
ruAnimationSpline<mlVector4D>* ruConvert3DTo4DSpline(ruAnimationSpline<mlVector3D>& spline);

/// A packed spline of the same kind (Constant, Linear, Cubic or CubicC2) with key times times 10, values sampled
/// at the keys and tangents times 0.1, owned by the caller; null for any other kind. Clears
/// ruPackedQuaternion::clamped first, so the caller can tell whether packing had to limit a value.
ruAnimationSpline<ruPackedQuaternion>* packSpline(ruAnimationSpline<mlVector4D>& spline);
