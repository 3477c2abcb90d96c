#pragma once

#include <memory>

#include "OL_Album.h"
#include "OL_MusicStream.h"

struct DTKTrack;
class olAudioDevice_GameCube;

/// The console's music stream: the drive streams an album's parts to the audio interface through the track player,
/// two slots queued so that the part after the one playing is always waiting; each end of frame refills the slot
/// that has finished.
class olMusicStream_GameCube : public olMusicStream
{
public:
    static constexpr int c_slots = 2;
    static constexpr float c_fullVolume = 153.0f;

    olMusicStream_GameCube(unsigned int attributes, olAudioDevice_GameCube& device);
    ~olMusicStream_GameCube() override;

    bool DoIsAttributeSupported(Attribute attribute) const override;
    void DoOpen(const nuxString& path) override;
    void DoClose() override;
    void DoPlay() override;
    void DoStop() override;
    void DoSetPitchBend(float) override {}
    void DoSetLoudness(float loudness) override;
    void DoSetLooping(bool) override {}
    void DoSwitchTune(const nuxString& tune, bool immediately) override;

    /// Once a frame, from the device: the top-up.
    void DoEndFrame();

    const olAlbum* GetAlbum() const { return m_album.get(); }
    bool IsPlaying() const { return m_playing; }
    /// The slot records and the slot to be filled next.
    static const DTKTrack& GetSlot(int slot);
    static int GetCurrentSlot();

private:
    void TopUp();
    void RestartPlayer();

    std::unique_ptr<olAlbum> m_album;
    bool m_playing = false;
};
