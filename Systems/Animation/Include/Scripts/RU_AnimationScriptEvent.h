#pragma once

#include "NUX_String.h"

#include <cstdint>

class qlSerialiser;

enum OsterikScriptEventType : int32_t
{
    OsterikScriptEventType_None = 0,
    OsterikScriptEventType_Play = 1,          ///< plays a stretch of the controller in step with the script
    OsterikScriptEventType_Weight = 2,        ///< fades the controller's weight
    OsterikScriptEventType_PlaybackType = 3,  ///< sets the controller's playback type
};

/// A timed event on a script's timeline, driving the actor's controller of the named source between its start and
/// end times.
class ruAnimationScriptEvent
{
public:
    explicit ruAnimationScriptEvent(const nuxString& controllerName) : m_controllerName(controllerName) {}

    /// The event's block, read or written.
    void SerialiseData(qlSerialiser& serialiser);

    /// Play: the entry point, a fraction of the driven controller's length. Weight: the start weight.
    float GetValue1Float() const;
    void SetValue1Float(float value);
    /// Playback type: the type, an integer in the same word.
    int32_t GetValue1Int() const { return static_cast<int32_t>(m_value1); }
    void SetValue1Int(int32_t value) { m_value1 = static_cast<uint32_t>(value); }

    OsterikScriptEventType m_type = OsterikScriptEventType_None;
    nuxString m_controllerName;
    float m_startTime = -1.0f;  ///< seconds on the script's timeline
    float m_endTime = 0.0f;
    /// A float or an integer by the event's type; kept as its bits, which records carry as a float.
    uint32_t m_value1 = 0;
    float m_value2 = 0.0f;  ///< play: the exit point; weight: the end weight
};
