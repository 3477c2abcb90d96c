/*
 * Supplies the interchangeable functions an emitter points to for radius, colour and texture
 * coordinates. For streaks and strips the renderer sets the positions and then calls the vertex
 * function, which gets its colour from the emitter's current colour function and writes u and v
 * itself. The ball style skips the vertex functions and asks for colour and radius directly. The
 * age-driven functions are shaped for ages from 0 to 1.
 */
#include "ML_FloatToInteger.h"
#include "ML_Vector2D.h"
#include "ZLX_ParticleEmitterBase.h"
#include "ZL_RenderDeviceTypes.h"

namespace
{
using Particle = zlxParticleEmitterBase::ParticleBase;

constexpr float c_rainbowSectors = 6.0f;
/// The texture of the eight-frame function holds its frames side by side.
constexpr float c_frameCount = 8.0f;
constexpr float c_frameWidth = 1.0f / c_frameCount;
/// cos 1 and sin 1, for the spin's step of one radian.
constexpr float c_cosineOfOne = 0.540302306f;
constexpr float c_sineOfOne = 0.841470985f;
constexpr float c_textureCentre = 0.5f;
/// The strip tiling's two u values for ribs at ends of a strip and for interior ribs.
constexpr float c_endRibU[2] = {1.0f, 0.0f};
constexpr float c_interiorRibU[2] = {1.0f / 3.0f, 2.0f / 3.0f};
// Must equal the sum of RenderStrip's two neighbour bits, 2 for a live predecessor and 1 for a
// live successor.
constexpr uint32_t c_interiorRibMask = 3;

void FillTexture(zlPrimitiveVertex& vertex, float u, float v)
{
    vertex.u = u;
    vertex.v = v;
}

void FillColor(zlPrimitiveVertex* first, int count, uint32_t color)
{
    for (int index = 0; index < count; ++index)
    {
        first[index].color = color;
    }
}
}  // namespace

float zlxParticleEmitterBase::RadiusFunction_Default(const zlxParticleEmitterBase& emitter, const ParticleBase&)
{
    return emitter.m_radius;
}

float zlxParticleEmitterBase::RadiusFunction_LinearGrowth(const zlxParticleEmitterBase& emitter,
                                                          const ParticleBase& particle)
{
    // Radius 1 with delta 4 gives 3 at age 0.5; the delta is the growth over a whole life, not per
    // unit of time.
    return particle.age * emitter.m_radiusDelta + emitter.m_radius;
}

unsigned zlxParticleEmitterBase::ColorFunction_Default(const zlxParticleEmitterBase& emitter, const ParticleBase&)
{
    return zlColorPack(emitter.m_color);
}

unsigned zlxParticleEmitterBase::ColorFunction_FadeToBlack(const zlxParticleEmitterBase& emitter,
                                                           const ParticleBase& particle)
{
    const float fade = 1.0f - particle.age;
    const zlColor& color = emitter.m_color;
    // Alpha comes first in zlColor's order. It fades with the other channels, so at age 0.25 the
    // four stand at 0.75 of the emitter's colour.
    return zlColorPack({color.a * fade, color.r * fade, color.g * fade, color.b * fade});
}

unsigned zlxParticleEmitterBase::ColorFunction_Rainbow(const zlxParticleEmitterBase& emitter,
                                                       const ParticleBase& particle)
{
    // Splits the life into six ramps in which one channel stays at 1 while another rises or falls.
    // Age 0.25 gives hue 1.5, so green 1 and red 0.5. Age 1 ends on the red it began with. The
    // emitter contributes its alpha alone.
    const float hue = c_rainbowSectors * particle.age;
    zlColor color(emitter.m_color.a, 0.0f, 0.0f, 0.0f);
    if (hue < 1.0f)
    {
        color.r = 1.0f;
        color.g = hue;
    }
    else if (hue < 2.0f)
    {
        color.g = 1.0f;
        color.r = 2.0f - hue;
    }
    else if (hue < 3.0f)
    {
        color.g = 1.0f;
        color.b = hue - 2.0f;
    }
    else if (hue < 4.0f)
    {
        color.b = 1.0f;
        color.g = 4.0f - hue;
    }
    else if (hue < 5.0f)
    {
        color.b = 1.0f;
        color.r = hue - 4.0f;
    }
    else
    {
        color.r = 1.0f;
        color.b = c_rainbowSectors - hue;
    }
    return zlColorPack(color);
}

