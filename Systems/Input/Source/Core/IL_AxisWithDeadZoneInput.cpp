#include "IL_AxisWithDeadZoneInput.h"

#include <cmath>

float ilAxisWithDeadZoneInput::Value()
{
    const float value = Scaled();
    float result = 0.0f;
    const bool still = m_lastValue == m_valueBeforeLast || m_lastValue == value || m_valueBeforeLast == value;
    if (std::fabs(value) < m_deadZone && still)
    {
        m_centre = value;
        result = (m_outputMinimum + m_outputMaximum) * 0.5f;
    }
    else if (value > m_centre)
    {
        result = m_outputMaximum * (value - m_centre) / (m_outputMaximum - m_centre);
    }
    else
    {
        result = m_outputMinimum * (m_centre - value) / (m_centre - m_outputMinimum);
    }
    m_valueBeforeLast = m_lastValue;
    m_lastValue = value;
    return result;
}
