/*
 * Plays random pad scripts against the real ports and compares each frame with a small model of
 * what the game should see. A frame has a fixed order: make up events and apply them to the model,
 * hand the same events to the platform as a script, perhaps arrange a failing read, advance one
 * retrace, update the ports, move the model on and compare. The model must follow the order inside
 * the engine, above all that a new pad is reset after a read and so appears one frame later. The
 * seed is the number of the run, so a failure can be repeated.
 */
#include "IL_PadFixture.h"
#include "VI.h"

#include <random>
#include <string>

namespace
{

/// What the game should see of one channel, worked out from the events alone: the pad itself (plugged,
/// found by a reset, its buttons as the console's bits), the engine's view of it (available, its last good
/// buttons) and the bit sets of the peripheral, with ButtonClear's hidden bits.
struct ChannelModel
{
    // Set by the events as they are made up; `found` follows one read later, once a reset has
    // reached the pad.
    bool plugged = false;
    bool found = false;
    bool failNextRead = false;
    uint16_t buttons = 0;

    bool available = false;
    // Kept through a failed read, so the bit sets are then worked out from the same buttons as
    // before.
    uint16_t lastGood = 0;
    ilButtonBits current = 0;
    ilButtonBits previous = 0;
    ilButtonBits cleared = 0;
};

// The script's own names for the buttons, used with the same index as c_buttons. The order must
// match that table; the assertion in the test compares only the lengths.
const char* const c_scriptNames[] = {"A", "B", "X", "Y", "Z", "START", "UP", "DOWN", "LEFT", "RIGHT", "L", "R"};

}  // namespace

