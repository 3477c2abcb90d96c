/*
 * Draws 2D lines, rectangles, images and polygons at once through the render device, after mapping
 * the caller's coordinates to device pixels. The mapping is a static scale and offset that
 * SetCoordinateRange derives from the display or viewport size, so it must be called again when
 * that size changes. SetDevice comes first: it stores the device and picks display pixels as the
 * starting range. Without a device the drawing and state calls return early.
 */
#include "ZL_Immediate.h"

#include "ML_Vector4D.h"
#include "ZL_Color.h"
#include "ZL_Material.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_RenderStateManager.h"

#include <cmath>

constinit zlRenderDeviceBase* zlImmediate::s_device = nullptr;
constinit zlTexture* zlImmediate::s_texture = nullptr;
constinit mlVector2D zlImmediate::s_scale{1.0f, 1.0f};
constinit mlVector2D zlImmediate::s_offset{0.0f, 0.0f};
constinit float zlImmediate::s_penX = 0.0f;
constinit float zlImmediate::s_penY = 0.0f;
// Read when SetCoordinateRange runs in custom mode; a later change has no effect until the next
// such call.
constinit zlDeviceRect g_customInputRange{0.0f, 0.0f, 1.0f, 1.0f};
constinit uint32_t g_lineColor = zlColorPackedWhite;

namespace
{
/// The device x and y of an input point, each one fused multiply-add.
float MapX(float x)
{
    return std::fma(x, zlImmediate::s_scale.x, zlImmediate::s_offset.x);
}

float MapY(float y)
{
    return std::fma(y, zlImmediate::s_scale.y, zlImmediate::s_offset.y);
}

// Works on a copy, so the caller's vertex keeps its input coordinates; colour and texture
// coordinates pass through unchanged.
zlScreenVertex Mapped(const zlScreenVertex& vertex)
{
    zlScreenVertex mapped = vertex;
    mapped.x = MapX(vertex.x);
    mapped.y = MapY(vertex.y);
    return mapped;
}

/// Scale and offset that take [inputLow, inputHigh] onto [targetLow, targetHigh]; zeros for an empty input.
void MapAxis(float inputLow, float inputHigh, float targetLow, float targetHigh, float& scale, float& offset)
{
    // An empty input would divide by zero below; with zeros, points on this axis land on device
    // coordinate 0.
    if (inputLow == inputHigh)
    {
        scale = 0.0f;
        offset = 0.0f;
        return;
    }
    scale = (targetHigh - targetLow) / (inputHigh - inputLow);
    offset = targetLow - inputLow * scale;
}

struct BlendSetting
{
    zlPixelBlendMode pixelBlend;
    zlTextureBlendMode textureBlend;
};

// Indexed by BlendMode, so the rows must keep the order of that enum, from Opaque to Multiply.
constexpr BlendSetting c_blendSettings[] = {
    {zlPixelBlend_Opaque, zlTextureBlend_Default},   {zlPixelBlend_Alpha, zlTextureBlend_Modulate},
    {zlPixelBlend_Additive, zlTextureBlend_Default}, {zlPixelBlend_Overwrite, zlTextureBlend_Default},
    {zlPixelBlend_Multiply, zlTextureBlend_Default},
};
}  // namespace

void zlImmediate::SetDevice(zlRenderDeviceBase* device)
{
    s_device = device;
    SetCoordinateRange(CoordinateMode_Pixels, ViewportMode_Display);
}

void zlImmediate::SetCoordinateRange(CoordinateMode coordinateMode, ViewportMode viewportMode)
{
    if (s_device == nullptr)
    {
        return;
    }
    const zlDisplayModeInfo display = s_device->GetDisplayModeInfo(-1);
    zlDeviceViewport viewport;
    s_device->GetViewport(viewport);

    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    if (viewportMode == ViewportMode_Display)
    {
        right = static_cast<float>(display.width);
        bottom = static_cast<float>(display.height);
    }
    else if (viewportMode == ViewportMode_Viewport)
    {
        left = static_cast<float>(viewport.x);
        right = static_cast<float>(viewport.x + viewport.width);
        top = static_cast<float>(viewport.y);
        bottom = static_cast<float>(viewport.y + viewport.height);
    }

    zlDeviceRect input;
    switch (coordinateMode)
    {
    case CoordinateMode_Pixels:
        input = {0.0f, 0.0f, std::fabs(right - left), std::fabs(top - bottom)};
        break;
    case CoordinateMode_Unit:
        input = {0.0f, 0.0f, 1.0f, 1.0f};
        break;
    case CoordinateMode_SignedUnit:
        input = {-1.0f, -1.0f, 1.0f, 1.0f};
        break;
    case CoordinateMode_Custom:
        input = g_customInputRange;
        break;
    default:
        break;
    }

    // On a 640x480 display, pixel mode gives scale (1,-1) and offset (0,480), so y 10 lands on
    // device y 470. Signed unit mode gives scale (320,-240) and offset (320,240), so (0.5,1) lands
    // on (480,0).
    MapAxis(input.x0, input.x1, left, right, s_scale.x, s_offset.x);
    // The y axis points up: the low end of the input lands on the bottom edge.
    MapAxis(input.y0, input.y1, bottom, top, s_scale.y, s_offset.y);
}

