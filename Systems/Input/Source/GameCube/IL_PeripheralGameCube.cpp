#include "IL_PeripheralGameCube.h"

#include "IL_ControlsGameCube.h"

namespace
{

// Raw limits of the sticks; the y axes run from the top down, so that up is negative.
constexpr int c_stickLimit = PADStickLimit;
constexpr int c_cStickLimit = PADCStickLimit;

struct DigitalButton
{
    const char* name;
    uint16_t bit;
};

}  // namespace

void ilPeripheralGameCube::AddStartButton()
{
    AddButton(new DigitalButtonGameCube("Start", m_status, PADButton_Start));
}

void ilPeripheralGameCube::AddColorButtons()
{
    auto* analogA = new AnalogButtonGameCube("A analog", &m_status->analogA);
    auto* analogB = new AnalogButtonGameCube("B analog", &m_status->analogB);
    analogA->SetRange(0.0f, 1.0f);
    analogB->SetRange(0.0f, 1.0f);
    AddAxis(analogA);
    AddAxis(analogB);
    static constexpr DigitalButton buttons[] = {
        {"A", PADButton_A}, {"B", PADButton_B}, {"X", PADButton_X}, {"Y", PADButton_Y},
        {"Z", PADButton_Z}, {"R", PADButton_R}, {"L", PADButton_L},
    };
    for (const DigitalButton& button : buttons)
    {
        AddButton(new DigitalButtonGameCube(button.name, m_status, button.bit));
    }
}

void ilPeripheralGameCube::AddLeftRightStickAxes()
{
    AnalogAxisGameCube* const axes[] = {
        new AnalogAxisGameCube("LX", &m_status->stickX, -c_stickLimit, c_stickLimit),
        new AnalogAxisGameCube("LY", &m_status->stickY, c_stickLimit, -c_stickLimit),
        new AnalogAxisGameCube("RX", &m_status->cStickX, -c_cStickLimit, c_cStickLimit),
        new AnalogAxisGameCube("RY", &m_status->cStickY, c_cStickLimit, -c_cStickLimit),
    };
    for (AnalogAxisGameCube* axis : axes)
    {
        axis->SetRange(-1.0f, 1.0f);
        AddAxis(axis);
    }
}

void ilPeripheralGameCube::AddTriggerButtons()
{
    auto* left = new AnalogButtonGameCube("LTrigger analog", &m_status->leftTrigger);
    auto* right = new AnalogButtonGameCube("RTrigger analog", &m_status->rightTrigger);
    left->SetRange(0.0f, 1.0f);
    right->SetRange(0.0f, 1.0f);
    AddAxis(left);
    AddAxis(right);
    AddButton(new DigitizedAnalogButtonGameCube("LTrigger", &m_status->leftTrigger));
    AddButton(new DigitizedAnalogButtonGameCube("RTrigger", &m_status->rightTrigger));
}

void ilPeripheralGameCube::AddDigitalPadButtons()
{
    static constexpr DigitalButton buttons[] = {
        {"Up", PADButton_Up},
        {"Down", PADButton_Down},
        {"Left", PADButton_Left},
        {"Right", PADButton_Right},
    };
    for (const DigitalButton& button : buttons)
    {
        AddButton(new DigitalButtonGameCube(button.name, m_status, button.bit));
    }
}
