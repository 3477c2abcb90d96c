/*
 * Creates and destroys the GameCube audio device, announcing each call through the performance
 * warning.
 */
#include "OL_AudioDeviceBase.h"
#include "OL_AudioDevice_GameCube.h"
#include "OL_System.h"

olAudioDeviceBase* olAudioDeviceManager::CreateDevice()
{
    olPerformanceManagerWarning("olAudioDeviceManager::CreateDevice()");
    return new olAudioDevice_GameCube();
}

void olAudioDeviceManager::DeleteDevice(olAudioDeviceBase* device)
{
    olPerformanceManagerWarning("olAudioDeviceManager::DeleteDevice(olAudioDeviceBase *)");
    // Null returns after the warning; a started device is shut down before deletion.
    if (device == nullptr)
    {
        return;
    }
    if (device->IsStarted())
    {
        device->Shutdown();
    }
    delete device;
}
