/*
 * Gives each new tolerance object the current global defaults, or opens all its tolerances so wide
 * that ordinary differences fall inside them.
 */
#include "ZL_VertexTolerances.h"

#include <bit>
#include <cstdint>

constinit float g_defaultVertexTolerancesPosition = 0.001f;
constinit float g_defaultVertexTolerancesNormal = 0.001f;
constinit float g_defaultVertexTolerancesTextureCoordinate = 0.001f;
constinit float g_defaultVertexTolerancesColor = 0.004f;
constinit float g_defaultVertexTolerancesBoneWeight = 0.01f;

namespace
{
/// 1.0e18 as the single-precision value files were made with.
constexpr uint32_t c_largeToleranceBits = 0x5D5E0B6B;
// About a tenth of the largest finite float, which leaves room for some arithmetic before it
// overflows.
constexpr float c_largestTolerance = 3.4028235e37f;
}  // namespace

// The defaults are copied at construction, so changing a global later affects new objects but not
// existing ones.
zlVertexTolerances::zlVertexTolerances()
    : m_position(g_defaultVertexTolerancesPosition), m_normal(g_defaultVertexTolerancesNormal),
      m_textureCoordinate(g_defaultVertexTolerancesTextureCoordinate), m_color(g_defaultVertexTolerancesColor),
      m_boneWeight(g_defaultVertexTolerancesBoneWeight)
{
}

void zlVertexTolerances::SetAllToMaximum()
{
    const float large = std::bit_cast<float>(c_largeToleranceBits);
    m_position = large;
    m_normal = large;
    m_textureCoordinate = large;
    m_color = large;
    m_boneWeight = c_largestTolerance;
}
