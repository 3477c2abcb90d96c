/*
 * Tests the platform-independent sound classes through minimal subclasses, without playing any
 * sound. It covers what the base classes do themselves: clamping values, reporting version
 * mismatches, tracking frames and startup, and shutting down in order.
 */
#include <gtest/gtest.h>

#include "NUX_CapturedOutput.h"
#include "NUX_PerformanceManager.h"
#include "OL_AudioDeviceBase.h"
#include "OL_PerformanceManager.h"
#include "OL_System.h"
#include "OL_ToneLibrary.h"
#include "OL_Voice3D.h"
#include "SceneTestSupport.h"

namespace
{

// Keeps the loudness that the base class passes on, after its clamping. The initial -1 lies
// outside the unit range, so it shows when nothing was passed.
class RecordingVoice : public olVoice3D
{
public:
    using olVoice3D::olVoice3D;
    bool DoIsAttributeSupported(Attribute) const override { return false; }
    void DoSetLoudness(float loudness) override { m_loudness = loudness; }
    float m_loudness = -1.0f;
};

class PlainDevice : public olAudioDeviceBase
{
};

class EmptyBank : public olToneLibrary
{
public:
    using olToneLibrary::olToneLibrary;
    bool DoIsAttributeSupported(Attribute) const override { return false; }
};

// Turns performance warnings on for a scope and puts the earlier mode back at its end, even when
// an assertion leaves the test early. It cannot be copied, as each copy would restore the mode
// again.
class PerformanceWarnings
{
public:
    PerformanceWarnings() : m_saved(nuxPerformanceManagerGetMode())
    {
        nuxPerformanceManagerSetMode(nuxPerformanceMode_Warn);
    }
    ~PerformanceWarnings() { nuxPerformanceManagerSetMode(m_saved); }
    PerformanceWarnings(const PerformanceWarnings&) = delete;
    PerformanceWarnings& operator=(const PerformanceWarnings&) = delete;

private:
    nuxPerformanceMode m_saved;
};

TEST(SoundInterface, LoudnessIsClampedToTheUnitRange)
{
    PlainDevice device;
    RecordingVoice voice(0, device);
    for (const auto& [given, passed] : {std::pair{-0.5f, 0.0f}, {2.0f, 1.0f}, {0.3f, 0.3f}})
    {
        voice.SetLoudness(given);
        EXPECT_EQ(voice.m_loudness, passed);
    }
}

TEST(SoundInterface, AMismatchedBuildIsReportedAndTheCallerGoesOn)
{
    FatalErrorLog errors;
    olSystem::CheckVersion(0x30100016, 6);
    EXPECT_TRUE(FatalErrorLog::Messages().empty());
    // Only the configuration differs, 7 against the library's 6, and that is enough for a report.
    // The call still returns, so the test can read the message.
    olSystem::CheckVersion(0x30100016, 7);
    ASSERT_EQ(FatalErrorLog::Messages().size(), 1u);
    EXPECT_EQ(FatalErrorLog::Messages()[0], "olSystem::CheckBuildVersion() -- version/configuration mismatch\n"
                                            "   client:  version=30100016 configuration=00000007\n"
                                            "   library: version=30100016 configuration=00000006\n");
}

TEST(SoundInterface, TheFrameFlagAndTheLibraryStateFollowTheirCalls)
{
    PlainDevice device;
    EXPECT_FALSE(device.IsInFrame());
    device.BeginFrame();
    EXPECT_TRUE(device.IsInFrame());
    device.EndFrame();
    EXPECT_FALSE(device.IsInFrame());

    EXPECT_TRUE(olSystem::StartupInternal());
    EXPECT_TRUE(olSystemInternal::s_isRunning);
    ASSERT_NE(olPerformanceManager::s_instance, nullptr);
    EXPECT_EQ(olPerformanceManager::s_instance->TimerNames()[1], "EndFrameTime");
    olSystem::Shutdown();
    EXPECT_FALSE(olSystemInternal::s_isRunning);
    EXPECT_EQ(olPerformanceManager::s_instance, nullptr);

    EXPECT_TRUE(EmptyBank(0, device).DoIsAvailable());
}

TEST(SoundInterface, DeletingAStartedDeviceShutsItDownOnceWithItsWarningsInOrder)
{
    PerformanceWarnings warn;
    olAudioDeviceBase* device = olAudioDeviceManager::CreateDevice();
    device->Startup();
    // Capturing starts after the startup, so the text holds only what the deletion writes.
    nuxCapturedOutput output;
    olAudioDeviceManager::DeleteDevice(device);
    const std::string text = output.Take();
    EXPECT_EQ(olAudioDeviceBase::s_instance, nullptr);
    const size_t remove = text.find("olAudioDeviceManager::DeleteDevice(olAudioDeviceBase *)");
    const size_t shutdown = text.find("olAudioDeviceBase::Shutdown()");
    const size_t destroy = text.find("olAudioDeviceBase::~olAudioDeviceBase()");
    EXPECT_LT(remove, shutdown);
    EXPECT_LT(shutdown, destroy);
    // A text that is not found gives npos, the largest value. With the two comparisons above, this
    // check therefore proves that all three warnings are present and in order.
    EXPECT_NE(destroy, std::string::npos);
    // The search goes on just past the first shutdown warning: the destructor must not shut the
    // device down a second time.
    EXPECT_EQ(text.find("olAudioDeviceBase::Shutdown()", shutdown + 1), std::string::npos);
}

}  // namespace
