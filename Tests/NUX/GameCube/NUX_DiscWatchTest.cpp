/*
 * Drives the reset button, the disc cover and drive errors on a simulated console and checks which
 * calls follow. Time passes in retraces, advanced by hand or by a schedule, and the tests then
 * read LCGetError() or call one of the checking functions. Paths that end in a system reset run in
 * a child process, whose echoed call log is matched against the expected lines. The fixture puts a
 * recorder in place of the error screen and clears the error and reset globals afterwards, because
 * they outlast a test.
 */
#include "NUX_DiscWatch.h"
#include "NUX_DiscErrorScreen.h"
#include "NUX_PlatformSupport_GameCube.h"
#include "NUX_RetraceSchedule.h"

#include "AI.h"
#include "OS.h"
#include "PlatformControl.h"
#include "TestDisc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The flags passed to the error screen in call order: 1 draws it, 0 takes it down. SetUp() empties
// the list, so a test sees its own calls only.
std::vector<int> s_screenCalls;

// The call also goes into the platform log, so that a child process shows where the screen calls
// fall among the platform's own.
void RecordScreen(int show)
{
    s_screenCalls.push_back(show);
    platform::LogCall("DisplayDVDError(%d)", show);
}

/// A pattern that matches exactly these lines of the call log, as the stand-in echoes them to standard error.
std::string LogLines(const std::vector<std::string>& lines)
{
    std::string pattern;
    for (const std::string& line : lines)
    {
        for (const char character : line)
        {
            // A line such as "VIFlush()" becomes "VIFlush\(\)". Unescaped, the parentheses would
            // form an empty group and the pattern would look for "VIFlush" followed directly by
            // the line end.
            if (std::string("()[]{}.*+?|^$\\").find(character) != std::string::npos)
            {
                pattern += '\\';
            }
            pattern += character;
        }
        pattern += '\n';
    }
    return pattern;
}

// The first list is taken by value, so appending to it leaves a shared list such as c_resetEnd
// unchanged and calls can be nested.
std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// What comes just before OSResetSystem on the paths that blank the picture: black is set and
// flushed, then three retraces pass.
const std::vector<std::string> c_resetEnd = {
    "VISetBlack(true)",   "VISetPostRetraceCallback(callback)", "VIFlush()", "VIWaitForRetrace()", "VIWaitForRetrace()",
    "VIWaitForRetrace()",
};

/// The drive reports a problem only while a command waits, so this leaves a read pending.
void StartARead(TestDisc& disc)
{
    disc.Write("Pending.bin", CountingBytes(4096));
    // The read is still pending when this function returns, so the file record and the buffer must
    // outlive it; hence both are static.
    static DVDFileInfo s_file;
    static uint8_t s_buffer[4096] __attribute__((aligned(32)));
    ASSERT_TRUE(DVDOpen("Pending.bin", &s_file));
    ASSERT_TRUE(DVDReadAsyncPrio(
        &s_file, s_buffer, sizeof(s_buffer), 0, [](int32_t, DVDFileInfo*) {}, 2));
}

// The button stays down for two retraces and one more passes after the release, since a reset is
// recorded only once the button has been let go.
void PressAndRelease()
{
    platform::PressResetButton();
    platform::AdvanceRetraces(2);
    platform::ReleaseResetButton();
    platform::AdvanceRetraces(1);
}

class DiscWatch : public DiscTest
{
protected:
    void SetUp() override
    {
        nuxStartupPlatformEnvironment();
        DisplayDVDError = RecordScreen;
        s_screenCalls.clear();
    }

    void TearDown() override
    {
        // The globals are cleared last, so that anything the final retrace still records does not
        // reach the next test.
        DiscTest::TearDown();
        platform::AdvanceRetraces(1);
        g_currentDVDError = nuxDVDError_None;  // a reset request stays until the console resets
        doReset = false;
        nux_initial_load = 0;
    }
};
}  // namespace

