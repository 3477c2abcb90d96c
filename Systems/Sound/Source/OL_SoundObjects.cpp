/*
 * Puts a common front on voices, tone libraries and music streams: each public call does its check
 * or warning, then hands over to the matching Do method, which carries out the work. Voices and
 * streams ask their own device for the framing check, passing the operation's name. Tone libraries
 * issue a performance warning instead, without consulting a device. Arguments go through
 * unchanged, except for a voice's loudness.
 */
#include <algorithm>

#include "OL_AudioDeviceBase.h"
#include "OL_MusicStream.h"
#include "OL_System.h"
#include "OL_ToneLibrary.h"
#include "OL_Voice3D.h"

// The sound objects' public operations: the framing check or the warning, then the platform's operation.

void olVoice3D::SetPosition(const mlVector3D& position)
{
    m_device.RequiresFraming("olVoice3D::SetPosition");
    DoSetPosition(position);
}

void olVoice3D::SetBoxPosition(const mlTransform& box, const mlVector3D& halfExtents)
{
    m_device.RequiresFraming("olVoice3D::SetBoxPosition");
    DoSetBoxPosition(box, halfExtents);
}

void olVoice3D::SetPitchBend(float bend)
{
    m_device.RequiresFraming("olVoice3D::SetPitchBend");
    DoSetPitchBend(bend);
}

void olVoice3D::SetLoudness(float loudness)
{
    m_device.RequiresFraming("olVoice3D::SetLoudness");
    // Keeps what the device operation receives within 0 to 1: 1.5 arrives as 1.0, -0.2 as 0.0, and
    // 0.4 is unchanged.
    DoSetLoudness(std::clamp(loudness, 0.0f, 1.0f));
}

void olVoice3D::SetMinDistance(float distance)
{
    m_device.RequiresFraming("olVoice3D::SetMinDistance");
    DoSetMinDistance(distance);
}

void olVoice3D::SetTone(const nuxString& name)
{
    m_device.RequiresFraming("olVoice3D::SetTone");
    DoSetTone(name);
}

void olVoice3D::SetEffectsMixLevel(float effects, float dry)
{
    m_device.RequiresFraming("olVoice3D::SetEffectsMixLevel");
    DoSetEffectsMixLevel(effects, dry);
}

void olVoice3D::SetPriorityGroup(int group)
{
    m_device.RequiresFraming("olVoice3D::SetPriorityGroup");
    DoSetPriorityGroup(group);
}

void olVoice3D::Play()
{
    m_device.RequiresFraming("olVoice3D::Play");
    DoPlay();
}

void olVoice3D::Stop()
{
    m_device.RequiresFraming("olVoice3D::Stop");
    DoStop();
}

bool olVoice3D::IsDevicePlaying() const
{
    // Even this query needs framing, like the calls that change the voice.
    m_device.RequiresFraming("olVoice3D::IsDevicePlaying");
    return DoIsDevicePlaying();
}

void olToneLibrary::Load(const nuxString& directory, const nuxString& name)
{
    // The warning comes before the load, so it is issued whatever DoLoad then does.
    olPerformanceManagerWarning("olToneLibrary::Load(const nuxString &, const nuxString &)");
    DoLoad(directory, name);
}

void olToneLibrary::Unload()
{
    olPerformanceManagerWarning("olToneLibrary::Unload()");
    DoUnload();
}

void olMusicStream::Play()
{
    m_device.RequiresFraming("olMusicStream::Play");
    DoPlay();
}

void olMusicStream::Stop()
{
    m_device.RequiresFraming("olMusicStream::Stop");
    DoStop();
}

void olMusicStream::SetLoudness(float loudness)
{
    m_device.RequiresFraming("olMusicStream::SetLoudness");
    DoSetLoudness(loudness);
}

void olMusicStream::SwitchTune(const nuxString& tune, bool immediately)
{
    m_device.RequiresFraming("olMusicStream::SwitchTune");
    DoSwitchTune(tune, immediately);
}

void olMusicStream::SetBufferOptions(int first, int second)
{
    m_device.RequiresFraming("olMusicStream::SetBufferOptions");
    // Gives both notices, unlike the other stream calls: the framing check first, then the
    // performance warning.
    olPerformanceManagerWarning("olMusicStream::SetBufferOptions(int, int)");
    DoSetBufferOptions(first, second);
}
