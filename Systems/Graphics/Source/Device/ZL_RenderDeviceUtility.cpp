/*
 * Holds the platform back end's hooks, which stay null until assigned, and offers small drawing
 * helpers that look up the current device on each call and do nothing without one.
 */
#include "ZL_RenderDeviceUtility.h"

#include "ZL_PlatformBackEnd.h"
#include "ZL_RenderDeviceBase.h"

constinit zlPlatformBackEnd::DeviceCreator zlPlatformBackEnd::g_createDevice = nullptr;
constinit zlPlatformBackEnd::TextureCreator zlPlatformBackEnd::g_createTexture = nullptr;
constinit zlPlatformBackEnd::FatalErrorScreen zlPlatformBackEnd::g_renderFatalErrorScreen = nullptr;
constinit zlPlatformBackEnd::TimingTask zlPlatformBackEnd::g_startTimingTask = nullptr;
constinit zlPlatformBackEnd::TimingTask zlPlatformBackEnd::g_stopTimingTask = nullptr;

void zlRenderDeviceUtility::SetTransparencyEnabled(bool on)
{
    if (zlRenderDeviceBase* device = zlGetRenderDevice())
    {
        // Pixel and texture blend change as a pair, so turning transparency off also undoes the
        // modulate setting.
        device->SetRenderState(zlRenderState_PixelBlend, on ? zlPixelBlend_Alpha : zlPixelBlend_Opaque);
        device->SetRenderState(zlRenderState_TextureBlend, on ? zlTextureBlend_Modulate : zlTextureBlend_Default);
    }
}

void zlRenderDeviceUtility::RenderRect(const zlDeviceRect& rect, unsigned color)
{
    if (zlRenderDeviceBase* device = zlGetRenderDevice())
    {
        // Corners go to the device as given, without zlImmediate's scale and offset, and the
        // texture spans the rectangle once.
        device->RenderRect({rect.x0, rect.y0, color, 0.0f, 0.0f}, {rect.x1, rect.y1, color, 1.0f, 1.0f});
    }
}

void zlInternal_RenderFatalErrorScreen(const char* text)
{
    if (zlPlatformBackEnd::g_renderFatalErrorScreen != nullptr)
    {
        zlPlatformBackEnd::g_renderFatalErrorScreen(text);
    }
}
