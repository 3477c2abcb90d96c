/*
 * Passes each mixed frame to up to three takers, which work independently of one another. Samples
 * for the file and for the tests pile up in memory, while the hook gets the frame directly. The
 * file is written in one go by an end-of-run hook that the first frame registers, so a run that
 * mixes no frame writes no file.
 */
#include <cstdio>
#include <vector>

#include "AX.h"
#include "AudioMixer.h"
#include "PlatformControl.h"

// Where the mixed sound goes: to the tests that keep it, to the host's sound device, and to the `--wav` file,
// which is written when the run ends.

namespace
{

constexpr uint32_t c_channels = 2;
constexpr uint32_t c_bitsPerSample = 16;

struct OutputState
{
    bool keep = false;
    bool wavStarted = false;
    std::vector<int16_t> kept;
    std::vector<int16_t> wav;
    void (*hook)(const int16_t* samples, uint32_t pairs) = nullptr;
};

// Built on first use and never destroyed, so it is still there when WriteWav runs at the end of
// the run.
OutputState& State()
{
    static OutputState* state = [] {
        platform::HostCodeScope host;
        return new OutputState();
    }();
    return *state;
}

// Appends the lowest `size` bytes of the value, least significant first, as WAV files want them
// whatever the host's byte order: 0x1234 with size 2 gives 0x34, 0x12.
void PutWord(std::vector<unsigned char>& bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
    {
        bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
}

void WriteWav()
{
    platform::HostCodeScope host;
    const OutputState& state = State();
    const std::string& file = platform::GetOptions().wavFile;
    const auto dataBytes = static_cast<uint32_t>(state.wav.size() * sizeof(int16_t));
    std::vector<unsigned char> bytes;
    // The header written below takes 44 bytes, and the samples follow it.
    bytes.reserve(44 + size_t{dataBytes});
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8 bytes of tag and size, hence 36 and not 44.
    PutWord(bytes, 36 + dataBytes, 4);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutWord(bytes, 16, 4);
    PutWord(bytes, 1, 2);  // integer samples
    PutWord(bytes, c_channels, 2);
    PutWord(bytes, AXSampleRate, 4);
    // Bytes per second: 2 channels of 16 bits make 4 bytes a pair, times the sample rate. The next
    // field is those 4 bytes.
    PutWord(bytes, AXSampleRate * c_channels * c_bitsPerSample / 8, 4);
    PutWord(bytes, c_channels * c_bitsPerSample / 8, 2);
    PutWord(bytes, c_bitsPerSample, 2);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    PutWord(bytes, dataBytes, 4);
    for (const int16_t sample : state.wav)
    {
        PutWord(bytes, static_cast<uint16_t>(sample), 2);
    }
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size())
    {
        std::fprintf(stderr, "nuxhost: cannot write %s\n", file.c_str());
    }
    if (out != nullptr)
    {
        std::fclose(out);
    }
}

}  // namespace

void platform::audio::Output(const int16_t* frame)
{
    HostCodeScope host;
    OutputState& state = State();
    // The flag lets the end-of-run hook be registered only once; after that, frames are collected
    // without looking at the option again.
    if (!state.wavStarted && !GetOptions().wavFile.empty())
    {
        state.wavStarted = true;
        AddEndOfRunHook(WriteWav);
    }
    // The frame holds interleaved pairs, so it is twice AXFrameSamples values long.
    const int16_t* end = frame + size_t{AXFrameSamples} * c_channels;
    if (state.wavStarted)
    {
        state.wav.insert(state.wav.end(), frame, end);
    }
    if (state.keep)
    {
        state.kept.insert(state.kept.end(), frame, end);
    }
    if (state.hook != nullptr)
    {
        // The count is in pairs, not in single values.
        state.hook(frame, AXFrameSamples);
    }
}

// Drops what was kept so far whether keeping is switched on or off, so a new recording starts
// empty.
void platform::KeepSound(bool keep)
{
    HostCodeScope host;
    State().keep = keep;
    State().kept.clear();
}

std::vector<int16_t> platform::TakeSound()
{
    HostCodeScope host;
    std::vector<int16_t> taken;
    // Swapping hands over the samples without a copy and leaves the store empty; keeping goes on
    // if it was on.
    taken.swap(State().kept);
    return taken;
}

void platform::SetSoundOutput(void (*output)(const int16_t* samples, uint32_t pairs))
{
    State().hook = output;
}
