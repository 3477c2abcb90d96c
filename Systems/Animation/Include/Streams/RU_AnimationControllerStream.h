#pragma once

#include "RU_AnimationChannel.h"
#include "RU_AnimationController.h"

#include <memory>
#include <vector>

class ruAnimationStream;

/// Plays a keyframe stream on one actor: one entry for each channel that found its node on the actor, with that
/// channel's instance data. Applying evaluates every enabled entry at the controller's time and weight; resetting
/// puts the nodes back. Neither allocates. Once its stream is gone (with the source set), the controller applies
/// and resets nothing.
class ruAnimationControllerStream : public ruAnimationController
{
public:
    struct Entry
    {
        ruAnimationChannel* m_channel = nullptr;  ///< owned by the stream
        std::unique_ptr<ruAnimationChannel::InstanceData> m_instance;
        bool m_disabled = false;
    };

    /// Takes the stream's default playback parameters, and makes the instance data of every channel the actor has
    /// a node for.
    ruAnimationControllerStream(ruAnimationStream* stream, ruAnimationActor* actor);
    ~ruAnimationControllerStream() override = default;

    int GetMemorySize() const override;
    /// Disables or enables the entries whose channel is exactly of class `type`; the controller's own flag stays.
    void Disable(const std::type_info& type, bool disable) override;
    /// Only while playing.
    void Update(float dt) override;
    void Apply() override;
    void Reset() override;
    /// Only while applied, and of the entries that are not disabled: their channels' next keys, and the nodes of
    /// those that put back a transform.
    void Prefetch(int link) const override;

    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    const Entry& GetEntry(int index) const { return m_entries[static_cast<size_t>(index)]; }
    /// Whether the last Apply applied, so that Reset has something to put back.
    bool IsApplied() const { return m_applied; }

    /// Lets every entry go of what belongs to the actor's prototype, which is going away.
    void ForgetPrototype();

private:
    /// Below this the weight's square makes the controller skip its application.
    static constexpr float c_minimumWeightSquared = 1.0000001e-6f;
    bool m_applied = false;
    std::vector<Entry> m_entries;
};
