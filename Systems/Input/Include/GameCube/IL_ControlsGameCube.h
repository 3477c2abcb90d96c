#pragma once

// The pad's controls, each reading one field of its channel's record in ilPortGameCube's shared state.

#include "IL_AxisWithDeadZoneInput.h"
#include "IL_ButtonInput.h"
#include "PAD.h"

/// Down while its bit (PADButton_...) of the record's buttons is set.
class DigitalButtonGameCube : public ilButtonInput
{
public:
    DigitalButtonGameCube(const nuxString& name, const PADStatus* status, uint16_t bit)
        : ilButtonInput(name), m_status(status), m_bit(bit)
    {
    }

    bool IsDown() override { return (m_status->buttons & m_bit) != 0; }

private:
    const PADStatus* m_status;
    uint16_t m_bit;
};

/// An analog value (0 to 255) read as a button: down above the threshold.
class DigitizedAnalogButtonGameCube : public ilButtonInput
{
public:
    static constexpr int c_threshold = 127;

    DigitizedAnalogButtonGameCube(const nuxString& name, const uint8_t* value) : ilButtonInput(name), m_value(value) {}

    bool IsDown() override { return *m_value > m_threshold; }

private:
    const uint8_t* m_value;
    int m_threshold = c_threshold;
};

/// A stick axis: the signed value clamped between the two limits. A minimum above the maximum inverts it.
class AnalogAxisGameCube : public ilAxisInput
{
public:
    AnalogAxisGameCube(const nuxString& name, const int8_t* value, int rawMinimum, int rawMaximum)
        : ilAxisInput(name), m_value(value), m_rawMinimum(rawMinimum), m_rawMaximum(rawMaximum)
    {
    }

    int RawValue() override;
    int RawMinValue() override { return m_rawMinimum; }
    int RawMaxValue() override { return m_rawMaximum; }

private:
    const int8_t* m_value;
    int m_rawMinimum;
    int m_rawMaximum;
};

/// An analog button or trigger through the dead zone, raw 0 to 150. Raw values are not clamped, so a value
/// beyond 150 gives more than the output maximum (up to 1.7).
class AnalogButtonGameCube : public ilAxisWithDeadZoneInput
{
public:
    static constexpr int c_rawMaximum = 150;

    AnalogButtonGameCube(const nuxString& name, const uint8_t* value) : ilAxisWithDeadZoneInput(name), m_value(value) {}

    int RawValue() override { return *m_value; }
    int RawMinValue() override { return 0; }
    int RawMaxValue() override { return c_rawMaximum; }

private:
    const uint8_t* m_value;
};
