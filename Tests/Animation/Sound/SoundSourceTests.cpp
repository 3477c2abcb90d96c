#include "AnimationTestSupport.h"
#include "DVD.h"
#include "NUX_Memory.h"
#include "PlatformControl.h"
#include "QL_MediaMode.h"
#include "RUX_AnimationSoundController.h"
#include "RUX_AnimationSoundSource.h"
#include "SceneTestSupport.h"
#include "TestDisc.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
class CountingSoundController : public ruxAnimationSoundController
{
public:
    using ruxAnimationSoundController::ruxAnimationSoundController;
    void startPlaying() override { m_log += "start "; }
    void stopPlaying() override { m_log += "stop "; }
    std::string m_log;
};

class SoundSource : public DiscTest
{
protected:
    ruxAnimationSoundSource m_source;
};
}  // namespace

TEST_F(SoundSource, LengthComesFromTheFileSizeAndSamplesFromItsDataTag)
{
    const struct
    {
        size_t size;
        int tagOffset;
        int sampleCount;
        int sampleOffset;  ///< -1 for none
    } cases[] = {
        {176400, 36, 1000, 44},  // two seconds of 16-bit mono at 44,100 Hz, header included
        {64, -1, 0, -1},         // no tag
        {64, 38, 0, -1},         // a tag that is not on a multiple of 4 bytes
        {64, 60, 0, -1},         // a tag without its size word
        {64, 56, 0, 64},         // the size word ends the file: the samples start at its end, and none are there
        {64, 36, 10, 44},        // a size word past the file's end counts only the 20 bytes that follow it
    };
    for (const auto& file : cases)
    {
        m_disc.Write("SOUND.BIN", SoundSampleFile(file.size, file.tagOffset, 2000));
        m_source.SetFileName("SOUND.BIN");
        ASSERT_TRUE(m_source.loadSound()) << file.tagOffset;
        EXPECT_FLOAT_EQ(m_source.GetLength(), static_cast<float>(file.size) / 88200.0f);
        EXPECT_EQ(m_source.GetBufferSize(), static_cast<int>(file.size));
        EXPECT_EQ(m_source.GetSampleCount(), file.sampleCount) << file.tagOffset;
        EXPECT_EQ(m_source.GetSampleData(), file.sampleOffset < 0 ? nullptr : m_source.GetBuffer() + file.sampleOffset)
            << file.tagOffset;
    }
}

TEST_F(SoundSource, AFailedLoadHoldsNoSamples)
{
    m_disc.Write("SOUND.BIN", SoundSampleFile(1000, 0, 400));
    m_source.SetFileName("SOUND.BIN");
    ASSERT_TRUE(m_source.loadSound());
    EXPECT_EQ(m_source.GetSampleCount(), 200);

    m_source.SetFileName("MISSING.BIN");
    EXPECT_FALSE(m_source.loadSound());
    EXPECT_EQ(m_source.GetBuffer(), nullptr);
    EXPECT_EQ(m_source.GetSampleData(), nullptr);
    EXPECT_EQ(m_source.GetSampleCount(), 0);
    EXPECT_EQ(m_source.GetBufferSize(), 0);
    EXPECT_FLOAT_EQ(m_source.GetLength(), 1000 / 88200.0f);  // the failed load leaves the length
}

TEST_F(SoundSource, AShortReadHoldsNoSamplesAndClosesTheFile)
{
    m_disc.Write("SOUND.BIN", SoundSampleFile(1000, 0, 400));
    m_source.SetFileName("SOUND.BIN");
    const qlMediaMode media(false);  // the final disc's read-ahead would try the failed read again
    platform::FailNextRead(DVDResult_Fatal);
    EXPECT_FALSE(m_source.loadSound());
    EXPECT_EQ(m_source.GetBuffer(), nullptr);
    EXPECT_EQ(m_source.GetBufferSize(), 0);
    EXPECT_EQ(m_source.GetSampleCount(), 0);

    EXPECT_TRUE(m_source.loadSound());
    EXPECT_EQ(m_source.GetSampleCount(), 200);
}

