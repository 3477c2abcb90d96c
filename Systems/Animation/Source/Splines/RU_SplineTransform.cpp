/*
 * Carries the keys of animation splines into another coordinate frame, in place. Each Transform
 * function chooses how values and tangents are mapped, and RewriteKeys finds the spline's concrete
 * kind and applies both maps key by key. Translation keys take the whole transform, rotation keys
 * just its rotation.
 */
#include "RU_SplineTransform.h"

#include "ML_Transform.h"
#include "RU_AnimationSplines.h"

namespace
{
/// Rewrites every stored value and tangent of a Linear, Cubic or CubicC2 spline: values through `value` and
/// tangents through `tangent`. Other kinds stay as they are.
template <typename T, typename ValueMap, typename TangentMap>
void RewriteKeys(ruAnimationSpline<T>* spline, ValueMap value, TangentMap tangent)
{
    // A null spline fails all three casts, so the call then does nothing.
    if (auto* linear = dynamic_cast<ruAnimationSplineLinear<T>*>(spline))
    {
        for (int index = 0; index < linear->GetKeyCount(); ++index)
        {
            linear->SetKeyData(index, value(*linear->GetKeyData(index)));
        }
    }
    else if (auto* cubic = dynamic_cast<ruAnimationSplineCubic<T>*>(spline))
    {
        for (int index = 0; index < cubic->GetKeyCount(); ++index)
        {
            cubic->SetKeyData(index, value(*cubic->GetKeyData(index)));
            // This kind keeps two tangents per key. Both must turn with the value, or the curve
            // would change shape between keys.
            cubic->SetKeyVelocityStart(index, tangent(*cubic->GetKeyVelocityStart(index)));
            cubic->SetKeyVelocityEnd(index, tangent(*cubic->GetKeyVelocityEnd(index)));
        }
    }
    else if (auto* cubicC2 = dynamic_cast<ruAnimationSplineCubicC2<T>*>(spline))
    {
        for (int index = 0; index < cubicC2->GetKeyCount(); ++index)
        {
            cubicC2->SetKeyData(index, value(*cubicC2->GetKeyData(index)));
            cubicC2->SetKeyVelocity(index, tangent(*cubicC2->GetKeyVelocity(index)));
        }
    }
}

// Scale has to go because rotation keys are directions: with a scale of 2, the axis (1, 0, 0)
// would come out with length 2.
mlTransform RotationOnly(const mlTransform& transform)
{
    mlTransform rotation = transform;
    rotation.SetScale(1.0f);
    rotation.SetTranslation(mlVector3D());
    return rotation;
}
}  // namespace

void TransformTranslationSpline(ruAnimationSpline<mlVector3D>* spline, const mlTransform& transform)
{
    // A tangent is a rate of change of position, on which a translation has no bearing, so it is
    // mapped as a vector and not as a point.
    RewriteKeys(
        spline, [&](const mlVector3D& point) { return transform.TransformPoint(point); },
        [&](const mlVector3D& vector) { return transform.TransformVector(vector); });
}

void TransformRotationSpline(ruAnimationSpline<mlVector3D>* spline, const mlTransform& transform)
{
    const mlTransform rotation = RotationOnly(transform);
    // One map serves values and tangents alike, since a fixed rotation is linear: the derivative
    // of the turned curve is the turned derivative.
    const auto turn = [&](const mlVector3D& vector) { return rotation.TransformVector(vector); };
    RewriteKeys(spline, turn, turn);
}

void TransformRotationSpline(ruAnimationSpline<mlVector4D>* spline, const mlTransform& transform)
{
    const mlTransform rotation = RotationOnly(transform);
    // x passes through unchanged and y, z, w turn as a vector. Under a half turn about the z axis,
    // (0.5, 1, 0, 0) becomes (0.5, -1, 0, 0).
    const auto turn = [&](const mlVector4D& value) {
        const mlVector3D vector = rotation.TransformVector(mlVector3D(value.y, value.z, value.w));
        return mlVector4D(value.x, vector.x, vector.y, vector.z);
    };
    RewriteKeys(spline, turn, turn);
}

void TransformRotationSpline(ruAnimationSpline<ruPackedQuaternion>* spline, const mlTransform& transform)
{
    const mlTransform rotation = RotationOnly(transform);
    const auto turn = [&](const ruPackedQuaternion& value) { return value.GetTransformed(rotation); };
    RewriteKeys(spline, turn, turn);
}
