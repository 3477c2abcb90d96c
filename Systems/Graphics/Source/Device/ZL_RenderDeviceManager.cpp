/*
 * Creates the device through the platform's registered creator, or answers null without one, and
 * shuts a running device down before deleting it.
 */
#include "ZL_RenderDeviceManager.h"

#include "ZL_PlatformBackEnd.h"
#include "ZL_RenderDeviceBase.h"

zlRenderDeviceBase* zlRenderDeviceManager::CreateDevice()
{
    return zlPlatformBackEnd::g_createDevice ? zlPlatformBackEnd::g_createDevice() : nullptr;
}

void zlRenderDeviceManager::DeleteDevice(zlRenderDeviceBase* device)
{
    if (device == nullptr)
    {
        return;
    }
    if (device->IsRunning())
    {
        device->Shutdown();
    }
    delete device;
}
