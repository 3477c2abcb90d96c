#pragma once

#include "RU_AnimationChannel.h"

/// What a trigger calls; the game's. The library never deletes handlers.
class ruAnimationTriggerHandler
{
public:
    ruAnimationTriggerHandler() = default;
    ruAnimationTriggerHandler(const ruAnimationTriggerHandler&) = delete;
    ruAnimationTriggerHandler& operator=(const ruAnimationTriggerHandler&) = delete;

    /// The playback crossed the trigger's time; `timeSinceTrigger` is how far past it the playback is now.
    virtual void Fire(int32_t userData, float timeSinceTrigger) = 0;
    /// The name that stands for this handler in files.
    virtual const nuxString& GetClassName() const = 0;

    virtual ~ruAnimationTriggerHandler() = default;
};

/// Makes trigger handlers from the class names in files; the game's.
class ruAnimationTriggerHandlerRegistry
{
public:
    ruAnimationTriggerHandlerRegistry() = default;
    ruAnimationTriggerHandlerRegistry(const ruAnimationTriggerHandlerRegistry&) = delete;
    ruAnimationTriggerHandlerRegistry& operator=(const ruAnimationTriggerHandlerRegistry&) = delete;

    /// A handler for `className`, or null.
    virtual ruAnimationTriggerHandler* CreateHandler(const nuxString& className) = 0;

    virtual ~ruAnimationTriggerHandlerRegistry() = default;
};

/// A timed game event: whenever the playback passes the trigger time, in either direction, the handler fires.
/// A trigger needs no node. It also fires when a loop wraps past it, and never when its time is the stream's
/// length; games rely on both.
class ruAnimationTrigger : public ruAnimationChannel
{
public:
    static constexpr int c_codeVersion = 1;

    class TriggerInstanceData : public InstanceData
    {
    public:
        float m_previousTime = 0.0f;
    };

    ruAnimationTrigger() = default;
    ~ruAnimationTrigger() override = default;

    /// The trigger time.
    float GetLength() const override { return m_triggerTime; }
    void ApplyToNode(InstanceData* instance, float time, float weight) override;
    void TransformCoordinates(const mlTransform& /*transform*/) override {}
    int GetMemorySize() const override;
    const nuxString& GetChannelType() const override { return TypeName(); }
    /// A trigger needs no node.
    bool VerifyNode(ruAnimationActorNodeData* /*nodeData*/) const override { return true; }
    /// Copies the time, the handler and the user data too.
    void CloneData(ruAnimationChannel* target) const override;
    void SerialiseData(qlSerialiser& serialiser, int dataVersion) override;
    int GetCodeVersion() const override { return c_codeVersion; }
    InstanceData* GetInstanceData(ruAnimationActorNodeData* nodeData, InstanceData* instance) override;

    /// "ruAnimationTrigger".
    static const nuxString& TypeName();

    float GetTriggerTime() const { return m_triggerTime; }
    void SetTriggerTime(float time) { m_triggerTime = time; }
    ruAnimationTriggerHandler* GetHandler() const { return m_handler; }
    void SetHandler(ruAnimationTriggerHandler* handler) { m_handler = handler; }
    int32_t GetUserData() const { return m_userData; }
    void SetUserData(int32_t userData) { m_userData = userData; }

    /// Where reading finds handlers by class name; the game sets it. Without one, triggers read get no handler.
    static inline constinit ruAnimationTriggerHandlerRegistry* s_handlerRegistry = nullptr;

private:
    float m_triggerTime = 0.0f;
    ruAnimationTriggerHandler* m_handler = nullptr;
    int32_t m_userData = 0;
};
