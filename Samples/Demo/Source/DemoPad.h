#pragma once

// The first player's pad, through the input library: port 1 opened with a configuration that gives the buttons
// the demo reads a bit each and the main stick's axes an index each. Updated once a frame.

#include "IL_Peripheral.h"
#include "IL_PeripheralConfig.h"
#include "IL_Port.h"
#include "ML_Vector2D.h"
#include "PE_Input.h"

#include <algorithm>

class DemoPad
{
public:
    static constexpr ilButtonBits c_up = 1u << 0;
    static constexpr ilButtonBits c_down = 1u << 1;
    static constexpr ilButtonBits c_select = 1u << 2;
    static constexpr ilButtonBits c_back = 1u << 3;
    static constexpr ilButtonBits c_left = 1u << 4;
    static constexpr ilButtonBits c_right = 1u << 5;
    static constexpr unsigned int c_stickX = 0;  ///< -1 left to 1 right
    static constexpr unsigned int c_stickY = 1;  ///< -1 up to 1 down

    DemoPad() : m_config(ilPeripheralType_Gamepad)
    {
        const std::pair<const char*, ilButtonBits> buttons[] = {
            {"Up", c_up},    {"Down", c_down},    {"Left", c_left}, {"Right", c_right},
            {"A", c_select}, {"Start", c_select}, {"B", c_back}};
        for (const auto& [name, bit] : buttons)
        {
            m_config.ButtonMapping().insert(name, bit);
        }
        m_config.AxisMapping().insert("LX", c_stickX);
        m_config.AxisMapping().insert("LY", c_stickY);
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

    /// Where the player steers: x turns (right positive), y walks (forward positive), each from -1 to 1; the
    /// digital pad pushes as far as the stick goes.
    mlVector2D Steering() const
    {
        ilPeripheral* pad = m_port != nullptr ? m_port->PrimaryPeripheral() : nullptr;
        if (pad == nullptr)
        {
            return {};
        }
        const ilButtonBits held = pad->ButtonCurrent();
        const float digitalX = ((held & c_right) != 0 ? 1.0f : 0.0f) - ((held & c_left) != 0 ? 1.0f : 0.0f);
        const float digitalY = ((held & c_up) != 0 ? 1.0f : 0.0f) - ((held & c_down) != 0 ? 1.0f : 0.0f);
        return {std::clamp(pad->AxisValue(c_stickX) + digitalX, -1.0f, 1.0f),
                std::clamp(digitalY - pad->AxisValue(c_stickY), -1.0f, 1.0f)};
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
