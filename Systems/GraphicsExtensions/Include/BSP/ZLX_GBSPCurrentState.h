#pragma once

#include <cstdint>

class zlSurfaceProperties;
class zlxGBSPPrimitiveStream;

/// Which surface a render pass applied last, so that a run of polygons with one surface applies it once.
class zlxGBSPCurrentState
{
public:
    zlxGBSPCurrentState() = default;
    zlxGBSPCurrentState(const zlxGBSPCurrentState&) = delete;
    zlxGBSPCurrentState& operator=(const zlxGBSPCurrentState&) = delete;
    virtual ~zlxGBSPCurrentState() = default;

    /// Nothing when `surface` is current. Otherwise closes the stream's open set (when a stream is given), counts
    /// the change and sends the surface's texture, state group and material to the device as the switches allow.
    virtual void Apply(zlSurfaceProperties& surface, zlxGBSPPrimitiveStream* stream);
    /// Forgets the current surface: someone else changed the device.
    virtual void StateChangedExternally() { m_currentSurface = nullptr; }

    const zlSurfaceProperties* GetCurrentSurface() const { return m_currentSurface; }
    int GetApplyCount() const { return m_applyCount; }

private:
    const zlSurfaceProperties* m_currentSurface = nullptr;
    int32_t m_applyCount = 0;
};

/// What Apply sends to the device; all true at start.
extern bool g_setTexture;
extern bool g_applyStateGroup;
extern bool g_setMaterial;
