#include "DE_DiscErrorScreen.h"

#include "NUX_DiscWatch.h"
#include "OL_AudioDevice_GameCube.h"
#include "ZL_PerformanceGameCube.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_RenderDeviceManager.h"
#include "ZL_RenderDevice_GameCube.h"

namespace
{

constexpr int c_noMessage = -1;

/// The message shown last, kept from one error screen to the next.
constinit int s_messageNumber = c_noMessage;

/// What the screen's own device took the place of, given back when it goes: the game may have made a device
/// that it has not started yet.
constinit zlRenderDeviceBase* s_replacedDevice = nullptr;
constinit zlPerformanceGameCube* s_replacedPerfCounter = nullptr;

/// Error codes without a message of their own (a drive still busy, a reset) keep the previous one.
int MessageNumber(int error, int previous)
{
    switch (error)
    {
    case nuxDVDError_CoverOpen:
        return nuxDVDErrorMessage_CoverOpen;
    case nuxDVDError_NoDisc:
        return nuxDVDErrorMessage_NoDisc;
    case nuxDVDError_WrongDisc:
        return nuxDVDErrorMessage_WrongDisc;
    case nuxDVDError_Retry:
        return nuxDVDErrorMessage_Retry;
    case nuxDVDError_Fatal:
        return nuxDVDErrorMessage_Fatal;
    default:
        return previous;
    }
}

/// Starts a device for the screen alone: it reads nothing from the disc and leaves the graphics library alone.
void StartOwnDevice()
{
    s_replacedDevice = zlRenderDeviceBase::s_instance;
    s_replacedPerfCounter = g_perfCounter;
    g_perfCounter = nullptr;  // the new device makes one of its own in its place
    zlRenderDeviceBase* device = zlRenderDeviceManager::CreateDevice();
    if (device == nullptr)
    {
        zlRenderDeviceBase::s_instance = s_replacedDevice;
        g_perfCounter = s_replacedPerfCounter;
        return;
    }
    error_renderDevice = device;
    device->Startup();
    g_zlRenderDevice_error = zlRenderDeviceError_Running;
    __DEMOBeforeRender();
    __DEMODoneRender();
}

void StopOwnDevice()
{
    zlRenderDeviceBase* device = error_renderDevice;
    device->Shutdown();
    error_renderDevice = nullptr;
    zlRenderDeviceManager::DeleteDevice(device);
    zlRenderDeviceBase::s_instance = s_replacedDevice;
    g_perfCounter = s_replacedPerfCounter;
    s_replacedDevice = nullptr;
    s_replacedPerfCounter = nullptr;
}

void ShowDiscErrorScreen()
{
    OL3_StopAllVoices();
    if (g_zlRenderDevice_error == zlRenderDeviceError_None)
    {
        g_zlRenderDevice_error = zlRenderDeviceError_Starting;
    }
    if (g_zlRenderDevice_active == 0 && error_renderDevice == nullptr)
    {
        StartOwnDevice();
    }

    __DEMOBeforeRender();
    s_messageNumber = MessageNumber(LCGetError(), s_messageNumber);
    RenderErrorBox(s_messageNumber == c_noMessage ? &ErrorMessageUnknown : &ErrorMessages[s_messageNumber]);
    __DEMODoneRender();
}

void HideDiscErrorScreen()
{
    if (error_renderDevice != nullptr)
    {
        StopOwnDevice();
    }
    g_zlRenderDevice_error = zlRenderDeviceError_None;
}

void DisplayDiscErrorScreen(int show)
{
    if (show != 0)
    {
        ShowDiscErrorScreen();
    }
    else
    {
        HideDiscErrorScreen();
    }
}

/// The disc watch draws through this library from the start of the program on.
const struct DiscErrorScreenInstaller
{
    DiscErrorScreenInstaller() { DisplayDVDError = DisplayDiscErrorScreen; }
} s_installer;

}  // namespace
