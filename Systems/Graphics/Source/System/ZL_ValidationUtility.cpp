/*
 * Checks vectors, transforms, colours and fractions and reports bad values through
 * zlValidationManager::ThrowError. The public checks open a named zlValidationContext first, so
 * the nesting of contexts sets the indentation of the findings. A finding does not end a check:
 * later components are still examined, and one call can add several findings.
 */
#include "ZL_ValidationUtility.h"

#include "ML_Quaternion.h"
#include "ML_Scalar.h"
#include "ML_Transform.h"
#include "ML_Vector3D.h"
#include "ZL_Color.h"
#include "ZL_ValidationContext.h"
#include "ZL_ValidationManager.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace
{
// Applies to the squared magnitude, so the length itself may be off by about 0.0005.
constexpr float c_normalisedTolerance = 0.001f;

void ValidateFloat(float value, const char* label)
{
    if (!mlIsValid(value))
    {
        zlValidationManager::ThrowError("%s invalid float -- %10.6f %08x\n", label, static_cast<double>(value),
                                        std::bit_cast<uint32_t>(value));
    }
}

// Accepts 0 and 1 themselves. Both comparisons are false for NaN, so callers run ValidateFloat on
// the value as well.
void ValidateRange(float value)
{
    if (value < 0.0f || value > 1.0f)
    {
        zlValidationManager::ThrowError("value out of range (%10.6f)\n", static_cast<double>(value));
    }
}

void ValidateVectorComponents(const mlVector3D& vector)
{
    ValidateFloat(vector.x, "vector.x");
    ValidateFloat(vector.y, "vector.y");
    ValidateFloat(vector.z, "vector.z");
}
}  // namespace

void zlValidationUtility::ValidateVector(const mlVector3D& vector, const char* name)
{
    // Going through "%s" keeps a percent sign in the name from being read as a format directive.
    const zlValidationContext context("%s", name);
    ValidateVectorComponents(vector);
}

void zlValidationUtility::ValidateTransform(const mlTransform& transform, const char* name)
{
    const zlValidationContext context("%s", name);
    {
        // The inner blocks close one context before the next opens, so translation and rotation
        // both sit one level below the name, and scale is reported at the name's own level.
        const zlValidationContext translation("translation");
        ValidateVectorComponents(transform.GetTranslation());
    }
    {
        const zlValidationContext rotation("rotation");
        const mlQuaternion& q = transform.GetRotation();
        ValidateFloat(q.x, "quaternion.x");
        ValidateFloat(q.y, "quaternion.y");
        ValidateFloat(q.z, "quaternion.z");
        ValidateFloat(q.w, "quaternion.w");
        const float magnitudeSquared = q.MagnitudeSquared();
        // A quaternion of length 1.001 has a squared magnitude of 1.002001 and is reported. A NaN
        // magnitude fails the comparison and adds no finding here.
        if (std::fabs(magnitudeSquared - 1.0f) > c_normalisedTolerance)
        {
            zlValidationManager::ThrowError(
                "invalid quaternion (non-normalised)\n(%10.6f, (%10.6f, %10.6f, %10.6f)) magnitude squared=%10.6f\n",
                static_cast<double>(q.w), static_cast<double>(q.x), static_cast<double>(q.y), static_cast<double>(q.z),
                static_cast<double>(magnitudeSquared));
        }
    }
    ValidateFloat(transform.GetScale(), "scale");
}

void zlValidationUtility::ValidateColor(const zlColor& color, const char* name)
{
    const zlValidationContext context("%s", name);
    const std::pair<float, const char*> channels[] = {
        {color.a, "alpha"}, {color.r, "red"}, {color.g, "green"}, {color.b, "blue"}};
    for (const auto& [value, channel] : channels)
    {
        const zlValidationContext channelContext("%s", channel);
        ValidateFloat(value, channel);
        ValidateRange(value);
    }
}

void zlValidationUtility::ValidateFraction(float fraction, const char* name)
{
    const zlValidationContext context("%s", name);
    ValidateFloat(fraction, name);
    ValidateRange(fraction);
}
