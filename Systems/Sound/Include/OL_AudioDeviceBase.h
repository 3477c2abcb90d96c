#pragma once

#include <memory>

#include "NUX_String.h"

class olMicrophone3D;
class olVoice3D;
class olToneLibrary;
class olDigitalFx;
class olMusicStream;

enum olDeviceCapability : int;

/// The audio device: it makes the sound objects and runs the frame. There is one (`s_instance`).
class olAudioDeviceBase
{
public:
    olAudioDeviceBase();
    virtual ~olAudioDeviceBase();
    olAudioDeviceBase(const olAudioDeviceBase&) = delete;
    olAudioDeviceBase& operator=(const olAudioDeviceBase&) = delete;

    void Startup();
    void Shutdown();
    void BeginFrame();
    void EndFrame();
    bool IsInFrame() const;
    bool IsStarted() const;
    /// The check made by the per-frame operations of voices, listeners and the music stream.
    void RequiresFraming(const char* operation) const;
    void SetMono(bool mono);

    olMicrophone3D* CreateMicrophone3D(unsigned int attributes);
    void DeleteMicrophone3D(olMicrophone3D* microphone);
    /// A 2-D voice.
    olVoice3D* CreateVoice(unsigned int attributes);
    void DeleteVoice(olVoice3D* voice);
    olVoice3D* CreateVoice3D(unsigned int attributes);
    void DeleteVoice3D(olVoice3D* voice);
    olToneLibrary* CreateToneLibrary(unsigned int attributes);
    void DeleteToneLibrary(olToneLibrary* library);
    olDigitalFx* CreateDigitalFx(unsigned int attributes);
    void DeleteDigitalFx(olDigitalFx* unit);
    olMusicStream* CreateMusicStream(unsigned int attributes);
    void DeleteMusicStream(olMusicStream* stream);

    static constinit olAudioDeviceBase* s_instance;

    // What a platform's device does; each does nothing here, and the create operations make nothing.
    virtual void DoStartup() {}
    virtual void DoShutdown() {}
    virtual void DoBeginFrame() {}
    virtual void DoEndFrame() {}
    virtual void DoFlushState() {}
    virtual bool DoIsCapabilitySupported(olDeviceCapability, int) const { return false; }
    virtual void DoSetMono(bool) {}
    virtual olMicrophone3D* DoCreateMicrophone3D(unsigned int) { return nullptr; }
    virtual void DoDeleteMicrophone3D(olMicrophone3D*) {}
    virtual olVoice3D* DoCreateVoice(unsigned int) { return nullptr; }
    virtual void DoDeleteVoice(olVoice3D*) {}
    virtual olVoice3D* DoCreateVoice3D(unsigned int) { return nullptr; }
    virtual void DoDeleteVoice3D(olVoice3D*) {}
    virtual olToneLibrary* DoCreateToneLibrary(unsigned int) { return nullptr; }
    virtual void DoDeleteToneLibrary(olToneLibrary*) {}
    virtual olDigitalFx* DoCreateDigitalFx(unsigned int) { return nullptr; }
    virtual void DoDeleteDigitalFx(olDigitalFx*) {}
    virtual olMusicStream* DoCreateMusicStream(unsigned int) { return nullptr; }
    virtual void DoDeleteMusicStream(olMusicStream*) {}
    virtual void DoOpenZipArchive(const nuxString&) {}
    virtual void DoCloseZipArchive(const nuxString&) {}
    virtual void DoRefreshDebugManager() const {}
    virtual void DoAudit_ShowSoundMemoryFragmentationReport() {}
    virtual void DoAudit_ShowCommandQueueProfileReport() {}

private:
    struct DeviceState
    {
        bool started = false;
        bool inFrame = false;
    };

    std::unique_ptr<DeviceState> m_state;
};

/// Makes and deletes the console's device.
class olAudioDeviceManager
{
public:
    /// Made, not started.
    static olAudioDeviceBase* CreateDevice();
    /// Shuts a started device down first.
    static void DeleteDevice(olAudioDeviceBase* device);
};
