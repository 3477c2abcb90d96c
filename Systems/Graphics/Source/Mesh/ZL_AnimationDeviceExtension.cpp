/*
 * Fetches the animation extension from the current render device and hands it back to that device,
 * treating a missing device as nothing to do.
 */
#include "ZL_AnimationDeviceExtension.h"

#include "ZL_RenderDeviceBase.h"

zlAnimationDeviceExtension* zlAnimationDeviceExtension::AskDevice()
{
    zlRenderDeviceBase* device = zlRenderDeviceBase::s_instance;
    if (device == nullptr)
    {
        return nullptr;
    }
    zlRenderDeviceExtension* extension = device->CreateExtension(zlAnimationDeviceExtensionID);
    auto* animation = dynamic_cast<zlAnimationDeviceExtension*>(extension);
    // An extension of some other type goes back to the device here, since the caller only receives
    // null and could not release it.
    if (extension != nullptr && animation == nullptr)
    {
        device->DeleteExtension(extension);
    }
    return animation;
}

void zlAnimationDeviceExtension::GiveBack(zlAnimationDeviceExtension*& extension)
{
    if (extension == nullptr)
    {
        return;
    }
    if (zlRenderDeviceBase* device = zlRenderDeviceBase::s_instance)
    {
        device->DeleteExtension(extension);
    }
    extension = nullptr;
}
