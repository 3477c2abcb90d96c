/*
 * Drives a test peripheral frame by frame and checks the bit sets it derives from its raw
 * controls. A test gives button names their bits through Configure(), sets `m_down` or `m_raw` on
 * the controls directly, and calls Step(), which updates the pad once and returns its down,
 * current and up bits as one Frame. Order matters: a raw change shows up only after the next
 * update, and down and up describe the change since the update before.
 */
#include "IL_PeripheralConfig.h"
#include "IL_TestPeripheral.h"

#include <gtest/gtest.h>

namespace
{

constexpr ilButtonBits c_bitA = 0x1;
constexpr ilButtonBits c_bitB = 0x2;
// Given to two buttons at once in the test of shared bits.
constexpr ilButtonBits c_shared = 0x80000000;

/// A configuration giving "A" and "B" their bits and mapping "X" to index 7.
ilPeripheralConfig MakeConfig()
{
    ilPeripheralConfig config(ilPeripheralType_Gamepad);
    config.ButtonMapping().insert("A", c_bitA);
    config.ButtonMapping().insert("B", c_bitB);
    config.AxisMapping().insert("X", 7);
    return config;
}

// The bit sets after one update, compared together so that an unexpected bit in one of them cannot
// go unnoticed.
struct Frame
{
    ilButtonBits down;
    ilButtonBits current;
    ilButtonBits up;
};

Frame Step(ilTestPeripheral& pad)
{
    // False leaves LastButtonDown() untracked, which the bit sets do not depend on.
    pad.Update(false);
    return {pad.ButtonDown(), pad.ButtonCurrent(), pad.ButtonUp()};
}

// Stands in the same namespace as Frame, as does the output operator, so that the macros of gtest
// find both by argument lookup.
bool operator==(const Frame& a, const Frame& b)
{
    return a.down == b.down && a.current == b.current && a.up == b.up;
}

std::ostream& operator<<(std::ostream& out, const Frame& frame)
{
    return out << "down " << frame.down << " current " << frame.current << " up " << frame.up;
}

}  // namespace

TEST(Peripheral, AHeldButtonGoesDownOnceAndUpAfterRelease)
{
    ilTestPeripheral pad;
    ilPeripheralConfig config = MakeConfig();
    ASSERT_TRUE(pad.Configure(&config, false));
    pad.m_button[0]->m_down = true;
    EXPECT_EQ(Step(pad), (Frame{c_bitA, c_bitA, 0}));
    // Held for a second frame, the button stays in current but no longer counts as going down.
    EXPECT_EQ(Step(pad), (Frame{0, c_bitA, 0}));
    pad.m_button[0]->m_down = false;
    // The release shows for one frame; the step after it is silent again.
    EXPECT_EQ(Step(pad), (Frame{0, 0, c_bitA}));
    EXPECT_EQ(Step(pad), (Frame{0, 0, 0}));
}

TEST(Peripheral, ClearedBitsStaySilentUntilTheirButtonIsReleased)
{
    ilTestPeripheral pad;
    ilPeripheralConfig config = MakeConfig();
    pad.Configure(&config, false);
    pad.m_button[0]->m_down = true;
    pad.m_button[1]->m_down = true;
    Step(pad);
    // Both buttons are held here. Clearing takes A's bit out at once, without reporting it as
    // released.
    pad.ButtonClear(c_bitA);
    EXPECT_EQ(pad.ButtonCurrent(), c_bitB);
    EXPECT_EQ(pad.ButtonUp(), 0u);
    // A is still held but stays hidden, and its disappearance from current does not count as up.
    EXPECT_EQ(Step(pad), (Frame{0, c_bitB, 0}));
    pad.m_button[0]->m_down = false;
    EXPECT_EQ(Step(pad), (Frame{0, c_bitB, 0}));  // no up-transition for a cleared bit
    pad.m_button[0]->m_down = true;
    // The release in the frame before ended the hiding, so a new press counts as a fresh down: 0x1
    // goes down while current is 0x1 | 0x2 = 0x3.
    EXPECT_EQ(Step(pad), (Frame{c_bitA, c_bitA | c_bitB, 0}));
}

