/*
 * Forwards the public calls of an audio device to its Do methods and keeps the flags that tell
 * whether it is started and inside a frame. Startup and Shutdown mirror each other, as do
 * BeginFrame and EndFrame. Objects made by a Create method are not recorded here, so the caller
 * has to return them through the matching Delete method.
 */
#include "OL_AudioDeviceBase.h"

#include "OL_System.h"

constinit olAudioDeviceBase* olAudioDeviceBase::s_instance = nullptr;

olAudioDeviceBase::olAudioDeviceBase() : m_state(std::make_unique<DeviceState>())
{
    olPerformanceManagerWarning("olAudioDeviceBase::olAudioDeviceBase()");
    // A microphone node compares this pointer with its microphone's device to learn whether that
    // device is still the current one.
    s_instance = this;
}

olAudioDeviceBase::~olAudioDeviceBase()
{
    olPerformanceManagerWarning("olAudioDeviceBase::~olAudioDeviceBase()");
    if (m_state->started)
    {
        Shutdown();
    }
    m_state.reset();
    s_instance = nullptr;
}

void olAudioDeviceBase::Startup()
{
    olPerformanceManagerWarning("olAudioDeviceBase::Startup()");
    olSystem::ConnectAudioDevice(this);
    DoStartup();
    // Set last, and cleared first in Shutdown, so IsStarted is false while DoStartup and
    // DoShutdown run. The device is connected to olSystem during both.
    m_state->started = true;
}

void olAudioDeviceBase::Shutdown()
{
    olPerformanceManagerWarning("olAudioDeviceBase::Shutdown()");
    m_state->started = false;
    DoShutdown();
    olSystem::DisconnectAudioDevice(this);
}

void olAudioDeviceBase::BeginFrame()
{
    // Raised before DoBeginFrame and lowered after DoEndFrame, so both run with IsInFrame true.
    m_state->inFrame = true;
    DoBeginFrame();
}

void olAudioDeviceBase::EndFrame()
{
    DoEndFrame();
    m_state->inFrame = false;
}

bool olAudioDeviceBase::IsInFrame() const
{
    return m_state->inFrame;
}

bool olAudioDeviceBase::IsStarted() const
{
    return m_state->started;
}

// Does nothing here, so the microphone setters that call it are not held to a frame by this
// version.
void olAudioDeviceBase::RequiresFraming(const char*) const {}

void olAudioDeviceBase::SetMono(bool mono)
{
    DoSetMono(mono);
}

olMicrophone3D* olAudioDeviceBase::CreateMicrophone3D(unsigned int attributes)
{
    return DoCreateMicrophone3D(attributes);
}

void olAudioDeviceBase::DeleteMicrophone3D(olMicrophone3D* microphone)
{
    DoDeleteMicrophone3D(microphone);
}

olVoice3D* olAudioDeviceBase::CreateVoice(unsigned int attributes)
{
    return DoCreateVoice(attributes);
}

void olAudioDeviceBase::DeleteVoice(olVoice3D* voice)
{
    DoDeleteVoice(voice);
}

olVoice3D* olAudioDeviceBase::CreateVoice3D(unsigned int attributes)
{
    return DoCreateVoice3D(attributes);
}

void olAudioDeviceBase::DeleteVoice3D(olVoice3D* voice)
{
    DoDeleteVoice3D(voice);
}

olToneLibrary* olAudioDeviceBase::CreateToneLibrary(unsigned int attributes)
{
    return DoCreateToneLibrary(attributes);
}

void olAudioDeviceBase::DeleteToneLibrary(olToneLibrary* library)
{
    DoDeleteToneLibrary(library);
}

olDigitalFx* olAudioDeviceBase::CreateDigitalFx(unsigned int attributes)
{
    return DoCreateDigitalFx(attributes);
}

void olAudioDeviceBase::DeleteDigitalFx(olDigitalFx* unit)
{
    DoDeleteDigitalFx(unit);
}

olMusicStream* olAudioDeviceBase::CreateMusicStream(unsigned int attributes)
{
    return DoCreateMusicStream(attributes);
}

void olAudioDeviceBase::DeleteMusicStream(olMusicStream* stream)
{
    DoDeleteMusicStream(stream);
}
