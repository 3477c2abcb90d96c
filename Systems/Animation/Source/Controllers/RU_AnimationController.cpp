#include "RU_AnimationController.h"

#include "RU_AnimationActor.h"
#include "RU_AnimationSource.h"

#include <cmath>

namespace
{
/// `time` folded into (0, length] for a length above 0: what subtracting the length while the time exceeds it
/// gives, in one step however far the time lies, an exact multiple landing on the length. An infinite time gives 0.
float FoldDown(float time, float length)
{
    if (std::isinf(time))
    {
        return 0.0f;
    }
    const float remainder = std::fmod(time, length);
    return remainder == 0.0f ? length : remainder;
}

/// `time` folded into [0, length) for a length above 0: what adding the length while the time is below 0 gives.
float FoldUp(float time, float length)
{
    if (std::isinf(time))
    {
        return 0.0f;
    }
    const float remainder = std::fmod(time, length);
    return remainder < 0.0f ? remainder + length : 0.0f + remainder;
}
}  // namespace

ruAnimationController::ruAnimationController(ruAnimationSource* source, ruAnimationActor* actor)
    : m_source(source), m_actor(actor)
{
}

int ruAnimationController::GetMemorySize() const
{
    return static_cast<int>(sizeof(*this));
}

void ruAnimationController::Disable(const std::type_info& /*type*/, bool disable)
{
    m_disabled = disable;
}

void ruAnimationController::UpdateTween(float dt)
{
    // A step of no time leaves the tween where it is: a tween of duration 0 would otherwise take the weight 0 x
    // infinity, and a fade-in from 0 would stop its controller.
    if (m_tweenType == ruAnimationTweenType_None || dt == 0.0f)
    {
        return;
    }
    m_tweenProgress += m_tweenRate * dt;
    const float progress = m_tweenProgress;
    if (progress >= 1.0f)
    {
        m_tweenType = ruAnimationTweenType_None;
        m_weight = m_tweenTargetWeight;
    }
    else
    {
        const float shape = m_tweenType == ruAnimationTweenType_Smooth ? progress * progress : progress;
        m_weight = m_tweenStartWeight + (m_tweenTargetWeight - m_tweenStartWeight) * shape;
    }
    m_playing = m_weight != 0.0f;
}

void ruAnimationController::Update(float dt)
{
    UpdateTween(dt);

    const float length = GetLength();
    float delta = dt * m_speed;
    if (m_paused)
    {
        return;
    }
    if (m_reverse)
    {
        delta = -delta;
    }
    m_time += delta;

    if (delta > 0.0f && m_time > length)
    {
        switch (m_playbackType)
        {
        case ruAnimationPlaybackType_Once:
            m_time = 0.0f;
            m_playing = false;
            break;
        case ruAnimationPlaybackType_Hold:
            m_time = length;
            break;
        case ruAnimationPlaybackType_Loop:
            // A loop of no length, or of a negative one, stays at 0.
            m_time = length > 0.0f ? FoldDown(m_time, length) : 0.0f;
            break;
        case ruAnimationPlaybackType_PingPong:
            m_time = 2.0f * length - m_time;
            m_reverse = true;
            break;
        default:
            break;
        }
    }
    else if (delta <= 0.0f && m_time < 0.0f)
    {
        switch (m_playbackType)
        {
        case ruAnimationPlaybackType_Once:
            m_time = 0.0f;
            m_playing = false;
            break;
        case ruAnimationPlaybackType_Hold:
            m_time = 0.0f;
            break;
        case ruAnimationPlaybackType_Loop:
            m_time += length;  // once per update, so a long step backwards can stay below 0
            break;
        case ruAnimationPlaybackType_PingPong:
            m_time = -m_time;
            m_reverse = false;
            break;
        default:
            break;
        }
    }
}

void ruAnimationController::StartTween(ruAnimationTweenType type, float target, float duration)
{
    m_tweenType = type;
    m_tweenProgress = 0.0f;
    m_tweenRate = 1.0f / duration;
    m_tweenStartWeight = m_weight;
    m_tweenTargetWeight = target;
    if (m_tweenStartWeight != 0.0f || m_tweenTargetWeight != 0.0f)
    {
        m_playing = true;
    }
}

void ruAnimationController::SetWeight(float weight)
{
    m_weight = weight;
    m_tweenType = ruAnimationTweenType_None;
}

void ruAnimationController::SetPlaying(bool playing)
{
    m_playing = playing;
    m_paused = false;
    if (!playing)
    {
        m_tweenType = ruAnimationTweenType_None;
    }
}

void ruAnimationController::SetPriority(float priority)
{
    if (priority == m_priority)
    {
        return;
    }
    m_priority = priority;
    if (m_actor != nullptr)
    {
        m_actor->SortControllerMapping();
    }
}

void ruAnimationController::SetTime(float time)
{
    m_time = time;
    const float length = GetLength();
    if (!(time < 0.0f || time >= length))
    {
        return;
    }
    switch (m_playbackType)
    {
    case ruAnimationPlaybackType_Once:
    case ruAnimationPlaybackType_Hold:
        m_time = time < 0.0f ? 0.0f : (time > length ? length : time);
        break;
    case ruAnimationPlaybackType_Loop:
        if (length > 0.0f)
        {
            m_time = time > length ? FoldDown(time, length) : (time < 0.0f ? FoldUp(time, length) : time);
        }
        break;
    case ruAnimationPlaybackType_PingPong:
        if (length > 0.0f)
        {
            const float period = 2.0f * length;
            m_time = time > period ? FoldDown(time, period) : (time < 0.0f ? FoldUp(time, period) : time);
            if (m_time > length)
            {
                m_time = period - m_time;  // the reverse flag is left as it is
            }
        }
        break;
    default:
        break;
    }
}

float ruAnimationController::GetLength() const
{
    return m_source != nullptr ? m_source->GetLength() : 0.0f;
}

const nuxString& ruAnimationController::GetName() const
{
    return m_source != nullptr ? m_source->GetName() : nuxEmptyString;
}

bool ruAnimationController::FinishesWithinTime(float time) const
{
    if (!m_playing)
    {
        return true;
    }
    if (m_playbackType == ruAnimationPlaybackType_Once || m_playbackType == ruAnimationPlaybackType_Hold)
    {
        return m_reverse ? m_time - time <= 0.0f : m_time + time >= GetLength();
    }
    return false;
}
