#include "IL_GamepadGameCube.h"

ilGamepadGameCube::ilGamepadGameCube(ilPeripheralType type, const nuxString& name, PADStatus* status, int channel)
    : ilPeripheralGameCube(type, name, status, channel)
{
    AddStartButton();
    AddColorButtons();
    AddLeftRightStickAxes();
    AddTriggerButtons();
    AddDigitalPadButtons();
    SetDeviceWord(c_deviceWord);
}

void ilGamepadGameCube::Vibrate(float, float, int)
{
    m_motorCommand = PADMotor_Rumble;
    SetFeedbackState();
}

void ilGamepadGameCube::VibrateSlowMotor(float)
{
    m_motorCommand = PADMotor_Rumble;
    SetFeedbackState();
}

void ilGamepadGameCube::VibrateQuickMotor(float)
{
    m_motorCommand = PADMotor_Rumble;
    SetFeedbackState();
}

void ilGamepadGameCube::StopVibration()
{
    m_motorCommand = PADMotor_Stop;
    SetFeedbackState();
}

void ilGamepadGameCube::SetFeedbackState()
{
    PADControlMotor(m_channel, m_motorCommand);
}
