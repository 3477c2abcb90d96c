#pragma once

// The stages a vertex goes through once its bytes are complete: transform, lighting and coordinate
// generation, then primitive assembly, clipping and rasterisation.

#include <cstdint>

#include "GXState.h"

namespace gx
{

/// A vertex as it arrived, every attribute expanded to float or bytes.
struct InputVertex
{
    float position[3] = {};
    float normal[3] = {};
    uint8_t colors[2][4] = {{255, 255, 255, 255}, {255, 255, 255, 255}};
    float coords[GX_MAX_TEXCOORD][2] = {};
};

/// A vertex after transform and lighting, in clip space.
struct ShadedVertex
{
    float clip[4] = {};
    float eyeZ = 0.0f;
    float colors[2][4] = {};                // 0 to 255
    float coords[GX_MAX_TEXCOORD][3] = {};  // s, t, q
    bool dropped = false;                   // it was not finite
};

void ShadeVertex(const State& state, const InputVertex& input, ShadedVertex& output);

/// Primitive assembly: the vertices of one GXBegin arrive one by one.
void BeginPrimitive(uint32_t primitive, uint32_t count);
void SubmitVertex(const InputVertex& vertex);
void SubmitShaded(const ShadedVertex& vertex);

/// Clips and draws one triangle or line in clip space.
void DrawTriangle(const ShadedVertex& a, const ShadedVertex& b, const ShadedVertex& c);
void DrawLine(const ShadedVertex& a, const ShadedVertex& b);

}  // namespace gx
