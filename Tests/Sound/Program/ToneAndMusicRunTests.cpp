/*
 * Checks a whole run of the host from the outside: the test fills a disc folder with a bank, a
 * track, an album and the module, starts the host as a process of its own and judges its exit
 * status and the WAV it leaves. ReadWav turns that file into samples, Stretches cuts them at the
 * silences, and pitch and level are then measured in the first three stretches. Those are told
 * apart by order alone, the tone first and two plays of the music after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "AU_Album.h"
#include "AU_SoundBank.h"
#include "AU_Track.h"
#include "SoundTestSupport.h"

// nuxhost runs a game module that plays a tone from a bank and then an album, and keeps its sound in a WAV file.

namespace
{

constexpr double c_wavRate = 32'000.0;
constexpr float c_toneFrequency = 440.0f;
constexpr float c_toneLevel = 10000.0f;
constexpr uint32_t c_toneSamples = 16'000;  // half a second at 32 kHz
constexpr float c_trackLeftFrequency = 1000.0f;
constexpr float c_trackRightFrequency = 1500.0f;
constexpr float c_trackLevel = 8000.0f;
constexpr uint32_t c_trackPairs = 28 * 1028;  // whole frames, 0.6 s at 48 kHz
constexpr size_t c_wavHeaderBytes = 44;
// Counted in pairs. It has to stay below the 1600 pairs of the drive's pause, or the two plays of
// the music would merge into one stretch.
constexpr size_t c_shortestGap = 320;  // 10 ms

struct Wav
{
    uint32_t rate = 0;
    uint32_t channels = 0;
    uint32_t bits = 0;
    std::vector<int16_t> samples;  // left first
};

// Goes from the highest byte down, shifting the value by 8 bits each time: 00 7D 00 00 gives
// 0x7D00, which is 32000. The caller makes sure that the bytes exist, and count is at most 4.
uint32_t LittleEndian(const std::vector<unsigned char>& bytes, size_t at, int count)
{
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
    {
        value = value << 8 | bytes[at + static_cast<size_t>(i)];
    }
    return value;
}

// The fields are read at fixed offsets, so the samples must follow a plain 44-byte header. A
// missing or short file gives a Wav of zeros, which then fails the checks of rate, channels and
// bits.
Wav ReadWav(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    Wav wav;
    if (bytes.size() < c_wavHeaderBytes)
    {
        return wav;
    }
    wav.channels = LittleEndian(bytes, 22, 2);
    wav.rate = LittleEndian(bytes, 24, 4);
    wav.bits = LittleEndian(bytes, 34, 2);
    // The bound on at + 1 leaves out an odd last byte. The cast brings back the sign: FF FF is
    // 65535 and becomes -1.
    for (size_t at = c_wavHeaderBytes; at + 1 < bytes.size(); at += 2)
    {
        wav.samples.push_back(static_cast<int16_t>(LittleEndian(bytes, at, 2)));
    }
    return wav;
}

/// A stretch of sound between silences of at least 10 ms, in pairs.
struct Stretch
{
    size_t first = 0;
    size_t count = 0;
};

// With 5 silent pairs, 100 heard and a long silence, i stops at 5, end runs on to 425, lastHeard
// stays at 104, and the stretch is {5, 100}.
std::vector<Stretch> Stretches(const SoundSamples& samples)
{
    std::vector<Stretch> stretches;
    const size_t pairs = samples.size() / 2;
    for (size_t i = 0; i < pairs;)
    {
        if (samples[2 * i] == 0 && samples[2 * i + 1] == 0)
        {
            ++i;
            continue;
        }
        size_t end = i;
        size_t lastHeard = i;
        // A pair that is heard sets the count of silence back to 0, so shorter silences stay
        // inside the stretch. lastHeard keeps the silence at its end out of the length.
        for (size_t silent = 0; end < pairs && silent < c_shortestGap; ++end)
        {
            const bool quiet = samples[2 * end] == 0 && samples[2 * end + 1] == 0;
            silent = quiet ? silent + 1 : 0;
            lastHeard = quiet ? lastHeard : end;
        }
        stretches.push_back({i, lastHeard + 1 - i});
        i = end;
    }
    return stretches;
}

double RootMeanSquare(const SoundSamples& samples, int side, size_t first, size_t count)
{
    return std::sqrt(SideEnergy(samples, side, first, count));
}

class ToneAndMusicRun : public DiscTest
{
};

TEST_F(ToneAndMusicRun, TheWavHoldsTheToneThenTheMusicAtTheirPitchLevelAndLength)
{
    auSoundBank bank;
    bank.Add({auSineTone(c_toneFrequency, 32'000, c_toneSamples, c_toneLevel)});
    m_disc.Write("sound/bank.spt", bank.WriteTable());
    m_disc.Write("sound/bank.spd", bank.WriteSamples());
    m_disc.Write("sound/ids.bxt", SoundNamesFile({"Tone"}));
    m_disc.Write("sound/env.bxt", EnvelopesFile({}));
    auTrack track;
    track.left = auSineTone(c_trackLeftFrequency, auTrack::c_sampleRate, c_trackPairs, c_trackLevel);
    track.right = auSineTone(c_trackRightFrequency, auTrack::c_sampleRate, c_trackPairs, c_trackLevel);
    m_disc.Write("music/part.adp", track.Write());
    m_disc.Write("music/area.alb", auAlbum{"area", {{"main", {{"music/part", 1}}}}}.Write());
    std::ifstream module(std::string(NUX_TEST_MODULE_FOLDER) + "/ToneAndMusicModule.rel", std::ios::binary);
    m_disc.Write("Module1.rel",
                 std::vector<uint8_t>{std::istreambuf_iterator<char>(module), std::istreambuf_iterator<char>()});

    // The process ID keeps test programs that run at the same time from writing to the same file.
    const std::string wavPath = testing::TempDir() + "nux-tone-and-music-" + std::to_string(getpid()) + ".wav";
    const std::string command = std::string(NUX_HOST_COMMAND) + " --headless --wav '" + wavPath + "' --disc '" +
                                m_disc.GetFolder() + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // The exit status means something only after a normal exit, so WIFEXITED is asked first.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    const Wav wav = ReadWav(wavPath);
    // The samples are in memory by now, and removing the file here means that no failed check
    // below can leave it behind.
    std::remove(wavPath.c_str());
    EXPECT_EQ(wav.rate, 32'000u);
    EXPECT_EQ(wav.channels, 2u);
    EXPECT_EQ(wav.bits, 16u);

    // The tone, then a part of the album and, after the drive's change of track, the part again.
    const std::vector<Stretch> stretches = Stretches(wav.samples);
    ASSERT_GE(stretches.size(), 3u);
    const Stretch& tone = stretches[0];
    EXPECT_NEAR(double(tone.count), c_toneSamples, 2.0);
    // Full level is -4.4 dB, and the centre of the pan gives each side cos and sin of 64/127 of a right angle.
    const double fullLevel = std::pow(10.0, -44.0 / 200.0);
    // acos(0) is a right angle, so this is about 45.35 degrees: 0.703 for the left side and 0.711
    // for the right.
    const double centre = 64.0 / 127.0 * std::acos(0.0);
    for (const auto& [side, panGain] : {std::pair{0, std::cos(centre)}, {1, std::sin(centre)}})
    {
        EXPECT_NEAR(SideFrequency(wav.samples, side, tone.first, tone.count), c_toneFrequency, 4.0) << side;
        // A sine's root mean square is its peak over the square root of 2. For the left side that
        // is 7071 x 0.603 x 0.703, about 2994, give or take 100.
        EXPECT_NEAR(RootMeanSquare(wav.samples, side, tone.first, tone.count),
                    c_toneLevel / std::sqrt(2.0) * fullLevel * panGain, c_toneLevel * 0.01)
            << side;
    }

    // Loudness 1.0 is the stream volume 153 of 255.
    const double musicGain = 153.0 / 255.0;
    for (const Stretch& part : {stretches[1], stretches[2]})
    {
        // The track's 48 kHz become 32 kHz in the WAV, so 28784 pairs shrink to about 19189 while
        // the pitch stays.
        EXPECT_NEAR(double(part.count), c_trackPairs / 1.5, 2.0);
        EXPECT_NEAR(SideFrequency(wav.samples, 0, part.first, part.count), c_trackLeftFrequency, 4.0);
        EXPECT_NEAR(SideFrequency(wav.samples, 1, part.first, part.count), c_trackRightFrequency, 4.0);
        for (int side : {0, 1})
        {
            EXPECT_NEAR(RootMeanSquare(wav.samples, side, part.first, part.count),
                        c_trackLevel / std::sqrt(2.0) * musicGain, c_trackLevel * 0.01)
                << side;
        }
    }
    // Between the parts, the drive is busy for 50 ms.
    EXPECT_NEAR(double(stretches[2].first - (stretches[1].first + stretches[1].count)), c_wavRate / 20.0, 2.0);
}

}  // namespace
