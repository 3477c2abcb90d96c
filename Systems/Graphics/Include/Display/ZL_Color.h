#pragma once

#include <cstdint>

/// A colour as four floats, stored alpha, red, green, blue; channels run from 0 to 1 but are not held there.
struct zlColor
{
    constexpr zlColor() = default;
    constexpr zlColor(float alpha, float red, float green, float blue) : a(alpha), r(red), g(green), b(blue) {}

    float a = 0.0f;
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

/// Packed colours are 32-bit ARGB: alpha in bits 24-31, red 16-23, green 8-15, blue 0-7.
inline constexpr uint32_t zlColorPackedWhite = 0xFFFFFFFF;
inline constexpr uint32_t zlColorPackedAlphaMask = 0xFF000000;

inline constexpr zlColor zlColorBlack{1.0f, 0.0f, 0.0f, 0.0f};
inline constexpr zlColor zlColorWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr zlColor zlColorGrey{1.0f, 0.5f, 0.5f, 0.5f};
inline constexpr zlColor zlColorMidGrey{1.0f, 0.5f, 0.5f, 0.5f};
inline constexpr zlColor zlColorRed{1.0f, 1.0f, 0.0f, 0.0f};
inline constexpr zlColor zlColorGreen{1.0f, 0.0f, 1.0f, 0.0f};
inline constexpr zlColor zlColorBlue{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr zlColor zlColorCyan{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr zlColor zlColorMagenta{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr zlColor zlColorYellow{1.0f, 1.0f, 1.0f, 0.0f};
inline constexpr zlColor zlColorTransparent{0.0f, 0.0f, 0.0f, 0.0f};
/// The ...RGB colours have alpha 0.
inline constexpr zlColor zlColorBlackRGB{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr zlColor zlColorWhiteRGB{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr zlColor zlColorRedRGB{0.0f, 1.0f, 0.0f, 0.0f};
inline constexpr zlColor zlColorGreenRGB{0.0f, 0.0f, 1.0f, 0.0f};
inline constexpr zlColor zlColorBlueRGB{0.0f, 0.0f, 0.0f, 1.0f};

/// Each channel times 255, truncated toward zero. A channel outside 0..1 is not clamped, but keeps to its own byte.
uint32_t zlColorPack(const zlColor& color);

/// Clamps red, green, blue and alpha to 0..1; anything not at least 0, NaN too, becomes 0.
void zlColorClampToValidRange(zlColor& color);
