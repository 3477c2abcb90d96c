#pragma once

#include "NUX_String.h"

#include <cstdint>
#include <typeinfo>

class ruAnimationActor;
class ruAnimationSource;

/// What a controller does when its time reaches an end of the source.
enum ruAnimationPlaybackType : int32_t
{
    ruAnimationPlaybackType_Once = 0,      ///< stop, back at time 0
    ruAnimationPlaybackType_Hold = 1,      ///< stay at the end, still playing
    ruAnimationPlaybackType_Loop = 2,      ///< wrap round to the other end
    ruAnimationPlaybackType_PingPong = 3,  ///< reflect and turn round
};

/// How a weight tween moves from its start to its target weight over its duration.
enum ruAnimationTweenType : int32_t
{
    ruAnimationTweenType_None = 0,
    ruAnimationTweenType_Linear = 1,
    /// The square of the progress; files and games rely on this curve.
    ruAnimationTweenType_Smooth = 2,
};

/// The playback state of one animation source on one actor: time, speed, blend weight and priority, and the
/// weight tween. Every kind of source makes its own kind of controller; the actor owns them and, once a frame,
/// updates each, resets what it drove, and applies it again in ascending priority.
///
/// A controller is stopped or playing; paused freezes the time of a playing controller but not its tween. The end
/// of a once playback, SetPlaying(false) or a tween that reaches weight 0 stops it.
class ruAnimationController
{
public:
    static constexpr float c_defaultPriority = 0.5f;
    /// A controller applies only while its own level of detail is at least this.
    static constexpr float c_minimumLOD = 0.5f;

    /// Not playing, speed 1, weight 1, priority 0.5, LOD 1. Neither pointer is owned.
    ruAnimationController(ruAnimationSource* source, ruAnimationActor* actor);
    ruAnimationController(const ruAnimationController&) = delete;
    ruAnimationController& operator=(const ruAnimationController&) = delete;

    /// The object's own size in bytes, for statistics.
    virtual int GetMemorySize() const;
    /// Sets the controller's disabled flag, whatever the type; stream controllers disable channels of that type.
    virtual void Disable(const std::type_info& type, bool disable);
    virtual ~ruAnimationController() = default;
    /// The tween step, then the time step of the playback type.
    virtual void Update(float dt);
    virtual void Apply() = 0;
    /// Puts back what the last Apply changed.
    virtual void Reset() {}
    /// How many links Prefetch asks for, one a call.
    static constexpr int c_prefetchLinks = 4;
    /// Asks for one link of the chain of records that the next reset walks, each reached through the ones before
    /// it (a stream controller: 0 its entries, 1 their instance data, 2 the nodes and the channels' next keys,
    /// 3 the nodes' transforms). It
    /// reads only what that reset would read, so nothing while the reset would do nothing. A hint that changes
    /// nothing; none by default.
    virtual void Prefetch(int /*link*/) const {}

    /// The weight-tween step of Update alone. A step of 0 changes nothing.
    void UpdateTween(float dt);
    /// Moves the weight to `target` over `duration` seconds; starts playing unless both weights are 0.
    void StartTween(ruAnimationTweenType type, float target, float duration);

    /// Sets the weight and cancels any tween.
    void SetWeight(float weight);
    /// Clears paused; stopping also cancels the tween.
    void SetPlaying(bool playing);
    void SetPaused(bool paused) { m_paused = paused; }
    void SetPlaybackSpeed(float speed) { m_speed = speed; }
    void SetPlayReverse(bool reverse) { m_reverse = reverse; }
    void SetPlaybackType(ruAnimationPlaybackType type) { m_playbackType = type; }
    void SetLOD(float lod) { m_lod = lod; }
    /// A new priority has the actor sort its controllers again.
    void SetPriority(float priority);
    /// Sets the time, folded into the source's length as the playback type folds it.
    void SetTime(float time);

    float GetWeight() const { return m_weight; }
    float GetPlaybackSpeed() const { return m_speed; }
    bool GetPlayReverse() const { return m_reverse; }
    ruAnimationPlaybackType GetPlaybackType() const { return m_playbackType; }
    float GetPriority() const { return m_priority; }
    float GetTime() const { return m_time; }
    float GetLOD() const { return m_lod; }
    bool IsPaused() const { return m_paused; }
    bool IsPlaying() const { return m_playing; }
    bool IsDisabled() const { return m_disabled; }
    ruAnimationTweenType GetTweenType() const { return m_tweenType; }

    /// The source's length in seconds; 0 without a source.
    float GetLength() const;
    /// The source's name.
    const nuxString& GetName() const;
    ruAnimationSource* GetSource() const { return m_source; }
    ruAnimationActor* GetActor() const { return m_actor; }

    /// The source is going away: the controller stops and no longer reaches it.
    void DetachSource()
    {
        m_source = nullptr;
        m_playing = false;
    }

    bool IsFinished() const { return FinishesWithinTime(0.0f); }
    /// True when stopped, or when a once or hold playback reaches its end within `time` more seconds; never for
    /// the other playback types.
    bool FinishesWithinTime(float time) const;

protected:
    bool m_playing = false;
    bool m_paused = false;
    bool m_disabled = false;
    float m_time = 0.0f;
    float m_speed = 1.0f;
    float m_weight = 1.0f;
    bool m_reverse = false;
    ruAnimationPlaybackType m_playbackType = ruAnimationPlaybackType_Once;
    float m_priority = c_defaultPriority;
    float m_lod = 1.0f;
    ruAnimationSource* m_source = nullptr;
    ruAnimationActor* m_actor = nullptr;
    ruAnimationTweenType m_tweenType = ruAnimationTweenType_None;
    float m_tweenProgress = 0.0f;
    float m_tweenStartWeight = 0.0f;
    float m_tweenTargetWeight = 0.0f;
    float m_tweenRate = 0.0f;
};
