/*
 * Checks the text scripts that drive the platform: how ParseScript turns lines into events, how it
 * refuses a bad line, and when the events take effect. The first two tests only parse. The last
 * gives the parsed events to SetScript and moves the retrace count on, watching the drive, the
 * reset button and the pad queue change. The script and the queue belong to the platform rather
 * than to a test, so that test empties both before it ends.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "DVD.h"
#include "OS.h"
#include "PlatformControl.h"
#include "TestDisc.h"
#include "VI.h"

using platform::PadEventKind;
using platform::ScriptEventKind;

// Ten lines give eight events, as the comment and the blank line give none. Events are sorted by
// retrace, and the two at 60 keep the order they have in the text: the disc first, then the pad.
TEST(Script, LinesBecomeEventsInRetraceOrder)
{
    const std::string text = "# a comment\n"
                             "120 cover open\n"
                             "\n"
                             "60   disc wrong\n"
                             "60 pad 2 press START\n"
                             "61 pad 0 stick -128 127\n"
                             "62 pad 1 trigger R 255\n"
                             "63 pad 3 disconnect\n"
                             "200 screenshot shot.png\n"
                             "10 reset\n";
    std::vector<platform::ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(platform::ParseScript(text, &events, &error)) << error;
    ASSERT_EQ(events.size(), 8u);
    // The reset at retrace 10 is written last but comes first.
    EXPECT_EQ(events[0].kind, ScriptEventKind::Reset);
    EXPECT_EQ(events[1].kind, ScriptEventKind::DiscWrong);
    EXPECT_EQ(events[1].retrace, 60u);
    EXPECT_EQ(events[2].kind, ScriptEventKind::Pad);
    EXPECT_EQ(events[2].pad.port, 2);
    EXPECT_EQ(events[2].pad.kind, PadEventKind::Press);
    EXPECT_EQ(events[2].pad.button, platform::PadButton_Start);
    EXPECT_EQ(events[3].pad.kind, PadEventKind::Stick);
    EXPECT_EQ(events[3].pad.x, -128);
    EXPECT_EQ(events[3].pad.y, 127);
    EXPECT_EQ(events[4].pad.kind, PadEventKind::TriggerRight);
    // A trigger has one value, and it travels in x.
    EXPECT_EQ(events[4].pad.x, 255);
    EXPECT_EQ(events[5].pad.kind, PadEventKind::Disconnect);
    EXPECT_EQ(events[6].kind, ScriptEventKind::CoverOpen);
    EXPECT_EQ(events[7].kind, ScriptEventKind::Screenshot);
    EXPECT_EQ(events[7].file, "shot.png");
}

TEST(Script, ABadLineIsNamedWithTheReason)
{
    const std::pair<const char*, const char*> cases[] = {
        {"10 cover shut", "line 1: unknown event \"cover\""},
        {"\nten reset", "line 2: a line starts with the retrace, a number, not \"ten\""},
        {"10", "line 1: a retrace needs an event"},
        {"10 pad 4 press A", "line 1: a pad event needs a port from 0 to 3 and what happens"},
        {"10 pad 0 press Q", "line 1: no button is called Q"},
        {"10 pad 0 stick 0 200", "line 1: a stick takes X and Y from -128 to 127"},
        {"10 pad 0 trigger L 256", "line 1: a trigger takes a value from 0 to 255"},
        {"10 reset now", "line 1: unknown event \"reset\""},
        {"10 screenshot", "line 1: unknown event \"screenshot\""},
    };
    for (const auto& [text, message] : cases)
    {
        std::vector<platform::ScriptEvent> events;
        std::string error;
        EXPECT_FALSE(platform::ParseScript(text, &events, &error)) << text;
        EXPECT_EQ(error, message);
    }
}

TEST_F(DiscTest, ScriptEventsRunAtTheirRetrace)
{
    m_disc.Write("file.bin", CountingBytes(64));
    // Starts just after a retrace, so the count read next holds while the script is built from it.
    VIWaitForRetrace();
    const uint32_t now = VIGetRetraceCount();
    std::vector<platform::ScriptEvent> events;
    std::string error;
    // With the count at N, the cover opens and reset is pressed at N+2, the pad event falls due at
    // N+3, and the cover closes at N+5.
    const std::string text = std::to_string(now + 2) + " cover open\n" + std::to_string(now + 2) + " reset\n" +
                             std::to_string(now + 3) + " pad 1 press A\n" + std::to_string(now + 5) + " cover close\n";
    ASSERT_TRUE(platform::ParseScript(text, &events, &error)) << error;
    platform::SetScript(events);

    DVDFileInfo file;
    ASSERT_TRUE(DVDOpen("file.bin", &file));
    alignas(32) static unsigned char buffer[64];
    // Static because the callbacks are lambdas without captures, and set to zero by hand because a
    // static keeps its value if the test is run again.
    static int done = 0;
    done = 0;
    ASSERT_TRUE(DVDReadAsyncPrio(
        &file, buffer, 64, 0, [](int32_t, DVDFileInfo*) { ++done; }, DVDPriority_Normal));
    platform::AdvanceRetraces(2);  // the read is quicker than a retrace
    EXPECT_EQ(done, 1);
    // Issued at N+2 with the cover already open, so it stays pending until the drive has a closed
    // cover and has spun up.
    ASSERT_TRUE(DVDReadAsyncPrio(
        &file, buffer, 64, 0, [](int32_t, DVDFileInfo*) { ++done; }, DVDPriority_Normal));
    platform::AdvanceRetraces(1);
    EXPECT_EQ(DVDGetDriveStatus(), DVDStatus_CoverOpen);
    EXPECT_TRUE(OSGetResetButtonState());
    const std::vector<platform::PadEvent> pads = platform::TakeDuePadEvents();
    ASSERT_EQ(pads.size(), 1u);
    EXPECT_EQ(pads[0].port, 1);
    // Taking the due events removes them from the queue.
    EXPECT_TRUE(platform::TakeDuePadEvents().empty());
    // A posted event is due at once, with no retrace in between.
    platform::PostPadEvent({.port = 3, .kind = PadEventKind::Connect});
    ASSERT_EQ(platform::TakeDuePadEvents().size(), 1u);

    platform::AdvanceRetraces(2);
    EXPECT_EQ(DVDGetDriveStatus(), DVDStatus_Busy);  // spinning up
    // Reaches N+9, past the release of the button at N+8.
    platform::AdvanceRetraces(4);
    EXPECT_FALSE(OSGetResetButtonState());  // let go six retraces after the press
    platform::AdvanceRetraces(20);
    EXPECT_EQ(done, 2);
    platform::SetScript({});
}
