/*
 * Loads a sound bank in two halves, the table of sounds into main memory and the samples into
 * audio memory, then ties names and envelopes to the table's entries. The order matters: names
 * need the table, and envelopes are attached to tones that the names have created. Voices hold
 * plain pointers to these tones, so DoUnload has them let go before it frees anything.
 */
#include "OL_ToneLibrary_GameCube.h"

#include <array>
#include <memory>

#include "OL_AudioDevice_GameCube.h"
#include "OL_AudioMemory.h"
#include "OSAlloc.h"
#include "QL_FileStreams.h"
#include "QL_Serialiser.h"
#include "SP.h"

namespace
{

// Shared by all libraries, so two loads must not overlap. The console's DMA needs the 32-byte
// alignment.
alignas(32) constinit std::array<unsigned char, olToneLibrary_GameCube::c_transferBufferSize> xfer_buffer{};

}  // namespace

olToneLibrary_GameCube::olToneLibrary_GameCube(unsigned int attributes, olAudioDevice_GameCube& device)
    : olToneLibrary(attributes, device)
{
}

olToneLibrary_GameCube::~olToneLibrary_GameCube()
{
    if (m_soundTable != nullptr || m_pushedSlots > 0)
    {
        DoUnload();
    }
}

bool olToneLibrary_GameCube::DoIsAttributeSupported(Attribute attribute) const
{
    return (m_attributes & static_cast<unsigned int>(attribute)) != 0;
}

void olToneLibrary_GameCube::DoLoad(const nuxString& directory, const nuxString& name)
{
    const nuxString tablePath = directory + name + ".spt";
    const nuxString dataPath = directory + name + ".spd";
    m_soundTable = static_cast<SPSoundTable*>(olAMLoadFile(tablePath.c_str(), nullptr));
    if (m_soundTable == nullptr)
    {
        return;
    }
    // The push does not report how many slots it took, so the stack is measured before and after;
    // DoUnload pops that many.
    const uint32_t before = olAMGetStackLocation();
    const uint32_t dataAddress = olAMPushBuffered(dataPath.c_str(), xfer_buffer.data(), c_transferBufferSize);
    m_pushedSlots += olAMGetStackLocation() - before;
    SPInitSoundTable(m_soundTable, dataAddress, static_cast<olAudioDevice_GameCube&>(m_device).GetZeroBuffer());
    LoadSoundNames(directory);
    LoadInstruments(directory);
}

void olToneLibrary_GameCube::DoUnload()
{
    // Has to run while m_tones is still filled, because voices ask Holds and HoldsEnvelope whether
    // their pointers come from here.
    static_cast<olAudioDevice_GameCube&>(m_device).ForgetTones(*this);
    // olAMPop names no slot, so banks have to be unloaded in the reverse of their load order.
    for (; m_pushedSlots > 0; --m_pushedSlots)
    {
        olAMPop();
    }
    if (m_soundTable != nullptr)
    {
        OSFree(m_soundTable);
        m_soundTable = nullptr;
    }
    m_tones.clear();
}

void olToneLibrary_GameCube::LoadSoundNames(const nuxString& directory)
{
    qlBinaryFileInputStream stream;
    if (!stream.Open("/" + directory + "ids.bxt"))
    {
        return;
    }
    {
        // The inner scope ends the serialiser before its stream is closed.
        qlSerialiser serialiser(&stream);
        serialiser.BeginBlock("SoundIDs", nullptr);
        // The position of a name is its index in the sound table, so i advances even when the
        // table has no such entry.
        for (uint32_t i = 0; !serialiser.BlockEnded(); ++i)
        {
            nuxString name;
            serialiser.StringData(name);
            if (!serialiser.Good())
            {
                break;
            }
            if (SPSoundEntry* entry = SPGetSoundEntry(m_soundTable, i))
            {
                // The first of two equal names wins, as try_emplace leaves an existing tone alone.
                // Keys are lower case, so callers of FindTone must lower theirs too.
                m_tones.try_emplace(nuxStringToLowercase(name), entry);
            }
            serialiser.TextNewLine();
        }
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
    }
    stream.Close();
}

void olToneLibrary_GameCube::LoadInstruments(const nuxString& directory)
{
    qlBinaryFileInputStream stream;
    if (!stream.Open("/" + directory + "env.bxt"))
    {
        return;
    }
    {
        qlSerialiser serialiser(&stream);
        serialiser.BeginBlock("SoundEnvs", nullptr);
        serialiser.TextFormatting("Envs: ");
        uint32_t count = 0;
        serialiser.Serialise(count);
        serialiser.TextNewLine();
        for (uint32_t i = 0; i < count && serialiser.Good(); ++i)
        {
            nuxString name;
            serialiser.TextFormatting("Name: ");
            serialiser.StringData(name);
            serialiser.TextNewLine();
            // Read even when no tone bears the name, to bring the stream to the next record; the
            // envelope is then dropped.
            auto envelope = std::make_unique<olEnvelope_ADSR>();
            envelope->Serialise(serialiser);
            if (!serialiser.Good())
            {
                break;
            }
            if (olTone_GameCube* tone = FindTone(nuxStringToLowercase(name)))
            {
                tone->SetEnvelope(std::move(envelope));
            }
        }
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
    }
    stream.Close();
}

olTone_GameCube* olToneLibrary_GameCube::FindTone(const nuxString& lowerCaseName)
{
    const auto found = m_tones.find(lowerCaseName);
    return found == m_tones.end() ? nullptr : &found->second;
}

bool olToneLibrary_GameCube::Holds(const olTone_GameCube* tone) const
{
    for (const auto& [name, own] : m_tones)
    {
        if (&own == tone)
        {
            return true;
        }
    }
    return false;
}

// Pass a non-null envelope, as ForgetBank does: the test is plain pointer equality, so null would
// match a tone that has none.
bool olToneLibrary_GameCube::HoldsEnvelope(const olEnvelope_ADSR* envelope) const
{
    for (const auto& [name, own] : m_tones)
    {
        if (own.GetEnvelope() == envelope)
        {
            return true;
        }
    }
    return false;
}
