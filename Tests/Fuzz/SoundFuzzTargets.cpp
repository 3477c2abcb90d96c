/*
 * Plays sound banks, music albums and music tracks made from arbitrary bytes on an emulated audio
 * device. Each target writes its input to the fuzz disc under fixed paths, starts a device through
 * SoundRig, loads the files by those paths and runs some game frames. Files must be on the disc
 * before anything opens them. The album and track targets share PlayAlbum and differ in which file
 * comes from the input: one fuzzes the album over good tracks, the other a track under a good
 * album.
 */
#include <string>
#include <vector>

#include "AU_Album.h"
#include "AU_SoundBank.h"
#include "AU_Track.h"
#include "FuzzFiles.h"
#include "FuzzTargets.h"
#include "NUX_FatalError.h"
#include "OL_AudioDeviceBase.h"
#include "OL_AudioDevice_GameCube.h"
#include "OL_Microphone3D.h"
#include "OL_Microphone3D_GameCube.h"
#include "OL_MusicStream.h"
#include "OL_ToneLibrary.h"
#include "OL_ToneLibrary_GameCube.h"
#include "OL_Voice3D.h"
#include "OL_Voice3D_GameCube.h"
#include "OSTime.h"
#include "PlatformControl.h"
#include "SoundTestSupport.h"
#include "TestDisc.h"

namespace
{

constexpr uint32_t c_sampleRate = 32'000;
constexpr uint64_t c_frameTicks = OSTimerClock / 60;
constexpr int c_bankFrames = 3;    // some 10 audio frames
constexpr int c_musicFrames = 6;   // 100 ms: a change of track, a part and the change to the next
constexpr size_t c_bankFiles = 4;  // table, samples, names, envelopes
// The order matters: SoundBankSeeds adds its sounds to the bank in this order, and the names file
// ties a name to a sound by position.
const char* const c_toneNames[] = {"once", "looped", "slow"};
const char* const c_tuneNames[] = {"main", "other"};
constexpr uint32_t c_trackPairs = 1'000;  // 21 ms, so that a part ends within the frames played

/// A started audio device for one input; what the input's files made is deleted with it.
class SoundRig
{
public:
    SoundRig()
    {
        g_nuxDisplayFatalError = false;
        platform::KeepSound(true);
        // The cast relies on this platform's CreateDevice making the GameCube device. Sound is
        // being kept before the device starts, so its output is caught from the first frame.
        m_device = static_cast<olAudioDevice_GameCube*>(olAudioDeviceManager::CreateDevice());
        m_device->Startup();
    }
    ~SoundRig()
    {
        // Each deletion must take the voice off the device's list, or this loop would not end.
        // Voices and microphones go first, then the tone library, and the device last. Music
        // streams are not handled here, as PlayAlbum deletes its own.
        while (!m_device->GetVoices2D().empty())
        {
            m_device->DeleteVoice(m_device->GetVoices2D().back());
        }
        while (!m_device->GetVoices3D().empty())
        {
            m_device->DeleteVoice3D(m_device->GetVoices3D().back());
        }
        while (!m_device->GetMicrophones().empty())
        {
            m_device->DeleteMicrophone3D(m_device->GetMicrophones().back());
        }
        m_device->DeleteToneLibrary(m_device->GetToneLibrary());
        olAudioDeviceManager::DeleteDevice(m_device);
        platform::KeepSound(false);
    }
    // A copy would delete the same device again.
    SoundRig(const SoundRig&) = delete;
    SoundRig& operator=(const SoundRig&) = delete;

    olAudioDevice_GameCube& Device() { return *m_device; }

    /// Game frames at 60 Hz, and the sound they made, read through so that every sample is looked at.
    void RunFrames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
        {
            // One frame is begun and ended before the clock moves on by a sixtieth of a second, so
            // every frame sees an even step of time.
            m_device->BeginFrame();
            m_device->EndFrame();
            platform::AdvanceTime(c_frameTicks);
        }
        // The total itself is not used; 64 bits leave ample room for adding 16-bit samples.
        int64_t sum = 0;
        for (const int16_t sample : platform::TakeSound())
        {
            sum += sample;
        }
        static_cast<void>(sum);
    }

private:
    // Owned by the rig: created in the constructor and deleted in the destructor.
    olAudioDevice_GameCube* m_device = nullptr;
};

std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

/// Two tunes over the tracks "music/a" and "music/b".
std::vector<uint8_t> TwoTuneAlbum()
{
    // The tune names are those PlayAlbum switches between, and the tracks are the two that
    // FuzzAlbum puts on the disc.
    const auAlbum album{"area",
                        {{c_tuneNames[0], {{"music/a", 2}, {"music/b", 0}}}, {c_tuneNames[1], {{"music/b", 1}}}}};
    return album.Write();
}

std::vector<uint8_t> ToneTrack(float leftFrequency, float rightFrequency)
{
    auTrack track;
    // Both sides get the same number of samples, which the track's left and right pairs need.
    track.left = auSineTone(leftFrequency, auTrack::c_sampleRate, c_trackPairs, 8000.0f);
    track.right = auSineTone(rightFrequency, auTrack::c_sampleRate, c_trackPairs, 8000.0f);
    return track.Write();
}

/// Opens the album on the disc, plays it, switches tunes both ways and closes it.
void PlayAlbum(SoundRig& rig)
{
    // The caller must have written music/area.alb and the tracks it names, and the rig must
    // outlive this call.
    olMusicStream* stream = rig.Device().CreateMusicStream(0);
    stream->Open("music/area.alb");
    stream->Play();
    rig.RunFrames(c_musicFrames);
    // The two switches differ in their flag, so both ways of changing tune are run, with frames
    // after each for the change to take effect.
    stream->SwitchTune(c_tuneNames[1], false);
    rig.RunFrames(c_musicFrames);
    stream->SwitchTune(c_tuneNames[0], true);
    stream->SetLoudness(0.5f);
    rig.RunFrames(c_musicFrames);
    stream->Stop();
    stream->Close();
    // Deleted here, while the device is still alive, since the rig's destructor does not look for
    // streams.
    rig.Device().DeleteMusicStream(stream);
}

}  // namespace

