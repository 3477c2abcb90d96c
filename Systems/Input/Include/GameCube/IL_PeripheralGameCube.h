#pragma once

#include "IL_Peripheral.h"
#include "PAD.h"

/// A peripheral on one of the console's channels, reading its controls from the channel's record.
class ilPeripheralGameCube : public ilPeripheral
{
public:
    ilPeripheralGameCube(ilPeripheralType type, const nuxString& name, PADStatus* status, int channel)
        : ilPeripheral(type, name), m_channel(channel), m_status(status)
    {
    }

    /// Only the common update.
    virtual void Update(bool trackDown) { ilPeripheral::Update(trackDown); }

    int Channel() const { return m_channel; }
    uint32_t MotorCommand() const { return m_motorCommand; }

protected:
    /// The pad's controls, group by group, in the order a pad adds them.
    void AddStartButton();
    void AddColorButtons();
    void AddLeftRightStickAxes();
    void AddTriggerButtons();
    void AddDigitalPadButtons();

    uint32_t m_motorCommand = PADMotor_Stop;
    int m_channel;
    PADStatus* m_status;
};
