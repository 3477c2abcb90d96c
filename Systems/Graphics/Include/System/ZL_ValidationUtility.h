#pragma once

class mlTransform;
class mlVector3D;
struct zlColor;

/// Checks of values that every validation shares. Each opens a context named `name` around its findings.
class zlValidationUtility
{
public:
    /// Each of x, y and z that is no valid float.
    static void ValidateVector(const mlVector3D& vector, const char* name);
    /// Translation, rotation (also a magnitude squared more than 0.001 from 1) and scale.
    static void ValidateTransform(const mlTransform& transform, const char* name);
    /// Alpha, red, green and blue: no valid float, or outside 0..1.
    static void ValidateColor(const zlColor& color, const char* name);
    /// No valid float, or outside 0..1.
    static void ValidateFraction(float fraction, const char* name);
};
