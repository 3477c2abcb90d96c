/*
 * Sets up a known state for tests that run the GameCube ports against the emulated pads of the
 * platform layer. Tests post pad events, call ilPort::UpdateAll() and look at the peripheral that
 * PadOf() returns. The state lives in statics of the engine and the platform, so SetUp() resets or
 * saves it and TearDown() deletes the ports before it restores the registries.
 */
#pragma once

#include "IL_Peripheral.h"
#include "IL_PeripheralConfig.h"
#include "IL_PortGameCube.h"
#include "PlatformControl.h"

#include <gtest/gtest.h>

/// The console's pads at power-on (a pad in port 0 only), a default gamepad configuration giving the
/// buttons in c_buttons the bits 1, 2, 4 ... and mapping every axis to its own ordinal, and no port open.
/// Every port still open at the end is deleted.
class PadTest : public testing::Test
{
protected:
    // Ties the name used in a configuration to the bit the console reports for that button.
    struct Button
    {
        const char* name;
        uint16_t padBit;
    };
    static constexpr Button c_buttons[] = {
        {"A", PADButton_A},       {"B", PADButton_B},         {"X", PADButton_X},   {"Y", PADButton_Y},
        {"Z", PADButton_Z},       {"Start", PADButton_Start}, {"Up", PADButton_Up}, {"Down", PADButton_Down},
        {"Left", PADButton_Left}, {"Right", PADButton_Right}, {"L", PADButton_L},   {"R", PADButton_R},
    };
    static constexpr const char* c_axes[] = {"A analog",        "B analog",       "LX", "LY", "RX", "RY",
                                             "LTrigger analog", "RTrigger analog"};
    // The first bit after the twelve buttons, 0x1000. It belongs to "LTrigger", which follows the
    // analog value, while "L" is a button with a bit of its own.
    static constexpr unsigned int c_lTriggerBit = 1u << 12;

    // Follows the order of c_buttons: Start has index 5 and so the bit 0x20. Reordering the table
    // changes the bits that tests expect.
    static ilButtonBits BitOf(int index) { return 1u << index; }

    void SetUp() override
    {
        // The pads are reset before PADInit(), so that the library starts with the power-on state
        // and not with what an earlier test left.
        platform::ResetPads();
        PADInit();
        ilPortGameCube::s_init = 0;
        ilPortGameCube::s_avail = 0;
        ilPortGameCube::s_prevAvail = 0;
        // The last device states outlive a port, and old buttons or stick values would otherwise
        // carry over into the next test.
        for (PADStatus& status : ilPortGameCube::s_allDevicesState)
        {
            status = PADStatus{};
        }
        m_savedFactory = ilPort::m_Factory;
        m_savedConfigs = ilPort::m_DefaultConfig;
        ilPort::m_Factory.clear();
        ilPort::m_DefaultConfig.clear();
        for (int index = 0; index < static_cast<int>(std::size(c_buttons)); ++index)
        {
            m_config.ButtonMapping().insert(c_buttons[index].name, BitOf(index));
        }
        m_config.ButtonMapping().insert("LTrigger", c_lTriggerBit);
        for (unsigned int index = 0; index < std::size(c_axes); ++index)
        {
            // The index is the place in c_axes, so a test reads "LX" as axis 2 and "RTrigger
            // analog" as axis 7.
            m_config.AxisMapping().insert(c_axes[index], index);
        }
        ilPort::SetDefaultConfig(&m_config);
    }

    void TearDown() override
    {
        // Each deletion removes the port from the map, so the loop starts from the first entry
        // again.
        while (!ilPort::m_Ports.empty())
        {
            delete ilPort::m_Ports.begin()->second;
        }
        ilPort::m_Factory = m_savedFactory;
        ilPort::m_DefaultConfig = m_savedConfigs;
        platform::ResetPads();
    }

    /// Posts a pad event for the next read.
    static void Post(int32_t port, platform::PadEventKind kind, int32_t x = 0, int32_t y = 0, uint16_t button = 0)
    {
        platform::PostPadEvent({.port = port, .kind = kind, .button = button, .x = x, .y = y});
    }

    // Null both when the port is not open and when it is open without a pad. The result must be
    // fetched again after a pad was unplugged, since the peripheral is deleted then.
    static ilPeripheral* PadOf(ilPortID id)
    {
        const auto open = ilPort::m_Ports.find(id);
        return open != ilPort::m_Ports.end() ? open->second->Peripheral(0) : nullptr;
    }

    ilPeripheralConfig m_config{ilPeripheralType_Gamepad};

private:
    ilPort::Factory m_savedFactory;
    ilPort::DefaultConfigs m_savedConfigs;
};
