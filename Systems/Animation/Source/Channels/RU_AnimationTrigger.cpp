/*
 * Fires a handler when the playback time crosses the trigger time, forwards or backwards. Each
 * instance remembers the time of its last ApplyToNode, and a crossing is a change of side between
 * that time and the new one. No scene node is involved, so the instance data carries a null node.
 */
#include "RU_AnimationTrigger.h"

#include "QL_Serialiser.h"

#include <cmath>

const nuxString& ruAnimationTrigger::TypeName()
{
    static const nuxString s_typeName("ruAnimationTrigger");
    return s_typeName;
}

void ruAnimationTrigger::ApplyToNode(InstanceData* instance, float time, float /*weight*/)
{
    auto* trigger = static_cast<TriggerInstanceData*>(instance);
    // Both tests are strict: with a trigger time of 1.0, a step from 0.9 to 1.0 does not fire, and
    // the next one to 1.1 fires with a distance of about 0.1.
    const bool wasPast = trigger->m_previousTime > m_triggerTime;
    const bool isPast = time > m_triggerTime;
    if (wasPast != isPast && m_handler != nullptr)
    {
        m_handler->Fire(m_userData, std::fabs(time - m_triggerTime));
    }
    // Stored on every call, fired or not, so that one crossing is reported once.
    trigger->m_previousTime = time;
}

int ruAnimationTrigger::GetMemorySize() const
{
    return static_cast<int>(sizeof(*this) + GetName().length());
}

void ruAnimationTrigger::CloneData(ruAnimationChannel* target) const
{
    ruAnimationChannel::CloneData(target);
    auto* copy = static_cast<ruAnimationTrigger*>(target);
    copy->m_triggerTime = m_triggerTime;
    copy->m_handler = m_handler;
    copy->m_userData = m_userData;
}

void ruAnimationTrigger::SerialiseData(qlSerialiser& serialiser, int /*dataVersion*/)
{
    serialiser.TextFormatting("trigger time:\t");
    serialiser.Serialise(m_triggerTime);
    serialiser.TextNewLine();

    // When reading, this name is only a placeholder that the stored one replaces; the handler is
    // then created again from that name, or is null without a registry.
    nuxString className = m_handler != nullptr ? m_handler->GetClassName() : nuxString();
    serialiser.TextFormatting("trigger class name:\t");
    serialiser.StringData(className);
    serialiser.TextNewLine();
    if (serialiser.IsInput())
    {
        m_handler = s_handlerRegistry != nullptr ? s_handlerRegistry->CreateHandler(className) : nullptr;
    }

    int userData = m_userData;
    serialiser.TextFormatting("user data:\t");
    serialiser.Serialise(userData);
    serialiser.TextNewLine();
    m_userData = userData;
}

ruAnimationChannel::InstanceData* ruAnimationTrigger::GetInstanceData(ruAnimationActorNodeData* /*nodeData*/,
                                                                      InstanceData* instance)
{
    // An instance passed in is reused and must be a TriggerInstanceData, as the cast is unchecked.
    auto* trigger = instance != nullptr ? static_cast<TriggerInstanceData*>(instance) : new TriggerInstanceData;
    trigger->m_nodeData = nullptr;
    trigger->m_keyIndex = 0;
    trigger->m_previousTime = 0.0f;
    return trigger;
}
