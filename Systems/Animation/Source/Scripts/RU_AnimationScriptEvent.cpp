/*
 * Reads and writes one animation script event, with one code path for both directions.
 * SerialiseData moves the type before the values because the type decides which values follow and
 * under which labels. The first value is held as 32 raw bits and passes through the two float
 * accessors.
 */
#include "RU_AnimationScriptEvent.h"

#include "QL_Serialiser.h"
#include "ZL_Serialise.h"

#include <bit>

namespace
{
void SerialiseLabelled(qlSerialiser& serialiser, const char* label, float& value)
{
    serialiser.TextFormatting(label);
    serialiser.Serialise(value);
    serialiser.TextNewLine();
}
}  // namespace

float ruAnimationScriptEvent::GetValue1Float() const
{
    return std::bit_cast<float>(m_value1);
}

void ruAnimationScriptEvent::SetValue1Float(float value)
{
    m_value1 = std::bit_cast<uint32_t>(value);
}

void ruAnimationScriptEvent::SerialiseData(qlSerialiser& serialiser)
{
    serialiser.BeginBlock("scriptEvent", nullptr);
    serialiser.TextFormatting("scriptEventType:\t");
    // The enum travels through an int; on input the int comes back changed, so it must be cast
    // back before the switch below uses it.
    int type = m_type;
    zlSerialise(serialiser, type, "OsterikScriptEventType");
    m_type = static_cast<OsterikScriptEventType>(type);
    serialiser.TextNewLine();

    serialiser.BeginBlock("eventArray", nullptr);
    serialiser.TextFormatting("ControllerName:\t");
    serialiser.Word(m_controllerName);
    serialiser.TextNewLine();
    SerialiseLabelled(serialiser, "EventStartTime:\t", m_startTime);
    SerialiseLabelled(serialiser, "EventEndTime:\t", m_endTime);

    // The first value is a float or, for a playback type, an integer; either goes through the float form bit for
    // bit, so an integer reads as a tiny denormal in the text form.
    float value1 = GetValue1Float();
    // A type without a case has no values in the stream, and both values stay as they were.
    switch (m_type)
    {
    case OsterikScriptEventType_Play:
        SerialiseLabelled(serialiser, "PlayEntryPoint\t", value1);
        SerialiseLabelled(serialiser, "PlayExitPoint\t", m_value2);
        break;
    case OsterikScriptEventType_Weight:
        SerialiseLabelled(serialiser, "StartWeight\t", value1);
        SerialiseLabelled(serialiser, "EndWeight\t", m_value2);
        break;
    case OsterikScriptEventType_PlaybackType:
        SerialiseLabelled(serialiser, "PlaybackType\t", value1);
        break;
    default:
        break;
    }
    // On output this puts the same bits back. A playback type of 1 travels as about 1.4e-45 and
    // returns as 1.
    SetValue1Float(value1);
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
}