TEST_F(PadTest, RandomScriptsWithHotPluggingErrorsAndClearsMatchAModel)
{
    static_assert(std::size(c_scriptNames) == std::size(c_buttons));
    constexpr int c_runs = 12;
    constexpr int c_frames = 60;
    for (int run = 0; run < c_runs; ++run)
    {
        std::mt19937 random(static_cast<uint32_t>(run));
        const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
        // The fixture prepares the state once for the whole test, so each further run has to go
        // back to the power-on state itself.
        platform::ResetPads();
        PADInit();
        ilPortGameCube::s_init = 0;
        ChannelModel model[PADChannelCount];
        // Matches the power-on state, where channel 0 alone has a pad, which is there as soon as
        // its port opens.
        model[0].plugged = model[0].found = model[0].available = true;
        for (int32_t id = 0; id < PADChannelCount; ++id)
        {
            ilPort::Open(static_cast<ilPortID>(id), ilPeripheralType_Gamepad);
        }

        for (int frame = 0; frame < c_frames; ++frame)
        {
            // This frame's script, applied to the model's pads as the console will apply it.
            const uint32_t retrace = VIGetRetraceCount() + 1;
            std::string script;
            for (int event = static_cast<int>(random() % 4); event > 0; --event)
            {
                const int32_t port = static_cast<int32_t>(random() % PADChannelCount);
                ChannelModel& pad = model[port];
                const std::string line = std::to_string(retrace) + " pad " + std::to_string(port);
                if (chance(10))
                {
                    const bool connect = chance(60);
                    script += line + (connect ? " connect\n" : " disconnect\n");
                    // Connecting a pad that is already there changes nothing. Any other plug event
                    // leaves a pad with no buttons held, which has to be found again.
                    if (!connect || !pad.plugged)
                    {
                        const bool plugged = connect;
                        pad.plugged = plugged;
                        pad.found = false;
                        pad.failNextRead = false;
                        pad.buttons = 0;
                    }
                }
                else
                {
                    const size_t button = random() % std::size(c_buttons);
                    const bool press = chance(55);
                    script += line + (press ? " press " : " release ") + c_scriptNames[button] + "\n";
                    const uint16_t bit = c_buttons[button].padBit;
                    // Recorded even while the port is empty; the next connect sets the buttons
                    // back to 0.
                    pad.buttons = static_cast<uint16_t>(press ? pad.buttons | bit : pad.buttons & ~bit);
                }
            }
            std::vector<platform::ScriptEvent> events;
            std::string error;
            ASSERT_TRUE(platform::ParseScript(script, &events, &error)) << error;
            platform::SetScript(events);
            for (int32_t port = 0; port < PADChannelCount; ++port)
            {
                if (chance(5))
                {
                    platform::FailNextPadRead(port, chance(50) ? PADError_NotReady : PADError_Transfer);
                    model[port].failNextRead = true;
                }
            }
            // The script and the failing reads must be in place first: this step makes the events
            // due, and the update after it does the read.
            platform::AdvanceRetraces(1);
            ilPort::UpdateAll(false);

            for (int32_t port = 0; port < PADChannelCount; ++port)
            {
                ChannelModel& pad = model[port];
                const bool wasAvailable = pad.available;
                // A pad connected in frame 10 is not found by that frame's read, is reset after
                // it, and becomes available in frame 11.
                if (!pad.found)
                {
                    pad.available = false;
                    pad.found = pad.plugged;  // reset after the read
                }
                else if (pad.failNextRead)
                {
                    pad.failNextRead = false;
                }
                else
                {
                    pad.available = true;
                    pad.lastGood = pad.buttons;
                }
                // A returning pad is a new peripheral with empty bit sets. This also discards what
                // the steps below worked out while the port had none.
                if (pad.available && !wasAvailable)
                {
                    pad.current = pad.previous = pad.cleared = 0;
                }
                pad.previous = pad.current;
                pad.current = 0;
                for (size_t button = 0; button < std::size(c_buttons); ++button)
                {
                    const ilButtonBits bit = BitOf(static_cast<int>(button));
                    const bool down = (pad.lastGood & c_buttons[button].padBit) != 0;
                    // A hidden bit counts for nothing in this frame. It stays hidden while its
                    // button is down, and is freed once the button is seen up: with 0x6 hidden and
                    // only B (0x2) held, 0x2 remains.
                    if ((pad.cleared & bit) != 0)
                    {
                        pad.cleared &= down ? pad.cleared : ~bit;
                        continue;
                    }
                    pad.current |= down ? bit : 0;
                }

                ilPeripheral* peripheral = PadOf(static_cast<ilPortID>(port));
                // An assertion, because a model that disagrees about the presence of a pad would
                // make the later comparisons meaningless.
                ASSERT_EQ(peripheral != nullptr, pad.available)
                    << "run " << run << " frame " << frame << " port " << port;
                if (peripheral == nullptr)
                {
                    continue;
                }
                EXPECT_EQ(peripheral->ButtonCurrent(), pad.current) << "run " << run << " frame " << frame;
                // With previous 0x3 and current 0x6, down is 0x4 and up, on the next line, is 0x1.
                EXPECT_EQ(peripheral->ButtonDown(), pad.current & ~pad.previous) << "run " << run << " frame " << frame;
                EXPECT_EQ(peripheral->ButtonUp(), pad.previous & ~pad.current) << "run " << run << " frame " << frame;
                if (chance(8))
                {
                    // Limited to the twelve bits of c_buttons, as the model works out no others.
                    const ilButtonBits mask = static_cast<ilButtonBits>(random()) & 0xFFFu;
                    peripheral->ButtonClear(mask);
                    // Taken from both sets, so the cleared bits show neither as held nor as just
                    // released.
                    pad.current &= ~mask;
                    pad.previous &= ~mask;
                    // Hides the whole mask, whether held or not. A button that is up now but
                    // pressed by the next frame stays hidden until it is released.
                    pad.cleared |= mask;
                    EXPECT_EQ(peripheral->ButtonCurrent(), pad.current) << "run " << run << " frame " << frame;
                    EXPECT_EQ(peripheral->ButtonUp(), pad.previous & ~pad.current) << "run " << run;
                }
            }
        }
        // An empty script, so that no event of this run reaches the next one.
        platform::SetScript({});
        // The next run opens the same four IDs, and opening an ID that is still open fails.
        while (!ilPort::m_Ports.empty())
        {
            delete ilPort::m_Ports.begin()->second;
        }
    }
}
