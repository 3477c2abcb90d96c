/*
 * Makes the sound files a test needs and drives an audio device over them. The two file makers
 * write through the same serialiser helper into memory, and LoadBank puts their output on the test
 * disc beside the bank's own files before the device reads it. A test then runs frames, which move
 * the platform's clock, takes the sound that was kept and measures it by side. SetUp has to come
 * first, since everything that touches the device uses the pointer it stores.
 */
#include "SoundTestSupport.h"

#include <cmath>

#include "OL_AudioDeviceBase.h"
#include "OL_AudioDevice_GameCube.h"
#include "OL_Microphone3D_GameCube.h"
#include "OL_ToneLibrary.h"
#include "OL_ToneLibrary_GameCube.h"
#include "OL_Voice3D_GameCube.h"
#include "OSTime.h"
#include "PlatformControl.h"
#include "QL_MemoryStreams.h"
#include "QL_Serialiser.h"

namespace
{

// The largest file WriteWith has room for, in bytes.
constexpr int c_fileCapacity = 1 << 16;
constexpr uint32_t c_sampleRate = 32'000;
constexpr uint64_t c_frameTicks = OSTimerClock / 60;

// Writes into a buffer of full capacity, then cuts it to the length the stream reports.
std::vector<uint8_t> WriteWith(const auto& write)
{
    std::vector<uint8_t> bytes(c_fileCapacity);
    qlBinaryMemoryOutputStream stream(bytes.data(), c_fileCapacity);
    {
        // The inner scope ends the serialiser before Tell is asked, so anything it still writes as
        // it goes is counted.
        qlSerialiser serialiser(&stream);
        write(serialiser);
    }
    bytes.resize(static_cast<size_t>(stream.Tell()));
    return bytes;
}

}  // namespace

std::vector<uint8_t> SoundNamesFile(const std::vector<std::string>& names)
{
    return WriteWith([&](qlSerialiser& serialiser) {
        serialiser.BeginBlock("SoundIDs", nullptr);
        for (const std::string& name : names)
        {
            nuxString text(name.c_str());
            serialiser.StringData(text);
            serialiser.TextNewLine();
        }
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
    });
}

std::vector<uint8_t> EnvelopesFile(const std::vector<std::pair<std::string, olEnvelope_ADSR>>& envelopes)
{
    return WriteWith([&](qlSerialiser& serialiser) {
        serialiser.BeginBlock("SoundEnvs", nullptr);
        serialiser.TextFormatting("Envs: ");
        auto count = static_cast<uint32_t>(envelopes.size());
        serialiser.Serialise(count);
        serialiser.TextNewLine();
        // Each pair is copied, so the envelope can pass through Serialise without touching the
        // caller's constant list.
        for (auto [name, envelope] : envelopes)
        {
            nuxString text(name.c_str());
            serialiser.TextFormatting("Name: ");
            serialiser.StringData(text);
            serialiser.TextNewLine();
            envelope.Serialise(serialiser);
        }
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
    });
}

// Samples 3, 10, -4, 20 give the left side (9 + 16) / 2 = 12.5. The sum stops at the last whole
// pair but is still divided by count, so a range that runs past the end counts the rest as
// silence.
double SideEnergy(const SoundSamples& samples, int side, size_t first, size_t count)
{
    double sum = 0.0;
    for (size_t i = first; i < first + count && 2 * i + 1 < samples.size(); ++i)
    {
        const double sample = samples[2 * i + static_cast<size_t>(side)];
        sum += sample * sample;
    }
    return count == 0 ? 0.0 : sum / static_cast<double>(count);
}

// A tone of 440 Hz over 16000 samples crosses about 220 times, and 220 x 32000 / 16000 is 440. One
// crossing more or less moves that by 2 Hz. The samples must be at 32 kHz, and count must be above
// 0, being the divisor.
double SideFrequency(const SoundSamples& samples, int side, size_t first, size_t count)
{
    int crossings = 0;
    for (size_t i = first + 1; i < first + count && 2 * i + 1 < samples.size(); ++i)
    {
        if (samples[2 * (i - 1) + static_cast<size_t>(side)] < 0 && samples[2 * i + static_cast<size_t>(side)] >= 0)
        {
            ++crossings;
        }
    }
    return crossings * static_cast<double>(c_sampleRate) / static_cast<double>(count);
}

void SoundTest::SetUp()
{
    // Set before the device starts, so that its sound is kept from the beginning.
    platform::KeepSound(true);
    m_device = static_cast<olAudioDevice_GameCube*>(olAudioDeviceManager::CreateDevice());
    m_device->Startup();
}

void SoundTest::TearDown()
{
    // What a test leaves is the game's to delete.
    while (!m_device->GetVoices2D().empty())
    {
        // The loop ends because deleting a voice also takes it off the device's list; the same
        // holds for the two loops below.
        m_device->DeleteVoice(m_device->GetVoices2D().back());
    }
    while (!m_device->GetVoices3D().empty())
    {
        m_device->DeleteVoice3D(m_device->GetVoices3D().back());
    }
    while (!m_device->GetMicrophones().empty())
    {
        m_device->DeleteMicrophone3D((m_device->GetMicrophones().back()));
    }
    m_device->DeleteToneLibrary((m_device->GetToneLibrary()));
    olAudioDeviceManager::DeleteDevice(m_device);
    platform::KeepSound(false);
    DiscTest::TearDown();
}

// The four files must be on the disc before Load. TearDown deletes the device's tone library, so a
// test must not delete it.
olToneLibrary* SoundTest::LoadBank(const auSoundBank& bank, const std::vector<std::string>& names,
                                   const std::vector<std::pair<std::string, olEnvelope_ADSR>>& envelopes)
{
    m_disc.Write("sound/bank.spt", bank.WriteTable());
    m_disc.Write("sound/bank.spd", bank.WriteSamples());
    m_disc.Write("sound/ids.bxt", SoundNamesFile(names));
    m_disc.Write("sound/env.bxt", EnvelopesFile(envelopes));
    olToneLibrary* library = m_device->CreateToneLibrary(0);
    library->Load("sound/", "bank");
    return library;
}

void SoundTest::RunFrames(int count)
{
    for (int i = 0; i < count; ++i)
    {
        m_device->BeginFrame();
        m_device->EndFrame();
        platform::AdvanceTime(c_frameTicks);
    }
}

SoundSamples SoundTest::TakeSound()
{
    return platform::TakeSound();
}
