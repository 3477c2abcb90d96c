/*
 * Runs the console's audio libraries and owns the lists through which voices are reached. Startup
 * brings the hardware layers up and sets aside audio memory; after that, each frame's end updates
 * the voices and the music stream, while AX calls back separately to refresh the mixer.
 * OL3_StopAllVoices pauses the voices from outside the class, and the next frame's end lets them
 * go on. The file-level flags and device pointer link that free function to the started device.
 */
#include "OL_AudioDevice_GameCube.h"

#include <algorithm>

#include "AI.h"
#include "AR.h"
#include "ARQ.h"
#include "AX.h"
#include "DTK.h"
#include "MIX.h"
#include "NUX_DiscWatch.h"
#include "OL_AudioMemory.h"
#include "OL_Microphone3D_GameCube.h"
#include "OL_MusicStream_GameCube.h"
#include "OL_System.h"
#include "OL_ToneLibrary_GameCube.h"
#include "OL_Voice3D_GameCube.h"

namespace
{

constexpr uint32_t c_blockAddressCount = 3;
constexpr size_t c_listenerReserve = 250;
constexpr size_t c_voice3DReserve = 250;
constexpr size_t c_voice2DReserve = 20;

// AR keeps its record of allocated blocks in this array, so it must live as long as AR is in use.
constinit std::array<uint32_t, c_blockAddressCount> aramMemArray{};
constinit bool allowVoiceStop = false;
constinit bool voiceStopped = false;
constinit olAudioDevice_GameCube* g_startedDevice = nullptr;

template <typename Object>
void Remove(std::vector<Object*>& list, Object* object)
{
    // std::remove only shifts the kept pointers forward; erase then cuts the tail. An object that
    // is not in the list changes nothing.
    list.erase(std::remove(list.begin(), list.end(), object), list.end());
}

}  // namespace

olAudioDevice_GameCube::olAudioDevice_GameCube()
{
    m_microphones.reserve(c_listenerReserve);
    m_voices3D.reserve(c_voice3DReserve);
    m_voices2D.reserve(c_voice2DReserve);
}

olAudioDevice_GameCube::~olAudioDevice_GameCube()
{
    // Shut down here, while the object is still of this class: in the base destructor the virtual
    // call would no longer reach this DoShutdown.
    if (IsStarted())
    {
        Shutdown();
    }
}

void olAudioDevice_GameCube::DoStartup()
{
    // The order matters: ARAlloc needs AR, and olAMInit posts an ARQ transfer and waits for it, so
    // both must be up first.
    ARInit(aramMemArray.data(), c_blockAddressCount);
    ARQInit();
    AIInit(nullptr);
    AXInit();
    MIXInit();
    DTKInit();
    DTKSetWaitHook(DVDStreamingCheckStatus);
    m_audioMemoryBase = ARAlloc(c_audioMemorySize);
    olAMInit(m_audioMemoryBase, c_audioMemorySize);
    m_zeroBuffer = olAMGetZeroBuffer();
    // Registered after MIXInit, since the callback uses the mixer.
    AXRegisterCallback(callbackAudioFrame);
    allowVoiceStop = true;
    g_startedDevice = this;
}

void olAudioDevice_GameCube::DoShutdown()
{
    allowVoiceStop = false;
    g_startedDevice = nullptr;
    // Unhooked before MIXQuit, so that no audio frame updates a mixer that has been closed.
    AXRegisterCallback(nullptr);
    // AR frees its blocks last in, first out, so this gives back the one that startup allocated;
    // null means the length is not wanted.
    ARFree(nullptr);
    m_zeroBuffer = c_noAddress;
    m_audioMemoryBase = c_noAddress;
    DTKShutdown();
    MIXQuit();
    AXQuit();
}

void olAudioDevice_GameCube::DoEndFrame()
{
    // Lifts the pause before the updates, so a stop lasts until the next frame's end and no
    // longer.
    if (voiceStopped)
    {
        for (olVoice3D_GameCube* voice : m_voices2D)
        {
            voice->UnPause();
        }
        for (olVoice3D_GameCube* voice : m_voices3D)
        {
            voice->UnPause();
        }
        voiceStopped = false;
    }
    for (olVoice3D_GameCube* voice : m_voices2D)
    {
        voice->Update();
    }
    for (olVoice3D_GameCube* voice : m_voices3D)
    {
        voice->Update();
    }
    if (m_musicStream != nullptr)
    {
        m_musicStream->DoEndFrame();
    }
}