TEST(Peripheral, AButtonHeldUnderAClearedBitWaitsForItsOwnRelease)
{
    // "A" and "C" carry one bit; "C" is let go first, which lifts the bit, but "A" was held through the clear.
    ilTestPeripheral pad;
    ilPeripheralConfig config(ilPeripheralType_Gamepad);
    config.ButtonMapping().insert("A", c_shared);
    config.ButtonMapping().insert("C", c_shared);
    pad.Configure(&config, false);
    pad.m_button[0]->m_down = true;
    pad.m_button[2]->m_down = true;
    EXPECT_EQ(Step(pad), (Frame{c_shared, c_shared, 0}));
    pad.ButtonClear(c_shared);
    pad.m_button[2]->m_down = false;
    // C's release ends the clearing of the shared bit, yet A, still held since before the clear,
    // must not bring the bit back.
    EXPECT_EQ(Step(pad), (Frame{0, 0, 0}));
    // A second frame is needed, because the bit is no longer cleared when this one starts and A
    // alone could set it.
    EXPECT_EQ(Step(pad), (Frame{0, 0, 0}));
    pad.m_button[0]->m_down = false;
    EXPECT_EQ(Step(pad), (Frame{0, 0, 0}));
    // Both buttons have now been released since the clear, so a press of either one counts again.
    pad.m_button[2]->m_down = true;
    EXPECT_EQ(Step(pad), (Frame{c_shared, c_shared, 0}));
}

TEST(Peripheral, UnconfiguredReportsNothing)
{
    ilTestPeripheral pad;
    pad.m_button[0]->m_down = true;
    // The axis is moved as well, so the zeros below show that a raw value without a mapping
    // reaches no index.
    pad.m_x->m_raw = 50;
    EXPECT_EQ(Step(pad), (Frame{0, 0, 0}));
    EXPECT_FALSE(pad.IsConfigured());
    for (unsigned int index = 0; index < 8; ++index)
    {
        EXPECT_EQ(pad.AxisValue(index), 0.0f);
    }
}

TEST(Peripheral, ConfigureKeepsOrClearsWhatItDoesNotName)
{
    ilPeripheralConfig first = MakeConfig();
    ilPeripheralConfig second(ilPeripheralType_Gamepad);
    second.ButtonMapping().insert("C", 0x4);
    // No control of the pad has this name. Configure() still succeeds, and 0x8 appears in no
    // result.
    second.ButtonMapping().insert("Missing", 0x8);
    second.AxisMapping().insert("Y", 1);
    for (const bool keep : {true, false})
    {
        ilTestPeripheral pad;
        pad.Configure(&first, false);
        EXPECT_TRUE(pad.Configure(&second, keep));
        for (ilTestButton* button : pad.m_button)
        {
            button->m_down = true;
        }
        pad.m_x->m_raw = 10;
        pad.m_y->m_raw = 20;
        Step(pad);
        // With all buttons held, keeping gives 0x1 | 0x2 | 0x4 = 0x7; without it, A and B lose
        // their bits and 0x4 remains.
        EXPECT_EQ(pad.ButtonCurrent(), keep ? c_bitA | c_bitB | 0x4 : 0x4) << keep;
        // Index 7 belongs to X in the first configuration only, so it reads 10 or falls back to 0.
        EXPECT_EQ(pad.AxisValue(7), keep ? 10.0f : 0.0f) << keep;
        EXPECT_EQ(pad.AxisValue(1), 20.0f);
    }
}

TEST(Peripheral, AConfigurationOfAnotherTypeChangesNothing)
{
    ilTestPeripheral pad;
    ilPeripheralConfig config = MakeConfig();
    pad.Configure(&config, false);
    ilPeripheralConfig other(static_cast<ilPeripheralType>(5));
    other.ButtonMapping().insert("A", 0x100);
    // The type is compared before anything is applied: A keeps 0x1 and does not get 0x100, even
    // though `keep` is false.
    EXPECT_FALSE(pad.Configure(&other, false));
    pad.m_button[0]->m_down = true;
    Step(pad);
    EXPECT_EQ(pad.ButtonCurrent(), c_bitA);
}

TEST(Peripheral, TrackingDownFindsTheFirstAddedButtonWithOrWithoutAMask)
{
    // Left unconfigured on purpose: the buttons have no bits, but they can still be tracked, for
    // example to let a player choose a button.
    ilTestPeripheral pad;
    pad.Update(true);
    EXPECT_EQ(pad.LastButtonDown(), nullptr);
    pad.m_button[1]->m_down = true;
    pad.m_button[2]->m_down = true;
    pad.Update(true);
    // Buttons 1 and 2 go down in the same update; the one added first wins.
    EXPECT_EQ(pad.LastButtonDown(), pad.m_button[1]);
    pad.Update(false);
    // An update without tracking resets the result, even though both buttons are still held.
    EXPECT_EQ(pad.LastButtonDown(), nullptr);
}
