/*
 * Converts rotation splines between representations: rotation vectors to quaternions, and
 * quaternions to packed quaternions. The first conversion samples the source between its keys and
 * builds a cubic spline from the samples; the second keeps the keys and the spline kind but
 * changes the time unit, so velocities are rescaled to match. Both leave the source to its owner
 * and return a new spline that the caller must delete.
 */
#include "RU_RotationSplines.h"

#include "ML_Scalar.h"
#include "RU_AnimationSplines.h"

#include <algorithm>
#include <vector>

namespace
{
// The value at the key itself and at one and two thirds of the way to the next.
constexpr int c_samplesPerKey = 3;
/// Packed splines count time in tenths of a second, so their tangents are per tenth.
constexpr float c_packedTimeScale = 10.0f;
// The inverse of the time scale: a change of 2 per second is 0.2 per tenth of a second.
constexpr float c_packedVelocityScale = 0.1f;

/// A rotation vector as a quaternion, the scalar part first.
mlVector4D RotationVectorToQuaternion(const mlVector3D& vector)
{
    const float lengthSquared = vector.MagnitudeSquared();
    // Up to length 1 the vector is used as it is and the scalar completes a unit quaternion:
    // length 0.6 gives a scalar of -0.8.
    if (lengthSquared <= 1.0f)
    {
        return {-mlSquareRoot(1.0f - lengthSquared), vector.x, vector.y, vector.z};
    }
    // A longer vector of length L comes out with length |L - 2|, reversed while L is below 2.
    // Length 1.2 becomes 0.8 in the opposite direction, with a scalar of +0.6.
    const mlVector3D folded = vector * (1.0f - 2.0f / mlSquareRoot(lengthSquared));
    // Rounding can leave the folded vector a little longer than 1.
    return {mlSquareRoot(std::max(0.0f, 1.0f - folded.MagnitudeSquared())), folded.x, folded.y, folded.z};
}

ruPackedQuaternion PackVelocity(const mlVector4D& velocity)
{
    return ruPackedQuaternion(velocity * c_packedVelocityScale);
}
}  // namespace

ruAnimationSpline<mlVector4D>* ruConvert3DTo4DSpline(ruAnimationSpline<mlVector3D>& spline)
{
    const int count = spline.GetKeyCount();
    std::vector<float> times(static_cast<size_t>(count));
    std::vector<mlVector4D> samples(static_cast<size_t>(count) * c_samplesPerKey);
    for (int key = 0; key < count; ++key)
    {
        const float time = spline.GetKeyTime(key);
        // The last key has no successor, so its span is 0 and its three samples are equal.
        const float span = key + 1 < count ? spline.GetKeyTime(key + 1) - time : 0.0f;
        times[static_cast<size_t>(key)] = time;
        for (int sample = 0; sample < c_samplesPerKey; ++sample)
        {
            // Keys at 1.0 and 1.6 give samples at 1.0, 1.2 and 1.4; the sample at 1.6 belongs to
            // the next key.
            const float sampleTime = time + span * static_cast<float>(sample) / static_cast<float>(c_samplesPerKey);
            samples[static_cast<size_t>(key * c_samplesPerKey + sample)] =
                RotationVectorToQuaternion(spline.GetDataSlow(sampleTime));
        }
    }
    return new ruAnimationSplineCubic<mlVector4D>(count, times.data(), samples.data());
}

ruAnimationSpline<ruPackedQuaternion>* packSpline(ruAnimationSpline<mlVector4D>& spline)
{
    // The flag is static, shared by all packing, so it is cleared before the first value to drop
    // what an earlier conversion left in it.
    ruPackedQuaternion::clamped = false;
    const int count = spline.GetKeyCount();
    std::vector<float> times(static_cast<size_t>(count));
    std::vector<ruPackedQuaternion> values(static_cast<size_t>(count));
    for (int key = 0; key < count; ++key)
    {
        const float time = spline.GetKeyTime(key);
        // A key at 1.5 seconds is stored at 15.
        times[static_cast<size_t>(key)] = time * c_packedTimeScale;
        values[static_cast<size_t>(key)] = ruPackedQuaternion(spline.GetDataSlow(time));
    }

    if (dynamic_cast<ruAnimationSplineConstant<mlVector4D>*>(&spline) != nullptr)
    {
        return new ruAnimationSplineConstant<ruPackedQuaternion>(count, times.data(), values.data());
    }
    if (dynamic_cast<ruAnimationSplineLinear<mlVector4D>*>(&spline) != nullptr)
    {
        return new ruAnimationSplineLinear<ruPackedQuaternion>(count, times.data(), values.data());
    }
    if (auto* cubic = dynamic_cast<ruAnimationSplineCubic<mlVector4D>*>(&spline))
    {
        // This kind has separate velocities at the start and end of each key, and both need the
        // new time unit.
        std::vector<ruPackedQuaternion> starts(static_cast<size_t>(count));
        std::vector<ruPackedQuaternion> ends(static_cast<size_t>(count));
        for (int key = 0; key < count; ++key)
        {
            starts[static_cast<size_t>(key)] = PackVelocity(*cubic->GetKeyVelocityStart(key));
            ends[static_cast<size_t>(key)] = PackVelocity(*cubic->GetKeyVelocityEnd(key));
        }
        return new ruAnimationSplineCubic<ruPackedQuaternion>(count, times.data(), values.data(), starts.data(),
                                                              ends.data());
    }
    // Here one velocity per key serves both sides, so a single array is enough.
    if (auto* cubicC2 = dynamic_cast<ruAnimationSplineCubicC2<mlVector4D>*>(&spline))
    {
        std::vector<ruPackedQuaternion> velocities(static_cast<size_t>(count));
        for (int key = 0; key < count; ++key)
        {
            velocities[static_cast<size_t>(key)] = PackVelocity(*cubicC2->GetKeyVelocity(key));
        }
        return new ruAnimationSplineCubicC2<ruPackedQuaternion>(count, times.data(), values.data(), velocities.data());
    }
    // Any other spline kind cannot be packed, and the caller has to expect null.
    return nullptr;
}
