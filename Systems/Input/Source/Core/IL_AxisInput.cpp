#include "IL_AxisInput.h"

float ilAxisInput::Value()
{
    return Scaled();
}

void ilAxisInput::SetRange(float low, float high)
{
    const int rawSpan = RawMaxValue() - RawMinValue();
    m_scale = (high - low) / static_cast<float>(rawSpan);
    m_offset = low - m_scale * static_cast<float>(RawMinValue());
}