TEST_F(SoundSource, AFailedAllocationReportsAndLoadsNothing)
{
    m_disc.Write("SOUND.BIN", SoundSampleFile(176400, 0, 400));
    m_source.SetFileName("SOUND.BIN");

    // The console heap refuses the buffer: the report, and the length from the size alone.
    FatalErrorLog fatalErrors;
    const nuxMemoryAllocateFunction saved = nuxMemoryAllocateCallback;
    g_nuxMemoryManager_ignoreOutOfMemoryErrors = true;
    nuxMemoryAllocateCallback = [](size_t size) { return size >= 100000 ? nullptr : nuxInternal_LowLevelMalloc(size); };
    bool loaded = true;
    {
        platform::ConsoleCodeScope consoleCode;
        loaded = m_source.loadSound();
    }
    nuxMemoryAllocateCallback = saved;
    g_nuxMemoryManager_ignoreOutOfMemoryErrors = false;
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(FatalErrorLog::Holds("Couldn't allocate memory to load sample data\n"));
    EXPECT_EQ(m_source.GetBuffer(), nullptr);
    EXPECT_FLOAT_EQ(m_source.GetLength(), 2.0f);

    // The file was closed each time: it loads now.
    EXPECT_TRUE(m_source.loadSound());
    EXPECT_EQ(m_source.GetSampleCount(), 200);
}

TEST_F(SoundSource, ReadingTheRecordLoadsTheFileAndClonesHoldNoSamples)
{
    m_disc.Write("Sounds/STEP.BIN", SoundSampleFile(8820, 4, 100));
    for (const bool binary : {false, true})
    {
        ruxAnimationSoundSource written;
        written.SetName("Step");
        written.SetFileName("Sounds/STEP.BIN");
        const std::string record =
            qlTestWritten(binary, [&](qlSerialiser& serialiser) { written.SerialiseData(serialiser); });
        ruxAnimationSoundSource read;
        ASSERT_TRUE(qlTestRead(binary, record, [&](qlSerialiser& serialiser) { read.SerialiseData(serialiser); }));
        EXPECT_EQ(read.GetName(), "Step");
        EXPECT_FLOAT_EQ(read.GetLength(), 0.1f);
        EXPECT_EQ(read.GetSampleCount(), 50);
        EXPECT_EQ(read.GetMemorySize(), static_cast<int>(sizeof(read)) + 4 + 15 + 8820);

        const std::unique_ptr<ruAnimationSource> copy(read.Clone());
        const auto& copied = static_cast<const ruxAnimationSoundSource&>(*copy);
        EXPECT_EQ(copied.GetFileName(), "Sounds/STEP.BIN");
        EXPECT_FLOAT_EQ(copied.GetLength(), 0.1f);
        EXPECT_EQ(copied.GetBuffer(), nullptr);
        EXPECT_EQ(copied.GetSampleCount(), 0);
    }
}

TEST_F(SoundSource, ControllersSoundWhilePlayingForward)
{
    m_disc.Write("TWO.BIN", SoundSampleFile(176400, -1, 0));
    m_source.SetFileName("TWO.BIN");
    ASSERT_TRUE(m_source.loadSound());

    // Once: the update that passes the end stops at 0 and calls the stop hook.
    CountingSoundController once(&m_source, nullptr);
    once.Update(0.5f);
    EXPECT_TRUE(once.IsPaused());  // a stopped controller is paused by its update
    once.SetPlaying(true);
    once.Update(1.0f);
    once.Update(0.75f);
    EXPECT_EQ(once.m_log, "start ");
    once.Update(0.5f);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_EQ(once.GetTime(), 0.0f);
    EXPECT_EQ(once.m_log, "start stop ");

    // Pausing lasts only until the next update.
    CountingSoundController paused(&m_source, nullptr);
    paused.SetPlaying(true);
    paused.SetPaused(true);
    paused.Update(0.25f);
    EXPECT_FALSE(paused.IsPaused());
    EXPECT_FLOAT_EQ(paused.GetTime(), 0.25f);

    // A loop restarts the clip within the update that wraps.
    CountingSoundController loop(&m_source, nullptr);
    loop.SetPlaybackType(ruAnimationPlaybackType_Loop);
    loop.SetPlaying(true);
    loop.Update(1.0f);
    loop.Update(1.5f);
    EXPECT_FLOAT_EQ(loop.GetTime(), 0.5f);
    EXPECT_EQ(loop.m_log, "start stop start ");
    EXPECT_TRUE(loop.IsSounding());

    // The reverse flag silences the clip but the time runs on forwards.
    loop.SetPlayReverse(true);
    loop.Update(0.25f);
    EXPECT_FALSE(loop.IsSounding());
    EXPECT_FLOAT_EQ(loop.GetTime(), 0.75f);
}
