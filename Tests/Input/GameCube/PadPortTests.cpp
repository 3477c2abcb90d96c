/*
 * Tests the GameCube ports from the pad events up to the values a game reads: plugging and
 * unplugging, scaling, read errors, vibration and memory use. Events wait until the next read,
 * which UpdateAll() makes through the first open port. A pad that is plugged in answers only after
 * its channel has been reset, so it usually appears one update later than the event. A peripheral
 * lives as long as its pad stays plugged in, while the port stays open throughout.
 */
#include "IL_PadFixture.h"

#include "IL_GamepadGameCube.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "NUX_Memory.h"

using platform::PadEventKind;

TEST_F(PadTest, PortsAreNamedAndOnlyAPresentChannelGetsAPad)
{
    // Moves the pad from channel 0 to channel 2, so that a port cannot pass by relying on the
    // power-on state.
    Post(0, PadEventKind::Disconnect);
    Post(2, PadEventKind::Connect);
    PADStatus status[PADChannelCount];
    // The read makes the posted events take effect; the reset after it would otherwise not find
    // the new pad.
    PADRead(status);
    PADReset(PADAllChannels);  // so that the pad plugged in answers from the first read on
    ilPort* ports[PADChannelCount] = {};
    for (int32_t id = 0; id < PADChannelCount; ++id)
    {
        ports[id] = ilPort::Open(static_cast<ilPortID>(id), ilPeripheralType_Gamepad);
        ASSERT_NE(ports[id], nullptr);
        EXPECT_EQ(ports[id]->Name(), nuxFormatString("Controller Port %d", id + 1));
    }
    platform::StartCallLog(false);
    for (int frame = 0; frame < 3; ++frame)
    {
        ilPort::UpdateAll(false);
    }
    // One reset a frame for the three empty channels together, not one from each port. Channel n
    // has the bit 0x80000000 >> n, so channels 0, 1 and 3 give 0x80000000 + 0x40000000 +
    // 0x10000000 = 0xD0000000.
    const std::vector<std::string> reset(3, "PADReset(0xD0000000)");
    EXPECT_EQ(platform::TakeCallLog(), reset);
    platform::StopCallLog();
    for (int32_t id = 0; id < PADChannelCount; ++id)
    {
        EXPECT_EQ(ports[id]->Peripheral(0) != nullptr, id == 2) << id;
    }
    ilPeripheral* pad = ports[2]->Peripheral(0);
    EXPECT_EQ(pad->Name(), "Gamepad");
    EXPECT_EQ(pad->DeviceWord(), ilGamepadGameCube::c_deviceWord);
    EXPECT_TRUE(pad->IsConfigured());
    EXPECT_EQ(ports[2]->PrimaryPeripheral(), pad);
    // An index past the last peripheral or below zero gives null instead of reading outside the
    // list.
    EXPECT_EQ(ports[2]->Peripheral(1), nullptr);
    EXPECT_EQ(ports[2]->Peripheral(-1), nullptr);
}

TEST_F(PadTest, APortOfAnotherIDNeverSeesAPad)
{
    static ilPortCreator<ilPortGameCube> creator("Extra");
    ilPort::RegisterBuiltInPortCreators();
    // ID 7 lies outside the four channels, 0 to 3. The port opens and updates normally but must
    // not use its ID as an index into the pad states.
    ilPort::RegisterCreator(static_cast<ilPortID>(7), &creator);
    ilPort* port = ilPort::Open(static_cast<ilPortID>(7), ilPeripheralType_Gamepad);
    ASSERT_NE(port, nullptr);
    ilPort::UpdateAll(false);
    EXPECT_EQ(port->Peripheral(0), nullptr);
}