TEST_F(DiscWatch, AResetActsWhenTheButtonIsLetGo)
{
    platform::PressResetButton();
    platform::AdvanceRetraces(5);
    // Five retraces with the button held record nothing yet; the press alone is not a request.
    EXPECT_EQ(LCGetError(), nuxDVDError_None);
    platform::ReleaseResetButton();
    platform::AdvanceRetraces(1);
    EXPECT_EQ(LCGetError(), nuxDVDError_Reset);

    // The music stream's wait leaves it to the next end of frame outside the initial load.
    DVDStreamingCheckStatus();
    EXPECT_EQ(LCGetError(), nuxDVDError_Reset);
    EXPECT_TRUE(s_screenCalls.empty());
}

// With nux_initial_load set, the same call that leaves a reset pending in the test above ends the
// process. The log goes straight to the reset, without blanking the picture or waiting for the
// drawing.
TEST_F(DiscWatch, ResetDuringTheLoadRestartsAtOnce)
{
    EXPECT_EXIT(
        {
            nux_initial_load = 1;
            PressAndRelease();
            platform::StartCallLog(true);
            DVDStreamingCheckStatus();
        },
        testing::ExitedWithCode(0), LogLines({"OSResetSystem(0, 0, false)"}));
}

// AIInit() makes the difference to the disc wait below: after AICheckInit() the stream is
// silenced, stopped and cancelled, and only then does the code wait for the drawing. Each expected
// line ends in a line break, so no other call may stand between two of them.
TEST_F(DiscWatch, ResetAtTheEndOfAFrameWaitsForTheDrawingAndStopsTheStream)
{
    EXPECT_EXIT(
        {
            AIInit(nullptr);
            PressAndRelease();
            platform::StartCallLog(true);
            nuxCheckAndReset();
        },
        testing::ExitedWithCode(0),
        LogLines(Joined({"LCDisable()", "PADRecalibrate(0xF0000000)", "AICheckInit()", "AISetStreamVolLeft(0)",
                         "AISetStreamVolRight(0)", "AISetStreamPlayState(0)", "DVDCancelStreamAsync(null)",
                         "GXWaitDrawDone()"},
                        Joined(c_resetEnd, {"OSResetSystem(0, 0, false)"}))));
}

// Audio is not initialised here, so no stream calls follow AICheckInit(). The frame is aborted
// before the wait for the drawing, unlike at the end of a frame.
TEST_F(DiscWatch, ResetDuringADiscWaitAbortsTheFrame)
{
    EXPECT_EXIT(
        {
            PressAndRelease();
            platform::StartCallLog(true);
            GCCheckResetAndDVDError();
        },
        testing::ExitedWithCode(0),
        LogLines(
            Joined({"LCDisable()", "PADRecalibrate(0xF0000000)", "AICheckInit()", "GXAbortFrame()", "GXWaitDrawDone()"},
                   Joined(c_resetEnd, {"OSResetSystem(0, 0, false)"}))));
}

// The press and release come from the schedule, because GCCheckResetAndDVDError() stays in its
// loop while the cover is open. The group with "+" is added outside LogLines(), which would escape
// it, and accepts one or more passes of stopping the motors and drawing the screen. The first
// argument of OSResetSystem is 1 here, where the other resets pass 0.
TEST_F(DiscWatch, ResetWhileTheErrorScreenIsUpHidesItAndResetsHotWithoutWaiting)
{
    EXPECT_EXIT(
        {
            StartARead(m_disc);
            platform::OpenCover();
            platform::AdvanceRetraces(1);
            nuxRetraceSchedule schedule;
            schedule.At(3, platform::PressResetButton);
            schedule.At(5, platform::ReleaseResetButton);
            platform::StartCallLog(true);
            GCCheckResetAndDVDError();
        },
        testing::ExitedWithCode(0),
        "(" + LogLines({"PADControlAllMotors(0, 0, 0, 0)", "DisplayDVDError(1)"}) + ")+" +
            LogLines(Joined({"DisplayDVDError(0)", "LCDisable()", "PADRecalibrate(0xF0000000)"},
                            Joined(c_resetEnd, {"OSResetSystem(1, 0, false)"}))));
}

