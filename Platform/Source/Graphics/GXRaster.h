#pragma once

// A triangle ready for its pixels: fixed-point edges and the planes of its attributes over the screen.

#include <cstdint>

#include "GXState.h"
#include "GXTexture.h"

namespace gx
{

/// a(x, y) = (at0 + dy (y - y0)) + dx (x - x0), with (x0, y0) the first vertex: both pixel paths
/// evaluate it in this order, so that they agree to the bit.
struct Plane
{
    float at0 = 0.0f;
    float dx = 0.0f;
    float dy = 0.0f;

    float RowStart(float y, float y0) const { return at0 + dy * (y - y0); }
    float At(float x, float y, float x0, float y0) const { return RowStart(y, y0) + dx * (x - x0); }
};

/// How the fast path draws: one stage whose colour and alpha are each the texture, the rasterised
/// colour or their product (white stands in for the unused one: multiplying by 255 changes nothing).
struct FastPlan
{
    bool colorUsesTexture = false;
    bool colorUsesRasterised = false;
    bool alphaUsesTexture = false;
    bool alphaUsesRasterised = false;
    const DecodedLevel* texture = nullptr;  // null: the texture is white
    bool linear = false;
    uint32_t wrapS = GX_REPEAT;
    uint32_t wrapT = GX_REPEAT;
    uint32_t coord = 0;
    bool qIsInverseW = false;  // the coordinate's q is 1, so its plane is that of 1 / w
    bool alphaAlwaysPasses = true;
    bool usual = false;  // the common plan that the pixel loop has a build of its own for
};

/// What the draw path decided for the current state; chosen again whenever the state changes.
struct DrawContext
{
    uint32_t generation = 0;
    const DecodedTexture* stageTextures[GX_MAX_TEVSTAGE] = {};
    bool fast = false;  // the state fits the vectorised path
    FastPlan plan;
};

struct TriangleSetup
{
    float x0 = 0.0f;  // first vertex, pixels
    float y0 = 0.0f;
    Plane depth;     // 0 to c_maxDepth, linear on the screen
    Plane inverseW;  // 1 / w
    Plane eyeZ;      // eye z / w
    Plane colors[2][4];
    int constantColors[2][4] = {};  // 0 to 255 where all three vertices agree, else c_varies
    static constexpr int c_varies = -1;
    Plane coords[GX_MAX_TEXCOORD][3];  // s / w, t / w, q / w
};

/// The context for the current state, chosen anew when it changed.
const DrawContext& CurrentContext();

/// Pixels first to last (inclusive) of row y.
struct Span
{
    int y = 0;
    int first = 0;
    int last = 0;
};

/// Shades the spans of a triangle with every state taken as it is: the reference path.
void ShadeSpansGeneral(const DrawContext& context, const TriangleSetup& setup, const Span* spans, int count);

/// The same for states that CurrentContext marked fast, eight pixels at a time.
void ShadeSpansFast(const DrawContext& context, const TriangleSetup& setup, const Span* spans, int count);

/// Whether the state fits the fast path; fills the context's plan when it does.
bool PlanFastPath(const State& state, DrawContext& context);

/// Whether the fast path may be used; a switch for holding one path against the other.
void SetFastPathAllowed(bool allowed);

/// Counts a triangle that the fast path shades.
void CountFastTriangle();

}  // namespace gx
