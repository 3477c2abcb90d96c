#pragma once

class zlRenderDeviceBase;

/// Creates and deletes the platform's render device.
class zlRenderDeviceManager
{
public:
    /// Makes the platform's device, which becomes the singleton; null when none can be made. The device is not
    /// started: the caller calls `Startup` next.
    static zlRenderDeviceBase* CreateDevice();

    /// Shuts a running device down, then deletes it. Null is ignored.
    static void DeleteDevice(zlRenderDeviceBase* device);
};
