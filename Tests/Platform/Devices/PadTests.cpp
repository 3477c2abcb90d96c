/*
 * Checks the pad calls against simulated pads. Tests post events or failures on the platform side
 * and see what PADRead then reports for each channel, or send motor commands and read them back
 * from the platform. A pad has to be both plugged in and known to its channel before it answers,
 * and only channel 0 starts that way.
 */
#include "PAD.h"
#include "PlatformControl.h"

#include <gtest/gtest.h>

namespace
{

using platform::PadEventKind;

// Resets the simulated pads before PADInit and again afterwards, so that pads plugged in or
// buttons held by one test do not reach the next.
class Pads : public testing::Test
{
protected:
    void SetUp() override
    {
        platform::ResetPads();
        PADInit();
    }
    void TearDown() override { platform::ResetPads(); }

    PADStatus m_status[PADChannelCount];
};

}  // namespace

TEST_F(Pads, APadAtPowerOnAnswersAndTheOthersAreAbsent)
{
    platform::PostPadEvent({.port = 0, .kind = PadEventKind::Press, .button = PADButton_A});
    platform::PostPadEvent({.port = 0, .kind = PadEventKind::Stick, .x = -128, .y = 127});
    // The return value is a mask of the channels whose pad has a motor, so absent pads leave their
    // bits clear.
    EXPECT_EQ(PADRead(m_status), PADChannelBit(0));  // every pad has a motor
    EXPECT_EQ(m_status[0].error, PADError_None);
    EXPECT_EQ(m_status[0].buttons, PADButton_A);
    EXPECT_EQ(m_status[0].stickX, -128);  // not clamped by the read
    for (int32_t channel = 1; channel < PADChannelCount; ++channel)
    {
        EXPECT_EQ(m_status[channel].error, PADError_NoController);
        EXPECT_EQ(m_status[channel].buttons, 0);
    }
}

TEST_F(Pads, ClampKeepsSticksAndTriggersInTheirRanges)
{
    // The first row lies outside the limits: sticks end at 40 either way, C sticks at 31 and
    // triggers at 150, so 151 becomes 150. Analog A keeps its 255. The second row lies on the
    // limits or within them and must come back unchanged.
    const struct
    {
        PADStatus in;
        PADStatus out;
    } cases[] = {
        {{.stickX = -128,
          .stickY = 127,
          .cStickX = 127,
          .cStickY = -128,
          .leftTrigger = 255,
          .rightTrigger = 151,
          .analogA = 255},
         {.stickX = -40,
          .stickY = 40,
          .cStickX = 31,
          .cStickY = -31,
          .leftTrigger = 150,
          .rightTrigger = 150,
          .analogA = 255}},
        {{.stickX = 39, .stickY = -40, .cStickX = -30, .cStickY = 31, .leftTrigger = 150, .rightTrigger = 0},
         {.stickX = 39, .stickY = -40, .cStickX = -30, .cStickY = 31, .leftTrigger = 150, .rightTrigger = 0}},
    };
    for (const auto& c : cases)
    {
        PADStatus status[PADChannelCount] = {c.in, c.in, c.in, c.in};
        PADClamp(status);
        for (const PADStatus& pad : status)
        {
            EXPECT_EQ(pad.stickX, c.out.stickX);
            EXPECT_EQ(pad.stickY, c.out.stickY);
            EXPECT_EQ(pad.cStickX, c.out.cStickX);
            EXPECT_EQ(pad.cStickY, c.out.cStickY);
            EXPECT_EQ(pad.leftTrigger, c.out.leftTrigger);
            EXPECT_EQ(pad.rightTrigger, c.out.rightTrigger);
            EXPECT_EQ(pad.analogA, c.out.analogA);
        }
    }
}

TEST_F(Pads, APadPluggedInAnswersOnceItsChannelIsReset)
{
    platform::PostPadEvent({.port = 2, .kind = PadEventKind::Connect});
    PADRead(m_status);
    EXPECT_EQ(m_status[2].error, PADError_NoController);
    // Resetting another channel does not bring the new pad in; only a reset of channel 2 does.
    // Unplugging needs no reset and shows at the next read.
    PADReset(PADChannelBit(1));
    PADRead(m_status);
    EXPECT_EQ(m_status[2].error, PADError_NoController);
    PADReset(PADChannelBit(2));
    EXPECT_EQ(PADRead(m_status), PADChannelBit(0) | PADChannelBit(2));
    EXPECT_EQ(m_status[2].error, PADError_None);

    platform::PostPadEvent({.port = 2, .kind = PadEventKind::Disconnect});
    PADRead(m_status);
    EXPECT_EQ(m_status[2].error, PADError_NoController);
}

TEST_F(Pads, AFailedReadIsTransientAndMotorsFollowTheirCommands)
{
    platform::PostPadEvent({.port = 0, .kind = PadEventKind::TriggerLeft, .x = 200});
    // Fails one read only. That read reports the trigger as 0, yet the event is not lost: the next
    // read gives 200.
    platform::FailNextPadRead(0, PADError_Transfer);
    PADRead(m_status);
    EXPECT_EQ(m_status[0].error, PADError_Transfer);
    EXPECT_EQ(m_status[0].leftTrigger, 0);
    PADRead(m_status);
    EXPECT_EQ(m_status[0].error, PADError_None);
    EXPECT_EQ(m_status[0].leftTrigger, 200);

    PADControlMotor(0, PADMotor_Rumble);
    EXPECT_EQ(platform::GetPadMotor(0), PADMotor_Rumble);
    // One command for each channel, in channel order, so the first entry replaces the rumble on
    // channel 0.
    const uint32_t stop[PADChannelCount] = {PADMotor_StopHard, PADMotor_Stop, PADMotor_Stop, PADMotor_Stop};
    PADControlAllMotors(stop);
    EXPECT_EQ(platform::GetPadMotor(0), PADMotor_StopHard);
}