unsigned zlxParticleEmitterBase::ColorFunction_BlackBody(const zlxParticleEmitterBase&, const ParticleBase& particle)
{
    const float age = particle.age;
    // Higher powers lag behind, so red leads, then green, then blue: age 0.5 gives 0.5, 0.25 and
    // 0.125. The colour runs from black to white at full alpha.
    return zlColorPack({1.0f, age, age * age, age * age * age});
}

unsigned zlxParticleEmitterBase::ColorFunction_UsePad(const zlxParticleEmitterBase&, const ParticleBase& particle)
{
    // RenderStrip writes its neighbour mask into `pad` before asking for the colour, so a colour
    // kept there does not survive that style.
    return particle.pad;
}

void zlxParticleEmitterBase::VertexFunction_Default(zlPrimitiveVertex* first, const zlxParticleEmitterBase& emitter,
                                                    const ParticleBase& particle)
{
    FillColor(first, 4, emitter.m_colorFunction(emitter, particle));
    // The corners go row by row, not round the edge. On a streak, u runs along the motion from
    // tail to head and v across the width.
    FillTexture(first[0], 0.0f, 0.0f);
    FillTexture(first[1], 1.0f, 0.0f);
    FillTexture(first[2], 0.0f, 1.0f);
    FillTexture(first[3], 1.0f, 1.0f);
}

void zlxParticleEmitterBase::VertexFunction_8FramesInU(zlPrimitiveVertex* first, const zlxParticleEmitterBase& emitter,
                                                       const ParticleBase& particle)
{
    FillColor(first, 4, emitter.m_colorFunction(emitter, particle));
    // Age 0.25 picks frame 2, covering u from 0.25 to 0.375.
    const float u = c_frameWidth * static_cast<float>(mlFloatToInteger<int32_t>(c_frameCount * particle.age));
    FillTexture(first[0], u, 0.0f);
    FillTexture(first[1], u + c_frameWidth, 0.0f);
    FillTexture(first[2], u, 1.0f);
    FillTexture(first[3], u + c_frameWidth, 1.0f);
}

void zlxParticleEmitterBase::VertexFunction_Spinning(zlPrimitiveVertex* first, const zlxParticleEmitterBase& emitter,
                                                     const ParticleBase& particle)
{
    // One spin for every particle of every emitter. The step is a reflection, so the spin only alternates between
    // two values; files and games have it so.
    static mlVector2D spinAxis(0.0f, c_textureCentre);
    // From (0, 0.5) this gives about (0.421, -0.270), and the next call brings it back. The length
    // stays 0.5.
    spinAxis = {spinAxis.x * c_cosineOfOne + spinAxis.y * c_sineOfOne,
                spinAxis.x * c_sineOfOne - spinAxis.y * c_cosineOfOne};
    const mlVector2D& s = spinAxis;
    FillColor(first, 4, emitter.m_colorFunction(emitter, particle));
    // The corners are the axis, its two quarter turns and its opposite, so they lie on a circle of
    // radius 0.5 about the texture's centre.
    FillTexture(first[0], c_textureCentre + s.x, c_textureCentre + s.y);
    FillTexture(first[1], c_textureCentre - s.y, c_textureCentre + s.x);
    FillTexture(first[2], c_textureCentre + s.y, c_textureCentre - s.x);
    FillTexture(first[3], c_textureCentre - s.x, c_textureCentre - s.y);
}

void zlxParticleEmitterBase::VertexFunction_StripTiling(zlPrimitiveVertex* first, const zlxParticleEmitterBase& emitter,
                                                        const ParticleBase& particle)
{
    // Fills two vertices where the quad functions fill four; SubmitStripRib copies the pair
    // afterwards.
    FillColor(first, 2, emitter.m_colorFunction(emitter, particle));
    // Even places in the array take the first of the two u values, odd ones the second.
    const size_t parity = static_cast<size_t>(&particle - emitter.m_particles.get()) & 1u;
    // Four live ribs starting at an even place get 1, 2/3, 1/3 and 0, one smooth run across the
    // texture.
    const float u = particle.pad == c_interiorRibMask ? c_interiorRibU[parity] : c_endRibU[parity];
    FillTexture(first[0], u, 0.0f);
    FillTexture(first[1], u, 1.0f);
}
