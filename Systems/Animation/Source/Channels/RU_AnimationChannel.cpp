/*
 * Makes channels by type name from the registered factories, copies and serialises them, and binds
 * them to an actor. CreateInstance looks for the node a channel drives and GetInstanceData fills
 * the per-actor state, which later calls receive beside the channel. Derived channels extend
 * GetInstanceData, CloneData and SerialiseData.
 */
#include "RU_AnimationChannel.h"

#include "QL_Serialiser.h"
#include "RU_AnimationActor.h"
#include "RU_AnimationChannelFactory.h"
#include "RU_AnimationReports.h"
#include "RU_ChannelRecords.h"
#include "ZL_SceneNode.h"

#include <cstring>

// With the count at zero, effect lookups refuse every index and never touch the released arrays.
void ruAnimationChannel::InstanceData::ForgetPrototype()
{
    m_effects.reset();
    m_prototypeEffects.reset();
    m_effectCount = 0;
}

ruAnimationChannel* ruAnimationChannel::GetNewChannel(const nuxString& type)
{
    for (const ruAnimationChannelFactory* factory = ruAnimationChannelFactory::GetFirstFactory(); factory != nullptr;
         factory = factory->GetNextFactory())
    {
        if (factory->GetChannelName() == type)
        {
            return factory->GetInstance();
        }
    }
    return nullptr;
}

void ruAnimationChannel::Startup()
{
    for (const char* type : {"ruAnimationTranslation", "ruAnimationMaterial", "ruAnimationShape"})
    {
        // Each channel is destroyed as soon as it is made; a type without a factory gives null,
        // which the pointer accepts.
        std::unique_ptr<ruAnimationChannel>(GetNewChannel(type)).reset();
    }
}

void ruAnimationChannel::CloneData(ruAnimationChannel* target) const
{
    target->m_name = m_name;
    target->m_lod = m_lod;
}

ruAnimationChannel* ruAnimationChannel::Clone() const
{
    ruAnimationChannel* copy = GetNewChannel(GetChannelType());
    if (copy != nullptr)
    {
        // The copy was made by this channel's own type name, which is what lets derived versions
        // of CloneData cast the target to their class.
        CloneData(copy);
    }
    return copy;
}

std::unique_ptr<ruAnimationChannel::InstanceData> ruAnimationChannel::CreateInstance(ruAnimationActor* actor)
{
    // A channel that accepts a null node needs none, so its instance is made without searching the
    // actor.
    if (VerifyNode(nullptr))
    {
        return std::unique_ptr<InstanceData>(GetInstanceData(nullptr, nullptr));
    }
    for (int index = 0; index < actor->GetNodeCount(); ++index)
    {
        ruAnimationActorNodeData* nodeData = actor->GetNodeData(index);
        // The first node that has the channel's name and suits its type wins; with no such node
        // the caller gets null.
        if (nodeData->GetNode() != nullptr && m_name == nodeData->GetNode()->GetName() && VerifyNode(nodeData))
        {
            return std::unique_ptr<InstanceData>(GetInstanceData(nodeData, nullptr));
        }
    }
    return nullptr;
}

ruAnimationChannel::InstanceData* ruAnimationChannel::GetInstanceData(ruAnimationActorNodeData* nodeData,
                                                                      InstanceData* instance)
{
    // A derived class passes in its own larger instance, so a plain one is made only when none is
    // given.
    if (instance == nullptr)
    {
        instance = new InstanceData;
    }
    // An instance may be used again, so the old effect lists go first; ListEffects can return
    // without setting them.
    instance->m_effects.reset();
    instance->m_prototypeEffects.reset();
    instance->m_effectCount = 0;
    if (nodeData != nullptr)
    {
        nodeData->SetFlags(nodeData->GetFlags() | ruAnimationActorNodeData::Flag_AnyChannel);
        ListEffects(*nodeData, *instance);
    }
    instance->m_nodeData = nodeData;
    instance->m_keyIndex = 0;
    return instance;
}

void ruAnimationChannel::Serialise(qlSerialiser& serialiser)
{
    nuxString name = m_name;
    serialiser.BeginBlock(GetChannelType(), &name);
    if (serialiser.IsInput())
    {
        m_name = name;
    }
    const int dataVersion = ruSerialiseVersionWord(serialiser, GetCodeVersion());
    if (GetOldestSupportedVersion() <= dataVersion && dataVersion <= GetCodeVersion())
    {
        SerialiseData(serialiser, dataVersion);
    }
    else
    {
        ruReportFileLoadError("Version mismatch in ruAnimationChannel: %s (data == %i, code == %i)", m_name.c_str(),
                              dataVersion, GetCodeVersion());
        // Skipping the unread data leaves the serialiser where EndBlock expects it, so the next
        // block can be read.
        serialiser.SeekBlockEnd();
    }
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
}
