/*
 * Streams an album from the disc by keeping a ring of track slots queued in the DTK player. TopUp
 * fills the slots from the album's parts, starting at CurrTrack, and DoEndFrame repeats this as
 * tracks finish. The slots, their names and CurrTrack belong to the file and not to a stream
 * object, so the code counts on one open stream at a time.
 */
#include "OL_MusicStream_GameCube.h"

#include <algorithm>
#include <array>

#include "DTK.h"
#include "ML_FloatToInteger.h"
#include "NUX_DiscWatch.h"
#include "OL_AudioDevice_GameCube.h"
#include "OS.h"
#include "QL_File.h"

namespace
{

constexpr int c_byteShift = 8;
constexpr uint16_t c_byteMask = 0xFF;
constexpr int c_maximumVolume = 255;

constinit std::array<DTKTrack, olMusicStream_GameCube::c_slots> Tracks{};
constinit int CurrTrack = 0;
constinit bool streamingAudio = false;

/// The names of the slots' files, which the player reads while they are queued, also after a stream is deleted.
std::array<nuxString, olMusicStream_GameCube::c_slots>& SlotPaths()
{
    static std::array<nuxString, olMusicStream_GameCube::c_slots> s_paths;
    return s_paths;
}

// Polls without a time limit, yielding so that other threads can run. Callers use it before they
// change the player's state or shut it down.
void WaitForDrive()
{
    while (DTKGetState() == DTKState_Busy)
    {
        DVDStreamingCheckStatus();
        OSYieldThread();
    }
}

}  // namespace

olMusicStream_GameCube::olMusicStream_GameCube(unsigned int attributes, olAudioDevice_GameCube& device)
    : olMusicStream(attributes, device)
{
}

olMusicStream_GameCube::~olMusicStream_GameCube() = default;

const DTKTrack& olMusicStream_GameCube::GetSlot(int slot)
{
    return Tracks[static_cast<size_t>(slot)];
}

int olMusicStream_GameCube::GetCurrentSlot()
{
    return CurrTrack;
}

bool olMusicStream_GameCube::DoIsAttributeSupported(Attribute attribute) const
{
    return (m_attributes & static_cast<unsigned int>(attribute)) != 0;
}

void olMusicStream_GameCube::TopUp()
{
    if (m_album == nullptr || !m_album->HasCurrentPart())
    {
        return;
    }
    // The ring is full once the next slot to fill is the one being played. When the player moves
    // from slot 0 to slot 1, a CurrTrack of 0 no longer matches, so slot 0 is refilled and the
    // loop ends at slot 1.
    while (DTKGetCurrentTrack() != &Tracks[static_cast<size_t>(CurrTrack)])
    {
        // The player keeps the name while the track is queued.
        nuxString& path = SlotPaths()[static_cast<size_t>(CurrTrack)];
        path = m_album->GetCurrentPartFilename() + ".adp";
        // On failure neither the album nor CurrTrack moves on, so the next call tries the same
        // part in the same slot.
        if (DTKQueueTrack(path.c_str(), &Tracks[static_cast<size_t>(CurrTrack)], 0, nullptr) != 0)
        {
            return;
        }
        m_album->AdvancePart();
        CurrTrack = (CurrTrack + 1) % c_slots;
    }
}

void olMusicStream_GameCube::RestartPlayer()
{
    if (DTKGetCurrentTrack() == nullptr)
    {
        return;
    }
    WaitForDrive();
    // Saved because the player is initialised anew. Both sides come packed in one value, left in
    // the high byte: 0x8040 is split into 0x80 and 0x40.
    const uint16_t volume = DTKGetVolume();
    DTKShutdown();
    DTKInit();
    DTKSetVolume(static_cast<uint8_t>(volume >> c_byteShift), static_cast<uint8_t>(volume & c_byteMask));
    Tracks.fill(DTKTrack{});
    CurrTrack = 0;
}

void olMusicStream_GameCube::DoOpen(const nuxString& path)
{
    qlFile file;
    file.Open(path, "rb");
    m_album = std::make_unique<olAlbum>(file);
    CurrTrack = 0;
    TopUp();
    streamingAudio = true;
    file.Close();
}

void olMusicStream_GameCube::DoClose()
{
    RestartPlayer();
    m_album.reset();
    streamingAudio = false;
}

void olMusicStream_GameCube::DoPlay()
{
    if (DTKGetCurrentTrack() != nullptr)
    {
        WaitForDrive();
        DTKSetState(DTKState_Playing);
    }
    // Set even with nothing queued, so that DoSwitchTune starts the player once there is a track.
    m_playing = true;
}

void olMusicStream_GameCube::DoStop()
{
    m_playing = false;
    if (DTKGetCurrentTrack() != nullptr)
    {
        WaitForDrive();
        DTKSetState(DTKState_Stopped);
    }
}

void olMusicStream_GameCube::DoSetLoudness(float loudness)
{
    // The clamp comes before the cast to a byte, where 256 would wrap to 0 and turn full volume
    // into silence.
    const int volume = std::clamp(mlFloatToInteger<int>(loudness * c_fullVolume + 0.5f), 0, c_maximumVolume);
    DTKSetVolume(static_cast<uint8_t>(volume), static_cast<uint8_t>(volume));
}

void olMusicStream_GameCube::DoSwitchTune(const nuxString& tune, bool immediately)
{
    if (m_album == nullptr || !m_album->HasTune(tune))
    {
        return;
    }
    if (immediately)
    {
        RestartPlayer();
    }
    m_album->SwitchToTune(tune);
    CurrTrack = 0;
    TopUp();
    // An immediate switch has reinitialised the player, so it has to be told to play again.
    if (m_playing)
    {
        DoPlay();
    }
}

void olMusicStream_GameCube::DoEndFrame()
{
    if (m_album != nullptr)
    {
        TopUp();
    }
}

olMusicStream* olAudioDevice_GameCube::DoCreateMusicStream(unsigned int attributes)
{
    m_musicStream = new olMusicStream_GameCube(attributes, *this);
    return m_musicStream;
}

void olAudioDevice_GameCube::DoDeleteMusicStream(olMusicStream* stream)
{
    if (stream == nullptr)
    {
        return;
    }
    delete static_cast<olMusicStream_GameCube*>(stream);
    m_musicStream = nullptr;
}
