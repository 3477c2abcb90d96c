#include "IL_ControlsGameCube.h"

#include <algorithm>

int AnalogAxisGameCube::RawValue()
{
    const int low = std::min(m_rawMinimum, m_rawMaximum);
    const int high = std::max(m_rawMinimum, m_rawMaximum);
    return std::clamp(static_cast<int>(*m_value), low, high);
}
