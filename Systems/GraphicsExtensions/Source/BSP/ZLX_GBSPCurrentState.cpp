/*
 * Switches the device from one surface to another, skipping the work when the surface is already
 * current.
 */
#include "ZLX_GBSPCurrentState.h"

#include "ZLX_GBSPPrimitiveStream.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_RenderStateManager.h"
#include "ZL_SurfaceProperties.h"

constinit bool g_setTexture = true;
constinit bool g_applyStateGroup = true;
constinit bool g_setMaterial = true;

void zlxGBSPCurrentState::Apply(zlSurfaceProperties& surface, zlxGBSPPrimitiveStream* stream)
{
    // Compared by address: a surface changed in place while current is not applied again.
    if (&surface == m_currentSurface)
    {
        return;
    }
    // Strips already queued belong to the old surface and must go out before the state changes.
    if (stream != nullptr)
    {
        stream->Execute();
    }
    ++m_applyCount;
    zlRenderDeviceBase* device = zlGetRenderDevice();
    if (g_setTexture && device != nullptr)
    {
        device->SetTexture(0, surface.GetTexture(0));
    }
    if (g_applyStateGroup)
    {
        zlRenderStateManager::ApplyStateGroup(surface.GetRenderStateGroup());
    }
    if (g_setMaterial && device != nullptr)
    {
        device->SetMaterial(surface.GetMaterial());
    }
    m_currentSurface = &surface;
}