TEST_F(PadTest, UnpluggingDeletesThePadAndPluggingInGivesAFreshOne)
{
    ilPort* port = ilPort::Open(ilPortID_1, ilPeripheralType_Gamepad);
    ASSERT_NE(port->Peripheral(0), nullptr);  // there at once, before the first update
    Post(0, PadEventKind::Press, 0, 0, PADButton_A);
    ilPort::UpdateAll(false);
    EXPECT_EQ(port->Peripheral(0)->ButtonDown(), BitOf(0));

    Post(0, PadEventKind::Disconnect);
    ilPort::UpdateAll(false);
    EXPECT_EQ(port->Peripheral(0), nullptr);
    // With the last pad gone, the value is back where the fixture set it.
    EXPECT_EQ(ilPortGameCube::s_init, 0);

    Post(0, PadEventKind::Connect);
    // Pressed before the pad is available and held from then on, so the first successful read
    // already contains B.
    Post(0, PadEventKind::Press, 0, 0, PADButton_B);
    // This read finds the channel unanswered and resets it; the next one brings the pad.
    ilPort::UpdateAll(false);  // the new pad answers once its channel has been reset
    EXPECT_EQ(port->Peripheral(0), nullptr);
    ilPort::UpdateAll(false);
    ilPeripheral* fresh = port->Peripheral(0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsConfigured());
    EXPECT_EQ(fresh->ButtonDown(), BitOf(1));  // its bit sets started at 0
    // A was still held when the old pad was pulled. The fresh pad must not report that as a
    // release.
    EXPECT_EQ(fresh->ButtonUp(), 0u);
}

TEST_F(PadTest, ControlsScaleAsTheConsoleClampsThem)
{
    // `axis` is an index into c_axes of the fixture: 2 and 3 are the stick, 4 and 5 the C stick, 6
    // and 7 the triggers.
    struct Case
    {
        PadEventKind kind;
        int32_t x;
        int32_t y;
        unsigned int axis;
        float value;
    };
    // Full deflection is 40 for the stick, 31 for the C stick and 150 for the triggers, so 20 / 40
    // and 75 / 150 both give 0.5. Larger input stops at the end of the range, as -128 and 255
    // show. Vertical values change sign: -10 gives 10 / 40 = 0.25.
    const Case cases[] = {
        {PadEventKind::Stick, -40, 0, 2, -1.0f},      {PadEventKind::Stick, 20, 0, 2, 0.5f},
        {PadEventKind::Stick, -128, 0, 2, -1.0f},     {PadEventKind::Stick, 0, 40, 3, -1.0f},  // up is negative
        {PadEventKind::Stick, 0, 127, 3, -1.0f},      {PadEventKind::Stick, 0, -10, 3, 0.25f},
        {PadEventKind::CStick, 31, 0, 4, 1.0f},       {PadEventKind::CStick, 0, -31, 5, 1.0f},
        {PadEventKind::CStick, 0, 100, 5, -1.0f},     {PadEventKind::TriggerLeft, 0, 0, 6, 0.0f},
        {PadEventKind::TriggerLeft, 150, 0, 6, 1.0f}, {PadEventKind::TriggerRight, 255, 0, 7, 1.0f},
        {PadEventKind::TriggerRight, 75, 0, 7, 0.5f},
    };
    ilPort::Open(ilPortID_1, ilPeripheralType_Gamepad);
    for (const Case& c : cases)
    {
        Post(0, c.kind, c.x, c.y);
        ilPort::UpdateAll(false);
        ilPeripheral* pad = PadOf(ilPortID_1);
        const float value = pad->AxisValue(c.axis);
        EXPECT_NEAR(value, c.value, 1e-6f) << c.x << " " << c.y << " axis " << c.axis;
    }
    EXPECT_EQ(PadOf(ilPortID_1)->AxisValue(0), 0.0f);  // analog A at rest
}

TEST_F(PadTest, ATriggerIsDownAbove127)
{
    ilPort::Open(ilPortID_1, ilPeripheralType_Gamepad);
    // The values on both sides of the threshold, then the maximum, then a return to rest on the
    // same pad.
    const std::pair<int32_t, bool> cases[] = {{127, false}, {128, true}, {255, true}, {0, false}};
    for (const auto& [value, down] : cases)
    {
        Post(0, PadEventKind::TriggerLeft, value);
        ilPort::UpdateAll(false);
        // Compares the whole set, so a pressed case also fails if the bit of the button "L" comes
        // along with the analog value.
        EXPECT_EQ(PadOf(ilPortID_1)->ButtonCurrent() == c_lTriggerBit, down) << value;
    }
}