void FuzzSoundBank(const uint8_t* data, size_t size)
{
    // The parts come in the order table, samples, names, envelopes, the same in which
    // SoundBankSeeds joins them.
    const std::vector<std::vector<uint8_t>> files = FuzzSplitFiles(data, size, c_bankFiles);
    TestDisc& disc = FuzzDisc();
    disc.Write("sound/bank.spt", files[0]);
    disc.Write("sound/bank.spd", files[1]);
    disc.Write("sound/ids.bxt", files[2]);
    disc.Write("sound/env.bxt", files[3]);
    SoundRig rig;
    olToneLibrary* library = rig.Device().CreateToneLibrary(0);
    library->Load("sound/", "bank");
    // Each named sound plays, at its own rate and bent, as a game's voices would.
    float bend = 1.0f;
    for (const char* name : c_toneNames)
    {
        olVoice3D* voice = rig.Device().CreateVoice(0);
        voice->SetTone(name);
        voice->SetPitchBend(bend);
        voice->Play();
        // The three voices play at bends of 1, 2.5 and 6.25.
        bend *= 2.5f;
    }
    olMicrophone3D* microphone = rig.Device().CreateMicrophone3D(0);
    microphone->SetPosition(mlVector3D(0.0f, 0.0f, 0.0f));
    olVoice3D* placed = rig.Device().CreateVoice3D(0);
    placed->SetTone(c_toneNames[1]);
    // About 3.2 units from the microphone at the origin, so the placed voice has both a distance
    // and a direction. It uses the looped tone.
    placed->SetPosition(mlVector3D(3.0f, 1.0f, 0.0f));
    placed->Play();
    rig.RunFrames(c_bankFrames);
    // The voices have not been stopped when the library is unloaded; one more frame then runs the
    // device with their tones gone.
    library->Unload();
    rig.RunFrames(1);
}

std::vector<std::vector<uint8_t>> SoundBankSeeds()
{
    auSoundBank bank;
    bank.Add({auSineTone(300.0f, c_sampleRate, 500, 8000.0f), c_sampleRate, false, 0});
    // The wave is made for 32,000 samples a second but stored with half that rate, so its 800
    // samples last 50 ms and the 600 Hz tone sounds at 300 Hz.
    bank.Add({auSineTone(600.0f, c_sampleRate, 800, 8000.0f), c_sampleRate / 2, true, 100});
    bank.Add({auSineTone(100.0f, c_sampleRate, 300, 4000.0f), 11'025, true, 0});
    olEnvelope_ADSR swell;
    swell.AttackTime = 0.01f;
    swell.DecayTime = 0.02f;
    swell.SustainLevel = 0.5f;
    swell.ReleaseTime = 0.01f;
    const std::vector<std::string> names(std::begin(c_toneNames), std::end(c_toneNames));
    // Two seeds from one bank. In the first, "looped" has the swell, "slow" a default envelope and
    // "once" none; in the second the envelopes file has no entries.
    return {FuzzJoinFiles({bank.WriteTable(), bank.WriteSamples(), SoundNamesFile(names),
                           EnvelopesFile({{c_toneNames[1], swell}, {c_toneNames[2], olEnvelope_ADSR{}}})}),
            FuzzJoinFiles({bank.WriteTable(), bank.WriteSamples(), SoundNamesFile(names), EnvelopesFile({})})};
}

void FuzzAlbum(const uint8_t* data, size_t size)
{
    TestDisc& disc = FuzzDisc();
    // The tracks do not depend on the input, so the static initialiser writes them once, on the
    // first call. Only the album is written anew each time.
    static const bool s_tracksWritten = [&disc] {
        disc.Write("music/a.adp", ToneTrack(400.0f, 600.0f));
        disc.Write("music/b.adp", ToneTrack(800.0f, 1000.0f));
        return true;
    }();
    static_cast<void>(s_tracksWritten);
    disc.Write("music/area.alb", std::vector<uint8_t>(data, data + size));
    SoundRig rig;
    PlayAlbum(rig);
}

std::vector<std::vector<uint8_t>> AlbumSeeds()
{
    // Its only tune, "x", is not in c_tuneNames, so PlayAlbum asks this album for tunes that it
    // does not have.
    const auAlbum oneTune{"", {{"x", {{"music/a", 1}}}}};
    return {TwoTuneAlbum(), oneTune.Write()};
}

void FuzzTrack(const uint8_t* data, size_t size)
{
    TestDisc& disc = FuzzDisc();
    static const bool s_albumWritten = [&disc] {
        // Both tunes play music/t, so the fuzzed track is still the one in use after each switch.
        const auAlbum album{"area", {{c_tuneNames[0], {{"music/t", 1}}}, {c_tuneNames[1], {{"music/t", 2}}}}};
        disc.Write("music/area.alb", album.Write());
        return true;
    }();
    static_cast<void>(s_albumWritten);
    disc.Write("music/t.adp", std::vector<uint8_t>(data, data + size));
    SoundRig rig;
    PlayAlbum(rig);
}

std::vector<std::vector<uint8_t>> TrackSeeds()
{
    // Two well-formed tracks with different pitches, and 64 zero bytes that auTrack did not write.
    return {ToneTrack(400.0f, 600.0f), ToneTrack(5000.0f, 50.0f), Bytes(std::string(64, '\0'))};
}
