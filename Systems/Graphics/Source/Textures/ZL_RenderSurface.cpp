/*
 * Implements render surfaces as video memory objects with a size, a depth and a frame bracket
 * around drawing. BeginFrame marks the surface as rendering and sends its screen scale to the
 * device; the texture surface also makes itself the render target, and its EndFrame puts the
 * former target back. Without a device these steps are skipped and only the surface's own state
 * changes.
 */
#include "ZL_RenderSurface.h"

#include "ML_Vector2D.h"
#include "ZL_RenderDeviceBase.h"

namespace
{
// Null without a device; a texture surface built then belongs to no partition.
zlVideoMemoryPartition* DevicePartition()
{
    const zlRenderDeviceBase* device = zlGetRenderDevice();
    return device ? device->GetVideoPartition() : nullptr;
}
}  // namespace

// Width and height must not be zero, as their reciprocals are stored. A width of 256 gives a
// horizontal scale of 1/256 = 0.00390625.
zlRenderSurface::zlRenderSurface(zlVideoMemoryPartition* partition, int width, int height, int depth)
    : zlVideoMemoryObject(partition), m_width(width), m_height(height), m_depth(depth),
      m_pixelTextureScaleX(1.0f / static_cast<float>(width)),
      m_pixelTextureScaleY(1.0f / static_cast<float>(height)), m_deviceRect{0.0f, 0.0f, static_cast<float>(width),
                                                                            static_cast<float>(height)}
{
}

zlDepthBuffer* zlRenderSurface::GetDepthBuffer() const
{
    return nullptr;
}

zlDeviceViewport zlRenderSurface::GetDeviceViewport() const
{
    return m_viewport;
}

zlDeviceRect zlRenderSurface::GetDeviceRect() const
{
    return m_deviceRect;
}

void zlRenderSurface::BeginFrame()
{
    m_isRendering = true;
    if (zlRenderDeviceBase* device = zlGetRenderDevice())
    {
        device->SetRenderOption(zlRenderOption_ScreenScale, true);
        device->SetRenderValue(zlRenderValue_ScreenScaleX, m_screenScaleX);
        device->SetRenderValue(zlRenderValue_ScreenScaleY, m_screenScaleY);
    }
}

void zlRenderSurface::EndFrame()
{
    m_isRendering = false;
}

void zlRenderSurface::SaveToFile(const nuxString&) {}

void zlRenderSurface::Trace()
{
    const nuxString description = Describe() + nuxFormatString("  %dx%d %d-bit\n", m_width, m_height, m_depth);
    static_cast<void>(description);
}

mlVector2D zlRenderSurface::GetPixelTextureScale() const
{
    return {m_pixelTextureScaleX, m_pixelTextureScaleY};
}

zlTextureRenderSurface::zlTextureRenderSurface(int width, int height, int depth)
    : zlRenderSurface(DevicePartition(), width, height, depth)
{
}

const char* zlTextureRenderSurface::GetTypeName() const
{
    return "TextureRenderSurface";
}

const zlTexture* zlTextureRenderSurface::GetTexture() const
{
    return nullptr;
}

zlDepthBuffer* zlTextureRenderSurface::GetDepthBuffer() const
{
    return m_depthBuffer;
}

void zlTextureRenderSurface::BeginFrame()
{
    zlRenderSurface::BeginFrame();
    if (zlRenderDeviceBase* device = zlGetRenderDevice())
    {
        // There is room for one saved target, so each BeginFrame needs its EndFrame before the
        // next one, or the former target is overwritten.
        m_savedTarget = device->GetRenderTarget();
        device->SetRenderTarget(this);
    }
}

void zlTextureRenderSurface::EndFrame()
{
    SetRendering(false);
    zlRenderDeviceBase* device = zlGetRenderDevice();
    // The device is looked up again, as it may be gone since BeginFrame. With no saved target its
    // current target stays.
    if (device != nullptr && m_savedTarget != nullptr)
    {
        device->SetRenderTarget(m_savedTarget);
    }
}
