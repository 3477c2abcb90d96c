#pragma once

#include "NUX_String.h"

class zlRenderDeviceBase;
class zlTexture;

/// What the platform's back-end supplies to the platform-neutral part of the library: its render device, its
/// texture, its fatal-error screen and its frame timer. The back-end's static initialiser fills these in before
/// main; until then each does the least: no device, no texture, nothing shown, nothing timed.
namespace zlPlatformBackEnd
{
using DeviceCreator = zlRenderDeviceBase* (*)();
using TextureCreator = zlTexture* (*)(const nuxString& name, const nuxString& fileName);
using FatalErrorScreen = void (*)(const char* text);
/// Starts or stops one task of the platform's frame timer.
using TimingTask = void (*)(int task);

extern DeviceCreator g_createDevice;
extern TextureCreator g_createTexture;
extern FatalErrorScreen g_renderFatalErrorScreen;
extern TimingTask g_startTimingTask;
extern TimingTask g_stopTimingTask;
}  // namespace zlPlatformBackEnd
