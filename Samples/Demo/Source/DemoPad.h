#pragma once

// The first player's pad, through the input library: port 1 opened with a configuration that gives the buttons
// the demo reads a bit each. Updated once a frame.

#include "IL_Peripheral.h"
#include "IL_PeripheralConfig.h"
#include "IL_Port.h"
#include "PE_Input.h"

class DemoPad
{
public:
    static constexpr ilButtonBits c_up = 1u << 0;
    static constexpr ilButtonBits c_down = 1u << 1;
    static constexpr ilButtonBits c_select = 1u << 2;
    static constexpr ilButtonBits c_back = 1u << 3;

    DemoPad() : m_config(ilPeripheralType_Gamepad)
    {
        const std::pair<const char*, ilButtonBits> buttons[] = {
            {"Up", c_up}, {"Down", c_down}, {"A", c_select}, {"Start", c_select}, {"B", c_back}};
        for (const auto& [name, bit] : buttons)
        {
            m_config.ButtonMapping().insert(name, bit);
        }
        ilPort::SetDefaultConfig(&m_config);
        m_port = ilPort::Open(ilPortID_1, ilPeripheralType_Gamepad);
    }
    ~DemoPad() { delete m_port; }
    DemoPad(const DemoPad&) = delete;
    DemoPad& operator=(const DemoPad&) = delete;

    void Update() { ilPort::UpdateAll(false); }

    /// The buttons pressed since the last update.
    ilButtonBits Pressed() const
    {
        const ilPeripheral* pad = m_port != nullptr ? m_port->PrimaryPeripheral() : nullptr;
        return pad != nullptr ? pad->ButtonDown() : 0;
    }

    /// What the pressed buttons ask of a menu; the first of them in the order up, down, select, back.
    peInput MenuInput() const
    {
        const ilButtonBits pressed = Pressed();
        return (pressed & c_up) != 0       ? peInput_Up
               : (pressed & c_down) != 0   ? peInput_Down
               : (pressed & c_select) != 0 ? peInput_Select
               : (pressed & c_back) != 0   ? peInput_Back
                                           : peInput_None;
    }

private:
    ilPeripheralConfig m_config;
    ilPort* m_port = nullptr;
};
