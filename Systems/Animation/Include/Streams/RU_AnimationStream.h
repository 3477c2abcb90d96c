#pragma once

#include "RU_AnimationChannel.h"
#include "RU_AnimationControllerSetup.h"
#include "RU_AnimationSource.h"
#include "RU_AnimationSourceFactory.h"

#include <memory>
#include <vector>

/// A keyframe animation: a list of channels, each driving one property of one named node, and the playback
/// parameters that new controllers start with. Its length is the longest channel's. Entries whose channel type
/// was not recognised on reading stay empty and are skipped by every operation.
class ruAnimationStream : public ruAnimationSource
{
public:
    static constexpr int c_codeVersion = 3;
    static constexpr int c_oldestVersion = 1;

    ruAnimationStream() = default;
    ~ruAnimationStream() override = default;

    void TransformCoordinates(const mlTransform& transform) override;
    float GetLength() const override { return m_length; }
    const nuxString& GetSourceType() const override { return TypeName(); }
    int GetMemorySize() const override;
    ruAnimationSource* Clone() const override;
    int GetAnimatedNodeNameCount() const override { return GetChannelCount(); }
    /// The channel's node name; empty for an empty entry.
    const nuxString& GetAnimatedNodeName(int index) const override;
    /// A new ruAnimationControllerStream.
    ruAnimationController* GetController(ruAnimationActor* actor) override;
    void SerialiseData(qlSerialiser& serialiser) override;
    int GetCodeVersion() const override { return c_codeVersion; }
    int GetOldestSupportedVersion() const override { return c_oldestVersion; }

    /// Copy every setup field, the disabled flag among them.
    virtual void GetDefaultControllerSetup(ruAnimationControllerSetup& setup) const;
    virtual void SetDefaultControllerSetup(const ruAnimationControllerSetup& setup);

    /// "ruAnimationStream".
    static const nuxString& TypeName();
    static void Startup() {}

    int GetChannelCount() const { return static_cast<int>(m_channels.size()); }
    /// Null for an empty entry; the index must be below the count.
    ruAnimationChannel* GetChannel(int index) const { return m_channels[static_cast<size_t>(index)].get(); }
    /// Appends `channel` (taking ownership; null makes an empty entry) and lengthens the stream to it.
    void AddChannel(ruAnimationChannel* channel);

private:
    /// The largest length of the channels held.
    float ChannelLength() const;

    float m_length = 0.0f;
    ruAnimationControllerSetup m_setup;
    std::vector<std::unique_ptr<ruAnimationChannel>> m_channels;
};

using ruAnimationStreamFactory = ruAnimationSourceFactoryTemplate<ruAnimationStream>;
