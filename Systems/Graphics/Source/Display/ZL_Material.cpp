/*
 * Checks a material's fractions and colours; diffuse has no alpha of its own, so an opaque 1.0 is
 * put in front.
 */
#include "ZL_Material.h"

#include "ZL_ValidationUtility.h"

void zlMaterial::Validate() const
{
    zlValidationUtility::ValidateFraction(opacity, "material opacity");
    zlValidationUtility::ValidateColor({1.0f, diffuseRed, diffuseGreen, diffuseBlue}, "material diffuse");
    zlValidationUtility::ValidateColor(specular, "material specular");
    zlValidationUtility::ValidateColor(ambient, "material ambient");
}
