// A game module that plays the tone "tone" of the bank "sound/bank" as a 2-D voice and, once it has ended,
// the album "music/area.alb" at full loudness, for two seconds of frames; then it deletes it all and returns.

#include "NUX_DiscWatch.h"
#include "OL_AudioDeviceBase.h"
#include "OL_MusicStream.h"
#include "OL_System.h"
#include "OL_ToneLibrary.h"
#include "OL_Voice3D.h"
#include "VI.h"

namespace
{
constexpr int c_frames = 120;
}

extern "C" void _prolog()
{
    olSystem::CheckVersion(olSystem::c_version, olSystem::c_configuration);
    olSystem::StartupInternal();
    olAudioDeviceBase* device = olAudioDeviceManager::CreateDevice();
    device->Startup();
    olToneLibrary* bank = device->CreateToneLibrary(0);
    bank->Load("sound/", "bank");
    olVoice3D* voice = device->CreateVoice(0);
    olMusicStream* music = device->CreateMusicStream(0);
    voice->SetTone("tone");
    voice->Play();
    bool musicStarted = false;
    for (int frame = 0; frame < c_frames; ++frame)
    {
        device->BeginFrame();
        if (!musicStarted && !voice->IsDevicePlaying())
        {
            music->Open("music/area.alb");
            music->SetLoudness(1.0f);
            music->Play();
            musicStarted = true;
        }
        device->EndFrame();
        VIWaitForRetrace();
        nuxCheckAndReset();
    }
    music->Close();
    device->DeleteMusicStream(music);
    device->DeleteVoice(voice);
    device->DeleteToneLibrary(bank);
    olAudioDeviceManager::DeleteDevice(device);
    olSystem::Shutdown();
}
