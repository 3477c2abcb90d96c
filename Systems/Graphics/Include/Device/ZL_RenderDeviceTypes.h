#pragma once

#include <cstdint>

/// The plain values that cross the render device's interface. Positions are device pixels unless told otherwise;
/// packed colours are 32-bit ARGB: alpha in bits 24-31, red 16-23, green 8-15, blue 0-7.

/// A vertex of the device's primitive drawing: text, particles, sprites, lines and software-lit meshes.
struct zlPrimitiveVertex
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    uint32_t color = 0;
    float u = 0.0f;
    float v = 0.0f;
};

/// A 2-D vertex in device pixels.
struct zlScreenVertex
{
    float x = 0.0f;
    float y = 0.0f;
    uint32_t color = 0;
    float u = 0.0f;
    float v = 0.0f;
};

/// Two opposite corners in device pixels.
struct zlDeviceRect
{
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
};

/// The rectangle the device draws into and clears.
struct zlDeviceViewport
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t clearColor = 0;
    uint32_t displayWord = 0;  ///< the scene display's own word; devices only carry it
    float minDepth = 0.0f;
    float maxDepth = 0.0f;
};

/// a x + b y + c z + d = 0.
struct zlPlaneEquation
{
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
};

/// One display mode of the device. Width and height are those of the picture the device draws.
struct zlDisplayModeInfo
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 0;
    bool fieldRendering = false;
    bool antiAliasing = false;
    float pixelAspect = 1.0f;
    float refreshRate = 0.0f;  ///< hertz
};

/// How much texture memory there is and what uses it, in bytes.
struct zlTextureMemoryStatus
{
    uint32_t usedBytes = 0;
    uint32_t totalBytes = 0;
    uint32_t textureCount = 0;
    uint32_t loadedTextureCount = 0;
    uint32_t transferredBytes = 0;
    uint32_t transferCount = 0;
    uint32_t largestFreeBytes = 0;
    uint32_t regionCount = 0;
    uint32_t groupCount = 0;
    uint32_t evictionCount = 0;
};

/// A frame's number in the device's pipeline; zlFrameIndexNull is no frame.
using zlFrameIndex = uint32_t;
inline constexpr zlFrameIndex zlFrameIndexNull = 0;

/// Which frames are where in the device's pipeline.
struct zlFramePipelineStatus
{
    bool isIdle = true;
    zlFrameIndex submittedFrame = zlFrameIndexNull;
    zlFrameIndex processingFrame = zlFrameIndexNull;
    zlFrameIndex drawnFrame = zlFrameIndexNull;
    zlFrameIndex copiedFrame = zlFrameIndexNull;
    zlFrameIndex shownFrame = zlFrameIndexNull;
    zlFrameIndex releasedFrame = zlFrameIndexNull;
    uint32_t queuedFrameCount = 0;
    uint32_t droppedFrameCount = 0;
};

/// The primitive kinds of `RenderPrimitive`. Which of them a device draws is the device's.
enum zlRenderPrimitiveType : int32_t
{
    zlRenderPrimitive_LineList = 1,  ///< two vertices a line
    zlRenderPrimitive_LineStrip = 2,
    zlRenderPrimitive_TriangleList = 3,
    zlRenderPrimitive_TriangleStrip = 4,
    zlRenderPrimitive_RectList = 7,    ///< two vertices a screen rectangle, in the first one's colour and depth
    zlRenderPrimitive_SpriteList = 8,  ///< one vertex a sprite facing the view, its size in u; the console's own
    zlRenderPrimitive_QuadList = 9,    ///< four vertices a quad, outlined in the order 0, 1, 3, 2
    zlRenderPrimitive_ScreenTriangleStrip = 10,  ///< a strip in screen pixels, z ignored; the console's own
};

/// The matrices of `SetTransform` and `GetTransform`.
enum zlRenderTransformState : int32_t
{
    zlRenderTransform_World = 0,  ///< the identity after every scene display; the console ignores it
    zlRenderTransform_View = 1,   ///< world to camera
    zlRenderTransform_Projection = 2,
    zlRenderTransform_Model = 5,  ///< model to camera; after a scene display, that display's world to camera
};

/// The flags of `ClearViewport`.
enum zlClearFlags : uint32_t
{
    zlClear_Color = 0x1,
    zlClear_Depth = 0x2,
};

/// The kinds of `CreateRenderSurface`.
enum zlRenderSurfaceType : int32_t
{
    zlRenderSurfaceType_Texture = 0,  ///< a surface drawn into and then used as a texture
};

/// What `IsCapabilitySupported` can be asked. The engine asks for none; a device answers false.
enum zlDeviceCapability : int32_t
{
    zlDeviceCapability_None = 0,
};

/// The events a game can hook with `SetEventCallback`. The engine raises none.
enum zlRenderDeviceEvent : int32_t
{
    zlRenderDeviceEvent_None = 0,
};

/// A depth layer of `SetDepthLayer`: the part of the depth range a layer draws into.
struct zlDeviceDepthLayer
{
    float minDepth = 0.0f;
    float maxDepth = 1.0f;
};
