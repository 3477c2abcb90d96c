#pragma once

#include "RU_AnimationController.h"

class qlSerialiser;

/// The playback parameters a stream gives each new controller, kept in its record as the block
/// "DefaultControllerParameters". The disabled flag is not stored.
class ruAnimationControllerSetup
{
public:
    ruAnimationControllerSetup() = default;
    ruAnimationControllerSetup(const ruAnimationControllerSetup&) = default;
    ruAnimationControllerSetup& operator=(const ruAnimationControllerSetup&) = default;
    virtual ~ruAnimationControllerSetup() = default;

    /// The block, read or written; the version read is ignored.
    virtual void SerialiseData(qlSerialiser& serialiser);

    bool m_playing = false;
    bool m_paused = false;
    bool m_disabled = false;
    float m_time = 0.0f;
    float m_speed = 1.0f;
    float m_weight = 1.0f;
    bool m_reverse = false;
    ruAnimationPlaybackType m_playbackType = ruAnimationPlaybackType_Once;
    float m_priority = ruAnimationController::c_defaultPriority;
    float m_lod = 1.0f;
};
