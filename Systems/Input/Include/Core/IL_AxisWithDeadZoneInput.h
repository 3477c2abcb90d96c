#pragma once

#include "IL_AxisInput.h"

/// An axis that centres itself. A scaled value within the dead zone of 0 that has been still for two reads
/// (it equals one of the two values before it, or those two are equal) becomes the new centre and gives the
/// middle of the output range; any other value is stretched over the half of the range on its side of the
/// centre, so that the centre gives the middle and the scaled extremes the output limits.
/// Every Value() moves the history on, so reading it twice a frame changes what it says (games rely on that).
class ilAxisWithDeadZoneInput : public ilAxisInput
{
public:
    explicit ilAxisWithDeadZoneInput(const nuxString& name) : ilAxisInput(name) {}

    float Value() override;

private:
    float m_deadZone = 0.01f;
    float m_outputMinimum = -1.0f;
    float m_outputMaximum = 1.0f;
    float m_centre = 0.0f;
    float m_lastValue = 0.0f;
    float m_valueBeforeLast = 0.0f;
};
