/*
 * Reads or writes the starting parameters of a controller as one named block. The same sequence of
 * calls serves both directions, so the order of the fields is the order in the record, and
 * changing it breaks data already written. The labelled helpers give each bool or float a line of
 * its own.
 */
#include "RU_AnimationControllerSetup.h"

#include "QL_Serialiser.h"
#include "ZL_Serialise.h"

namespace
{
constexpr const char* c_blockName = "DefaultControllerParameters";
constexpr int c_setupVersion = 1;
constexpr int c_labelWidth = 20;

void SerialiseLabelled(qlSerialiser& serialiser, const char* label, bool& value)
{
    serialiser.TextLabel(label);
    serialiser.Serialise(value);
    serialiser.TextNewLine();
}

void SerialiseLabelled(qlSerialiser& serialiser, const char* label, float& value)
{
    serialiser.TextLabel(label);
    serialiser.Serialise(value);
    serialiser.TextNewLine();
}
}  // namespace

void ruAnimationControllerSetup::SerialiseData(qlSerialiser& serialiser)
{
    serialiser.BeginBlock(c_blockName, nullptr);
    int version = c_setupVersion;
    serialiser.TextFormatting("Version\t");
    serialiser.Serialise(version);  // written, and ignored when read
    serialiser.TextNewLine();
    // Set after the version line, which brings its own tab instead of a padded label.
    serialiser.SetLabelWidth(c_labelWidth);

    SerialiseLabelled(serialiser, "playing:", m_playing);
    SerialiseLabelled(serialiser, "paused:", m_paused);
    SerialiseLabelled(serialiser, "time:", m_time);
    SerialiseLabelled(serialiser, "speed:", m_speed);
    SerialiseLabelled(serialiser, "weight:", m_weight);
    SerialiseLabelled(serialiser, "reverse:", m_reverse);
    // The enum travels through a local int, because the serialiser needs an int reference to read
    // into; when writing, the cast back leaves the member unchanged.
    int playbackType = m_playbackType;
    zlSerialise(serialiser, playbackType, "playbackType:");
    m_playbackType = static_cast<ruAnimationPlaybackType>(playbackType);
    SerialiseLabelled(serialiser, "priority:", m_priority);
    SerialiseLabelled(serialiser, "LOD:", m_lod);
    serialiser.EndBlock(c_blockName);
}
