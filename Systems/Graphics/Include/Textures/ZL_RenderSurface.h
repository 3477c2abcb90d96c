#pragma once

#include "ZL_RenderDeviceTypes.h"
#include "ZL_VideoMemory.h"

class mlVector2D;
class zlDepthBuffer;
class zlTexture;

/// Video memory the device can draw into, between `BeginFrame` and `EndFrame`.
class zlRenderSurface : public zlVideoMemoryObject
{
public:
    zlRenderSurface(zlVideoMemoryPartition* partition, int width, int height, int depth);

    /// The texture the surface is read through.
    virtual const zlTexture* GetTexture() const = 0;
    virtual zlDepthBuffer* GetDepthBuffer() const;
    virtual zlDeviceViewport GetDeviceViewport() const;
    virtual zlDeviceRect GetDeviceRect() const;
    /// Switches the device's screen scale to the surface's own.
    virtual void BeginFrame();
    virtual void EndFrame();
    virtual void SaveToFile(const nuxString& fileName);
    void Trace() override;

    bool IsRendering() const { return m_isRendering; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetSurfaceDepth() const { return m_depth; }
    /// 1/width and 1/height: a pixel in texture coordinates.
    mlVector2D GetPixelTextureScale() const;

protected:
    void SetRendering(bool rendering) { m_isRendering = rendering; }

private:
    zlDeviceViewport m_viewport;
    int m_width = 0;
    int m_height = 0;
    int m_depth = 0;
    float m_screenScaleX = 1.0f;
    float m_screenScaleY = 1.0f;
    float m_pixelTextureScaleX = 0.0f;
    float m_pixelTextureScaleY = 0.0f;
    zlDeviceRect m_deviceRect;
    bool m_isRendering = false;
};

/// A surface drawn into and then used as a texture; the platform's surface supplies the texture.
class zlTextureRenderSurface : public zlRenderSurface
{
public:
    /// In the device's video partition.
    zlTextureRenderSurface(int width, int height, int depth);

    const char* GetTypeName() const override;
    const zlTexture* GetTexture() const override;
    zlDepthBuffer* GetDepthBuffer() const override;
    /// Also makes the surface the device's render target, remembering the one before.
    void BeginFrame() override;
    /// Gives the render target back when there was one before.
    void EndFrame() override;
    void SetDepthBuffer(zlDepthBuffer* depthBuffer) { m_depthBuffer = depthBuffer; }

private:
    zlDepthBuffer* m_depthBuffer = nullptr;
    zlRenderSurface* m_savedTarget = nullptr;
};