TEST_F(PadTest, ATransientErrorKeepsTheLastGoodValues)
{
    ilPort::Open(ilPortID_1, ilPeripheralType_Gamepad);
    Post(0, PadEventKind::Press, 0, 0, PADButton_Start);
    Post(0, PadEventKind::Stick, 40, 0);
    ilPort::UpdateAll(false);
    ilPeripheral* pad = PadOf(ilPortID_1);
    Post(0, PadEventKind::Release, 0, 0, PADButton_Start);
    // The release is posted for the very read that fails, so this update must not show it yet.
    platform::FailNextPadRead(0, PADError_Transfer);
    ilPort::UpdateAll(false);
    // The same object as before: an error in one read does not count as unplugging.
    EXPECT_EQ(PadOf(ilPortID_1), pad);
    EXPECT_EQ(pad->ButtonCurrent(), BitOf(5));
    EXPECT_EQ(pad->AxisValue(2), 1.0f);
    ilPort::UpdateAll(false);
    // The release was only delayed. The next good read reports it, and as a normal up-transition.
    EXPECT_EQ(pad->ButtonUp(), BitOf(5));
}

TEST_F(PadTest, EveryVibrationStartsTheMotorAndStopStopsIt)
{
    ilPort::Open(ilPortID_1, ilPeripheralType_Gamepad);
    ilPeripheral* pad = PadOf(ilPortID_1);
    // Strength and duration are 0 throughout, because the motor is just switched on or off and
    // does not scale with them.
    const std::function<void()> starts[] = {
        [&] { pad->VibrateQuickMotor(0.0f); },
        [&] { pad->VibrateSlowMotor(0.0f); },
        [&] { pad->Vibrate(0.0f, 0.0f, 0); },
    };
    for (const std::function<void()>& start : starts)
    {
        start();
        EXPECT_EQ(platform::GetPadMotor(0), PADMotor_Rumble);
        pad->StopVibration();
        EXPECT_EQ(platform::GetPadMotor(0), PADMotor_Stop);
    }
}

TEST_F(PadTest, OpeningAPortLeavesTheAvailabilityOfOpenPortsAlone)
{
    // Port 2 goes, which starts the availability afresh; the pad of port 1 is pulled before port 3 opens.
    ilPort* first = ilPort::Open(ilPortID_1, ilPeripheralType_Gamepad);
    // Channel 1 has no pad, so this port is opened and deleted without one of its own.
    delete ilPort::Open(ilPortID_2, ilPeripheralType_Gamepad);
    ASSERT_NE(first->Peripheral(0), nullptr);
    Post(0, PadEventKind::Disconnect);
    // No update has run since the pad was pulled. If opening this port took in the new
    // availability as already known, port 1 would see no change and keep a peripheral without a
    // pad.
    ilPort::Open(ilPortID_3, ilPeripheralType_Gamepad);
    ilPort::UpdateAll(false);
    EXPECT_EQ(first->Peripheral(0), nullptr);

    Post(0, PadEventKind::Connect);
    ilPort::UpdateAll(false);
    // The first update resets the channel, the second gives the pad.
    ilPort::UpdateAll(false);
    ASSERT_NE(first->Peripheral(0), nullptr);
    // Exactly one: the returning pad must not be added beside an old one.
    EXPECT_EQ(first->PeripheralCount(), 1);
}

TEST_F(PadTest, UpdatingAllocatesNothingWhileNothingIsPluggedIn)
{
    Post(0, PadEventKind::Disconnect);
    for (int32_t id = 0; id < PADChannelCount; ++id)
    {
        ilPort::Open(static_cast<ilPortID>(id), ilPeripheralType_Gamepad);
    }
    // Goes before the counting, so that work done only on a first update is not included.
    ilPort::UpdateAll(true);
    int allocations = 0;
    {
        platform::ConsoleCodeScope console;
        static int* s_count = nullptr;
        // The callback is a plain function pointer and cannot capture the local counter, so it
        // reaches it through this static. It is assigned separately because a static is
        // initialised only once, and a repeated run of the test has a new counter.
        s_count = &allocations;
        const nuxMemoryAllocateFunction saved = nuxMemoryAllocateCallback;
        nuxMemoryAllocateCallback = [](size_t size) {
            ++*s_count;
            // Calls the low-level allocator directly; going through the callback again would never
            // end.
            return nuxInternal_LowLevelMalloc(size);
        };
        for (int frame = 0; frame < 10; ++frame)
        {
            ilPort::UpdateAll(true);
        }
        // Put back before `allocations` goes out of scope, since the callback writes to it.
        nuxMemoryAllocateCallback = saved;
    }
    EXPECT_EQ(allocations, 0);
    for (int32_t id = 0; id < PADChannelCount; ++id)
    {
        EXPECT_EQ(PadOf(static_cast<ilPortID>(id)), nullptr);
    }
}