TEST_F(DiscWatch, AReadWaitsWhileTheCoverIsOpenAndThenCompletes)
{
    const std::vector<uint8_t> contents = CountingBytes(256 * 1024);
    m_disc.Write("Big.bin", contents);
    DVDFileInfo file;
    ASSERT_TRUE(DVDOpen("Big.bin", &file));

    std::vector<uint8_t> buffer(contents.size() + 32);
    // Rounds up to the next multiple of 32: an address ending in 8 gives (8 + 31) / 32 * 32 = 32,
    // 24 bytes further on. The 32 spare bytes in the buffer cover the largest such move, 31.
    auto* aligned = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(buffer.data()) + 31) / 32 * 32);
    nuxRetraceSchedule schedule;
    // The cover is open from retrace 1 to retrace 20, so the lower bound of 10 screen calls leaves
    // room for some variation in timing.
    schedule.At(1, platform::OpenCover);
    schedule.At(20, platform::CloseCover);
    EXPECT_EQ(nuxDVDRead(&file, aligned, static_cast<int32_t>(contents.size()), 0),
              static_cast<int32_t>(contents.size()));
    EXPECT_TRUE(std::equal(contents.begin(), contents.end(), aligned));

    // The screen was drawn each retrace while the cover was open and taken down once at the end.
    ASSERT_GE(s_screenCalls.size(), 10u);
    EXPECT_EQ(s_screenCalls.back(), 0);
    EXPECT_EQ(std::count(s_screenCalls.begin(), s_screenCalls.end(), 0), 1);
}

TEST_F(DiscWatch, FailedAndRefusedReads)
{
    m_disc.Write("Small.bin", CountingBytes(64));
    DVDFileInfo file;
    ASSERT_TRUE(DVDOpen("Small.bin", &file));
    alignas(32) uint8_t buffer[64];

    EXPECT_EQ(nuxDVDRead(&file, buffer, 64, 4096), -1);  // past the end: cannot be issued
    platform::FailNextRead(DVDResult_Fatal);
    EXPECT_LT(nuxDVDRead(&file, buffer, 64, 0), 0);
    // The injected failure applies to one read, so the same request now succeeds. After refusal,
    // failure and success alike, dvd_cb_waiting must be back at 0.
    EXPECT_EQ(nuxDVDRead(&file, buffer, 64, 0), 64);
    EXPECT_EQ(dvd_cb_waiting, 0);
}

TEST_F(DiscWatch, AFatalDriveErrorIsNeverReplaced)
{
    EXPECT_EXIT(
        {
            platform::SetDiscCondition(platform::DiscCondition::Fatal);
            StartARead(m_disc);
            platform::AdvanceRetraces(2);
            PressAndRelease();
            std::exit(LCGetError() == nuxDVDError_Fatal ? 3 : 4);
        },
        testing::ExitedWithCode(3), "");
}

TEST_F(DiscWatch, ErrorMessagesFollowTheTelevisionAndTheLanguage)
{
    struct Case
    {
        uint32_t m_tvFormat;
        uint8_t m_language;
        const Message* m_table;
    };
    // On NTSC the language setting is ignored, so German still gives English. PAL and MPAL follow
    // the setting, and a language with no table, such as 9, falls back to English.
    const Case cases[] = {
        {VITvFormat_Ntsc, OSLanguage_German, ErrorMessagesEnglish},
        {VITvFormat_Pal, OSLanguage_German, ErrorMessagesGerman},
        {VITvFormat_Pal, OSLanguage_French, ErrorMessagesFrench},
        {VITvFormat_Mpal, OSLanguage_Spanish, ErrorMessagesSpanish},
        {VITvFormat_Pal, OSLanguage_Italian, ErrorMessagesItalian},
        {VITvFormat_Pal, 9, ErrorMessagesEnglish},
    };
    const platform::Options saved = platform::GetOptions();
    for (const Case& check : cases)
    {
        platform::Options options = saved;
        options.tvFormat = check.m_tvFormat;
        options.language = check.m_language;
        platform::SetOptions(options);
        DVDInitErrorChecking();
        EXPECT_EQ(ErrorMessages, check.m_table) << check.m_tvFormat << " " << int{check.m_language};
    }
    platform::SetOptions(saved);
    // ErrorMessages is a global chosen by this call, so restoring the options alone would leave
    // the last case's table in place.
    DVDInitErrorChecking();
}
