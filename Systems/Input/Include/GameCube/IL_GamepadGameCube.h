#pragma once

#include "IL_PeripheralGameCube.h"

/// The standard pad, "Gamepad": Start, A and B with their analog values, X, Y, Z, R, L, both sticks, both
/// triggers analog and as buttons, and the digital pad. Axes 0 to 7 are "A analog", "B analog", "LX", "LY",
/// "RX", "RY", "LTrigger analog" and "RTrigger analog". Stick up is negative on "LY" and "RY".
///
/// It has one rumble motor: every Vibrate call starts it whatever its arguments (there is no strength), and
/// StopVibration stops it. Whether the pad has a motor is not checked.
class ilGamepadGameCube : public ilPeripheralGameCube
{
public:
    /// The device word of this kind of pad.
    static constexpr int c_deviceWord = 2;

    ilGamepadGameCube(ilPeripheralType type, const nuxString& name, PADStatus* status, int channel);

    void Vibrate(float, float, int) override;
    void VibrateSlowMotor(float) override;
    void VibrateQuickMotor(float) override;
    void StopVibration() override;
    /// Sends the motor command to the controller.
    virtual void SetFeedbackState();
};