void olAudioDevice_GameCube::DoSetMono(bool mono)
{
    MIXSetSoundMode(mono ? MIXSoundMode_Mono : MIXSoundMode_Stereo);
}

olMicrophone3D* olAudioDevice_GameCube::DoCreateMicrophone3D(unsigned int attributes)
{
    auto* microphone = new olMicrophone3D_GameCube(attributes, *this);
    m_microphones.push_back(microphone);
    return microphone;
}

void olAudioDevice_GameCube::DoDeleteMicrophone3D(olMicrophone3D* microphone)
{
    if (microphone == nullptr)
    {
        return;
    }
    auto* own = static_cast<olMicrophone3D_GameCube*>(microphone);
    Remove(m_microphones, own);
    delete own;
}

olVoice3D* olAudioDevice_GameCube::DoCreateVoice(unsigned int attributes)
{
    // The 2-D bit is forced on, so Is2D holds whatever attributes the caller passed.
    auto* voice = new olVoice3D_GameCube(attributes | olVoice3D::c_attribute2D, *this);
    m_voices2D.push_back(voice);
    return voice;
}

void olAudioDevice_GameCube::DoDeleteVoice(olVoice3D* voice)
{
    if (voice == nullptr)
    {
        return;
    }
    auto* own = static_cast<olVoice3D_GameCube*>(voice);
    // Taken off the list before the delete, or the next frame's update would call a dead voice.
    // The cast is unchecked: pass only a voice that DoCreateVoice made.
    Remove(m_voices2D, own);
    delete own;
}

olVoice3D* olAudioDevice_GameCube::DoCreateVoice3D(unsigned int attributes)
{
    auto* voice = new olVoice3D_GameCube(attributes, *this);
    m_voices3D.push_back(voice);
    return voice;
}

void olAudioDevice_GameCube::DoDeleteVoice3D(olVoice3D* voice)
{
    if (voice == nullptr)
    {
        return;
    }
    auto* own = static_cast<olVoice3D_GameCube*>(voice);
    Remove(m_voices3D, own);
    delete own;
}

// AX calls this for every audio frame, in interrupt context, so nothing here may block.
void olAudioDevice_GameCube::callbackAudioFrame()
{
    MIXUpdateSettings();
}

void OL3_StopAllVoices()
{
    olAudioDevice_GameCube* device = g_startedDevice;
    // Does nothing outside startup and shutdown, or when a stop is already in force.
    if (!allowVoiceStop || device == nullptr || voiceStopped)
    {
        return;
    }
    for (olVoice3D_GameCube* voice : device->m_voices2D)
    {
        voice->Pause();
    }
    for (olVoice3D_GameCube* voice : device->m_voices3D)
    {
        voice->Pause();
    }
    voiceStopped = true;
}

void olAudioDevice_GameCube::ForgetTones(const olToneLibrary_GameCube& library)
{
    for (auto* voices : {&m_voices2D, &m_voices3D})
    {
        for (olVoice3D_GameCube* voice : *voices)
        {
            // Voices of both kinds can hold a tone of the bank, so both lists are walked.
            voice->ForgetBank(library);
        }
    }
}

olTone_GameCube* olAudioDevice_GameCube::LookupTone(const nuxString& name) const
{
    // Lowercasing makes the caller's use of capitals irrelevant. Without a bank the result is
    // null.
    return m_toneLibrary == nullptr ? nullptr : m_toneLibrary->FindTone(nuxStringToLowercase(name));
}

olToneLibrary* olAudioDevice_GameCube::DoCreateToneLibrary(unsigned int attributes)
{
    // One pointer serves the lookups, so names are sought in the library made last.
    m_toneLibrary = new olToneLibrary_GameCube(attributes, *this);
    return m_toneLibrary;
}

void olAudioDevice_GameCube::DoDeleteToneLibrary(olToneLibrary* library)
{
    if (library == nullptr)
    {
        return;
    }
    delete static_cast<olToneLibrary_GameCube*>(library);
    m_toneLibrary = nullptr;
}
