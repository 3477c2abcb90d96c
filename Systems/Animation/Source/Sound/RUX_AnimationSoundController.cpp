/*
 * Advances the play time of a sound and keeps the audible sound in step with it. Update moves the
 * time, deals with either end by playback type, and last compares m_sounding with the play state
 * to start or stop the sound. Sound is started only for forward play.
 */
#include "RUX_AnimationSoundController.h"

#include "RUX_AnimationSoundSource.h"

ruxAnimationSoundController::ruxAnimationSoundController(ruxAnimationSoundSource* source, ruAnimationActor* actor)
    : ruAnimationController(source, actor)
{
}

// Leaves m_sounding set, so the closing test in Update still sees a sound to stop.
void ruxAnimationSoundController::Stop()
{
    m_playing = false;
    m_paused = true;
}

void ruxAnimationSoundController::CallStopHook()
{
    stopPlaying();
    m_sounding = false;
}

void ruxAnimationSoundController::Update(float dt)
{
    m_paused = !m_playing;
    if (!m_paused)
    {
        m_time += dt * m_speed;
    }

    const float length = GetLength();
    if (!m_reverse && m_time > length)
    {
        switch (m_playbackType)
        {
        case ruAnimationPlaybackType_Once:
            m_time = 0.0f;
            Stop();
            break;
        case ruAnimationPlaybackType_Hold:
            m_time = length;
            Stop();
            break;
        case ruAnimationPlaybackType_Loop:
            // The overshoot is kept: with a length of 2, a time of 2.25 becomes 0.25. The hook
            // clears m_sounding, so the closing test starts the sound afresh in this same call.
            m_time -= length;
            CallStopHook();
            break;
        case ruAnimationPlaybackType_PingPong:
            m_time = length;
            m_reverse = true;
            CallStopHook();
            break;
        default:
            break;
        }
    }
    else if (m_reverse && m_time < 0.0f)
    {
        switch (m_playbackType)
        {
        case ruAnimationPlaybackType_Once:
            m_time = length;
            Stop();
            break;
        case ruAnimationPlaybackType_Hold:
            m_time = 0.0f;
            Stop();
            break;
        case ruAnimationPlaybackType_Loop:
            m_time += length;
            CallStopHook();
            break;
        case ruAnimationPlaybackType_PingPong:
            m_time = -m_time < length ? -m_time : length;
            CallStopHook();
            break;
        default:
            break;
        }
    }

    // This must follow the end handling, which may have changed m_playing, m_paused or m_reverse.
    if (m_sounding && (m_reverse || m_paused || !m_playing))
    {
        CallStopHook();
    }
    else if (!m_sounding && m_playing && !m_paused && !m_reverse)
    {
        startPlaying();
        m_sounding = true;
    }
}
