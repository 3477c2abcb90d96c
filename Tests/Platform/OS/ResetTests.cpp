/*
 * Checks the reset button's state, the message and exit status of two kinds of reset, and the log
 * of a typical reset sequence. The log test makes the calls between StartCallLog and StopCallLog,
 * then compares the recorded text, arguments included, entry by entry.
 */
#include <gtest/gtest.h>

#include "AI.h"
#include "DVD.h"
#include "LC.h"
#include "OS.h"
#include "PAD.h"
#include "PlatformControl.h"
#include "VI.h"

TEST(Reset, TheButtonReadsAsHeldWhilePressed)
{
    EXPECT_FALSE(OSGetResetButtonState());
    platform::PressResetButton();
    EXPECT_TRUE(OSGetResetButtonState());
    platform::ReleaseResetButton();
    EXPECT_FALSE(OSGetResetButtonState());
}

TEST(Reset, ResettingEndsTheRunWithStatus0AndSaysWhichKind)
{
    // The reset ends the process, so it runs in a child. The pattern is a regular expression,
    // hence the escaped brackets.
    EXPECT_EXIT(OSResetSystem(OSReset_HotReset, 0, false), testing::ExitedWithCode(0),
                "The console was reset \\(hot reset\\)");
    EXPECT_EXIT(OSResetSystem(OSReset_Restart, 0, false), testing::ExitedWithCode(0),
                "The console was reset \\(restart\\)");
}

TEST(Reset, TheCallsOfAResetSequenceAreLoggedInOrder)
{
    platform::StartCallLog(false);
    LCDisable();
    PADRecalibrate(PADAllChannels);
    // This check and the one after AIInit give the two AICheckInit() entries expected below;
    // AIInit itself leaves no entry.
    if (AICheckInit())
    {
        ADD_FAILURE() << "the audio interface was never started";
    }
    AIInit(nullptr);
    ASSERT_TRUE(AICheckInit());
    AISetStreamVolLeft(0);
    AISetStreamVolRight(0);
    AISetStreamPlayState(AIStream_Stopped);
    DVDCancelStreamAsync(nullptr, nullptr);
    VISetBlack(true);
    VISetPostRetraceCallback(nullptr);
    VIFlush();
    VIWaitForRetrace();
    const uint32_t motors[PADChannelCount] = {PADMotor_Stop, PADMotor_Stop, PADMotor_Stop, PADMotor_Stop};
    PADControlAllMotors(motors);
    platform::StopCallLog();
    // Made after the log has stopped: a second VIFlush() entry at the end would fail the
    // comparison.
    VIFlush();
    const std::vector<std::string> expected = {
        "LCDisable()",
        "PADRecalibrate(0xF0000000)",
        "AICheckInit()",
        "AICheckInit()",
        "AISetStreamVolLeft(0)",
        "AISetStreamVolRight(0)",
        "AISetStreamPlayState(0)",
        "DVDCancelStreamAsync(null)",
        "VISetBlack(true)",
        "VISetPostRetraceCallback(null)",
        "VIFlush()",
        "VIWaitForRetrace()",
        "PADControlAllMotors(0, 0, 0, 0)",
    };
    EXPECT_EQ(platform::TakeCallLog(), expected);
    // Logged calls still take effect: the flush and retrace above made the black setting current.
    EXPECT_TRUE(platform::IsBlack());
}
