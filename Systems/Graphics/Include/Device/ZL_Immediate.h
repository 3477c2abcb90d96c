#pragma once

#include "ML_Vector2D.h"
#include "ZL_RenderDeviceTypes.h"

#include <cstdint>

class mlVector4D;
class zlRenderDeviceBase;
class zlTexture;
struct zlColor;

/// Immediate 2-D drawing on one device, in a coordinate range of the caller's choice. The y axis points up:
/// the range's low y lands on the bottom edge. Nothing is drawn until `SetDevice` names a device.
class zlImmediate
{
public:
    /// The input range of the coordinates.
    enum CoordinateMode : int32_t
    {
        CoordinateMode_Pixels = 0,      ///< 0 to the target's width and height
        CoordinateMode_Unit = 1,        ///< 0 to 1
        CoordinateMode_SignedUnit = 2,  ///< -1 to 1
        CoordinateMode_Custom = 3,      ///< g_customInputRange
    };

    /// The rectangle the input range covers.
    enum ViewportMode : int32_t
    {
        ViewportMode_Display = 0,   ///< the whole display
        ViewportMode_Viewport = 1,  ///< the device's viewport
    };

    enum BlendMode : int32_t
    {
        BlendMode_Opaque = 0,
        BlendMode_Alpha = 1,
        BlendMode_Additive = 2,
        BlendMode_Overwrite = 3,
        BlendMode_Multiply = 4,
    };

    /// Draws on `device` from now on, in display pixels.
    static void SetDevice(zlRenderDeviceBase* device);
    /// An unknown mode maps every point to the device origin.
    static void SetCoordinateRange(CoordinateMode coordinateMode, ViewportMode viewportMode);
    static void GetScale(mlVector2D& scale);
    /// Scale x, scale y, offset x, offset y: device = input x scale + offset.
    static mlVector4D GetCoordinateMapping();

    static void Begin();
    static void End();

    /// Binds the texture on stage 0 and the pixel blend that suits it.
    static void SetTexture(zlTexture* texture);
    /// An unknown mode changes nothing.
    static void SetBlendMode(BlendMode mode);
    static void SetLineColor(const zlColor& color);

    /// From (x0, y0) to (x1, y1), which becomes the pen.
    static void RenderLine(float x0, float y0, float x1, float y1);
    static void RenderRect(const zlScreenVertex& a, const zlScreenVertex& b);
    /// A textured rectangle in the diffuse colour of the device's material, white without one.
    static void RenderImage(float x0, float y0, float x1, float y1, float texU0, float texV0, float texU1, float texV1);
    /// A fan of count - 2 triangles around the last vertex; nothing for fewer than three.
    static void RenderPolygon(const zlScreenVertex* vertices, int count);

    static zlRenderDeviceBase* s_device;
    static zlTexture* s_texture;
    static mlVector2D s_scale;
    static mlVector2D s_offset;
    static float s_penX;
    static float s_penY;
};

/// The input range of CoordinateMode_Custom; nothing in the engine changes it.
extern zlDeviceRect g_customInputRange;
/// Packed colour of 2-D lines.
extern uint32_t g_lineColor;
