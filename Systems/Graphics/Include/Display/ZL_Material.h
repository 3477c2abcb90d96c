#pragma once

#include "ZL_Color.h"

/// How a surface reflects light. The diffuse colour has no alpha of its own: the opacity is its alpha.
struct zlMaterial
{
    zlColor ambient{1.0f, 0.0f, 0.0f, 0.0f};
    float opacity = 1.0f;
    float diffuseRed = 1.0f;
    float diffuseGreen = 1.0f;
    float diffuseBlue = 1.0f;
    zlColor specular{1.0f, 0.0f, 0.0f, 0.0f};
    float specularPower = 0.0f;

    /// The diffuse colour with the opacity as alpha.
    constexpr zlColor GetDiffuse() const { return {opacity, diffuseRed, diffuseGreen, diffuseBlue}; }

    /// Reports the opacity and every colour that lies outside 0..1 or is no valid float.
    void Validate() const;
};

/// Ambient black, opaque white diffuse, black specular, power 0.
inline constexpr zlMaterial zlMaterialDefault{};
