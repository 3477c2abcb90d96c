#include "IL_Peripheral.h"

#include "IL_PeripheralConfig.h"

#include <algorithm>

ilPeripheral::~ilPeripheral() = default;

bool ilPeripheral::AcceptsConfig(ilPeripheralConfig* config) const
{
    return config->Type() == m_type;
}

void ilPeripheral::AddButton(ilButtonInput* button)
{
    m_buttons.insert(m_buttons.begin(), std::unique_ptr<ilButtonInput>(button));
}

void ilPeripheral::AddAxis(ilAxisInput* axis)
{
    m_axes[m_axisCount++] = std::unique_ptr<ilAxisInput>(axis);
}

void ilPeripheral::Update(bool trackDown)
{
    m_lastButtonDown = nullptr;
    m_previousButtons = m_currentButtons;
    m_currentButtons = 0;
    UpdateInternal();

    // A button held under a cleared bit stays silent until it is itself released, even when another
    // button carrying the same bit is released first and lifts the bit.
    for (const std::unique_ptr<ilButtonInput>& button : m_buttons)
    {
        if ((button->m_mask & m_clearedButtons) != 0 && button->IsDown())
        {
            button->m_heldThroughClear = true;
        }
    }
    for (const std::unique_ptr<ilButtonInput>& button : m_buttons)
    {
        if (button->m_mask == 0)
        {
            continue;
        }
        const bool down = button->IsDown();
        if (!down)
        {
            button->m_heldThroughClear = false;
        }
        if ((button->m_mask & m_clearedButtons) != 0)
        {
            if (!down)
            {
                m_clearedButtons &= ~button->m_mask;
            }
            continue;
        }
        if (down && !button->m_heldThroughClear)
        {
            m_currentButtons |= button->m_mask;
        }
    }

    if (trackDown)
    {
        // Newest first, so the last one met, the first added, wins.
        for (const std::unique_ptr<ilButtonInput>& button : m_buttons)
        {
            if (button->IsDown())
            {
                m_lastButtonDown = button.get();
            }
        }
    }
}

void ilPeripheral::ButtonClear(ilButtonBits mask)
{
    m_currentButtons &= ~mask;
    m_previousButtons &= ~mask;
    m_clearedButtons |= mask;
}

float ilPeripheral::AxisValue(unsigned int index)
{
    const auto found = m_mappedAxes.find(index);
    return found != m_mappedAxes.end() ? found->second->Value() : 0.0f;
}

bool ilPeripheral::Configure(ilPeripheralConfig* config, bool keepPrevious)
{
    if (!AcceptsConfig(config))
    {
        return false;
    }
    if (!keepPrevious)
    {
        for (const std::unique_ptr<ilButtonInput>& button : m_buttons)
        {
            button->m_mask = 0;
        }
        m_mappedAxes.clear();
    }

    // Where two controls share a name, the one met later wins: for buttons, the first added.
    AxesByName axesByName;
    for (const auto& [ordinal, axis] : m_axes)
    {
        axesByName[axis->Name()] = axis.get();
    }
    ButtonsByName buttonsByName;
    for (const std::unique_ptr<ilButtonInput>& button : m_buttons)
    {
        buttonsByName[button->Name()] = button.get();
    }
    config->ApplyFlags(buttonsByName, axesByName, m_mappedAxes);

    m_configured = true;
    return true;
}
