#pragma once

#include "IL_AxisWithDeadZoneInput.h"
#include "IL_Peripheral.h"

#include <string>

/// A button held down or not by the test.
class ilTestButton : public ilButtonInput
{
public:
    explicit ilTestButton(const char* name) : ilButtonInput(name) {}
    bool IsDown() override { return m_down; }

    bool m_down = false;
};

/// An axis whose raw reading and limits the test sets.
template <typename Base>
class ilTestAxisOf : public Base
{
public:
    ilTestAxisOf(const char* name, int rawMinimum, int rawMaximum)
        : Base(name), m_rawMinimum(rawMinimum), m_rawMaximum(rawMaximum)
    {
    }
    int RawValue() override { return m_raw; }
    int RawMinValue() override { return m_rawMinimum; }
    int RawMaxValue() override { return m_rawMaximum; }

    int m_raw = 0;

private:
    int m_rawMinimum;
    int m_rawMaximum;
};
using ilTestAxis = ilTestAxisOf<ilAxisInput>;
using ilTestDeadZoneAxis = ilTestAxisOf<ilAxisWithDeadZoneInput>;

/// A gamepad-typed peripheral with the buttons "A", "B", "C" (added in that order) and the axes "X", "Y".
class ilTestPeripheral : public ilPeripheral
{
public:
    explicit ilTestPeripheral(ilPeripheralType type = ilPeripheralType_Gamepad) : ilPeripheral(type, "Test")
    {
        for (ilTestButton*& button : m_button)
        {
            const std::string name(1, static_cast<char>('A' + (&button - m_button)));
            button = new ilTestButton(name.c_str());
            AddButton(button);
        }
        m_x = new ilTestAxis("X", -100, 100);
        m_y = new ilTestAxis("Y", -100, 100);
        AddAxis(m_x);
        AddAxis(m_y);
    }

    ilTestButton* m_button[3] = {};
    ilTestAxis* m_x = nullptr;
    ilTestAxis* m_y = nullptr;
};
