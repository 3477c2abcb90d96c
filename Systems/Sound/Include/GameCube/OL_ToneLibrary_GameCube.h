#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "NUX_String.h"
#include "OL_ToneLibrary.h"
#include "OL_Tone_GameCube.h"

struct SPSoundTable;
class olAudioDevice_GameCube;

/// A sound bank of the console: a sound table in main memory, its samples on the audio-memory stack, and the tones
/// by lower-cased name ("ids.bxt" names the table's entries in order, "env.bxt" gives instruments their envelope).
class olToneLibrary_GameCube : public olToneLibrary
{
public:
    static constexpr uint32_t c_transferBufferSize = 0x4000;

    olToneLibrary_GameCube(unsigned int attributes, olAudioDevice_GameCube& device);
    ~olToneLibrary_GameCube() override;

    bool DoIsAttributeSupported(Attribute attribute) const override;
    void DoLoad(const nuxString& directory, const nuxString& name) override;
    void DoUnload() override;

    void LoadSoundNames(const nuxString& directory);
    void LoadInstruments(const nuxString& directory);

    /// The tone under the lower-cased name, or null.
    olTone_GameCube* FindTone(const nuxString& lowerCaseName);
    /// Whether the tone, or the envelope, is one of this bank's; null is not.
    bool Holds(const olTone_GameCube* tone) const;
    bool HoldsEnvelope(const olEnvelope_ADSR* envelope) const;
    const SPSoundTable* GetSoundTable() const { return m_soundTable; }
    size_t GetToneCount() const { return m_tones.size(); }

private:
    SPSoundTable* m_soundTable = nullptr;
    struct NameHash
    {
        size_t operator()(const nuxString& name) const
        {
            return std::hash<std::string_view>()(std::string_view(name.data(), name.size()));
        }
    };

    std::unordered_map<nuxString, olTone_GameCube, NameHash> m_tones;
    uint32_t m_pushedSlots = 0;  // audio-memory slots that this bank's loads took
};