void zlImmediate::GetScale(mlVector2D& scale)
{
    scale = s_scale;
}

// Packs scale into x and y, and offset into z and w.
mlVector4D zlImmediate::GetCoordinateMapping()
{
    return {s_scale.x, s_scale.y, s_offset.x, s_offset.y};
}

// Drawing goes straight to the device, so there is no batch to open here or to flush in End.
void zlImmediate::Begin() {}

void zlImmediate::End() {}

void zlImmediate::SetTexture(zlTexture* texture)
{
    if (s_device == nullptr)
    {
        return;
    }
    s_device->SetTexture(0, texture);
    // Choosing a texture resets the pixel blend to suit it, so SetBlendMode has to come after
    // SetTexture to take effect.
    s_device->SetRenderState(zlRenderState_PixelBlend, zlRenderStateManager::GetDefaultPixelBlend(texture, nullptr));
    s_texture = texture;
}

void zlImmediate::SetBlendMode(BlendMode mode)
{
    // The range test keeps the table lookup below within its rows.
    if (s_device == nullptr || mode < BlendMode_Opaque || mode > BlendMode_Multiply)
    {
        return;
    }
    s_device->SetRenderState(zlRenderState_PixelBlend, c_blendSettings[mode].pixelBlend);
    s_device->SetRenderState(zlRenderState_TextureBlend, c_blendSettings[mode].textureBlend);
}

void zlImmediate::SetLineColor(const zlColor& color)
{
    g_lineColor = zlColorPack(color);
}

void zlImmediate::RenderLine(float x0, float y0, float x1, float y1)
{
    if (s_device == nullptr)
    {
        return;
    }
    const zlScreenVertex start{MapX(x0), MapY(y0), g_lineColor, 0.0f, 0.0f};
    const zlScreenVertex end{MapX(x1), MapY(y1), g_lineColor, 1.0f, 0.0f};
    s_device->RenderLine2D(start, end);
    // The pen keeps the end point in input coordinates, before mapping.
    s_penX = x1;
    s_penY = y1;
}

void zlImmediate::RenderRect(const zlScreenVertex& a, const zlScreenVertex& b)
{
    if (s_device != nullptr)
    {
        s_device->RenderRect(Mapped(a), Mapped(b));
    }
}

void zlImmediate::RenderImage(float x0, float y0, float x1, float y1, float texU0, float texV0, float texU1,
                              float texV1)
{
    if (s_device == nullptr)
    {
        return;
    }
    // The image is tinted with the diffuse colour of the device's current material, or left white
    // when there is none.
    const zlMaterial* material = s_device->GetMaterial();
    const uint32_t color = material ? zlColorPack(material->GetDiffuse()) : zlColorPackedWhite;
    s_device->RenderRect({MapX(x0), MapY(y0), color, texU0, texV0}, {MapX(x1), MapY(y1), color, texU1, texV1});
}

void zlImmediate::RenderPolygon(const zlScreenVertex* vertices, int count)
{
    if (s_device == nullptr || count < 3)
    {
        return;
    }
    // Fans out from the last vertex, giving count - 2 triangles: five vertices make (0,1,4),
    // (1,2,4) and (2,3,4). A fan fills the outline correctly if the polygon is convex.
    const zlScreenVertex hub = Mapped(vertices[count - 1]);
    for (int index = 0; index + 2 < count; ++index)
    {
        s_device->RenderTriangle2D(Mapped(vertices[index]), Mapped(vertices[index + 1]), hub);
    }
}
