#include "RU_AnimationControllerStream.h"

#include "NUX_Memory.h"
#include "RU_AnimationActor.h"
#include "RU_AnimationStream.h"
#include "ZL_SceneNode.h"

#include <algorithm>
#include <cstring>

namespace
{
/// The links of Prefetch, in the order the reset reaches them.
constexpr int c_prefetchEntries = 0;
constexpr int c_prefetchInstance = 1;
constexpr int c_prefetchNode = 2;
constexpr int c_prefetchTransform = 3;
static_assert(c_prefetchTransform + 1 == ruAnimationController::c_prefetchLinks);

/// The node-data flags of the channels whose reset puts back a part of the node's transform.
constexpr uint32_t c_transformFlags = ruAnimationActorNodeData::Flag_Translation |
                                      ruAnimationActorNodeData::Flag_Rotation | ruAnimationActorNodeData::Flag_Scale;
}  // namespace

ruAnimationControllerStream::ruAnimationControllerStream(ruAnimationStream* stream, ruAnimationActor* actor)
    : ruAnimationController(stream, actor)
{
    ruAnimationControllerSetup setup;
    stream->GetDefaultControllerSetup(setup);
    if (stream->GetCodeVersion() == ruAnimationStream::c_codeVersion)
    {
        m_playing = setup.m_playing;
        m_paused = setup.m_paused;
        m_time = setup.m_time;
        m_weight = setup.m_weight;
        m_reverse = setup.m_reverse;
        m_priority = setup.m_priority;
        m_lod = setup.m_lod;
    }
    m_playbackType = setup.m_playbackType;
    m_speed = setup.m_speed;

    m_entries.reserve(static_cast<size_t>(std::max(stream->GetChannelCount(), 0)));
    for (int index = 0; index < stream->GetChannelCount(); ++index)
    {
        ruAnimationChannel* channel = stream->GetChannel(index);
        if (channel == nullptr)
        {
            continue;
        }
        std::unique_ptr<ruAnimationChannel::InstanceData> instance = channel->CreateInstance(actor);
        if (instance != nullptr)
        {
            m_entries.push_back({channel, std::move(instance), false});
        }
    }
}

int ruAnimationControllerStream::GetMemorySize() const
{
    return static_cast<int>(sizeof(*this) + m_entries.size() * sizeof(Entry));
}

void ruAnimationControllerStream::Disable(const std::type_info& type, bool disable)
{
    if (m_source == nullptr)
    {
        return;  // the channels went with the stream
    }
    for (Entry& entry : m_entries)
    {
        // By name, so that the game module's copy of a type's information matches the library's.
        if (std::strcmp(typeid(*entry.m_channel).name(), type.name()) == 0)
        {
            entry.m_disabled = disable;
        }
    }
}

void ruAnimationControllerStream::Update(float dt)
{
    if (m_playing)
    {
        ruAnimationController::Update(dt);
    }
}

void ruAnimationControllerStream::Apply()
{
    // Without its stream (it went with its source set) the entries lead to channels that are gone.
    if (!m_playing || m_actor == nullptr || m_source == nullptr)
    {
        return;
    }
    const float actorLOD = m_actor->GetLOD();
    if (m_source->GetLOD() > actorLOD || m_lod < c_minimumLOD || m_disabled ||
        m_weight * m_weight < c_minimumWeightSquared)
    {
        return;
    }
    for (Entry& entry : m_entries)
    {
        if (!entry.m_disabled && entry.m_channel->GetLOD() <= actorLOD)
        {
            entry.m_channel->ApplyToNode(entry.m_instance.get(), m_time, m_weight);
        }
    }
    m_applied = true;
}

void ruAnimationControllerStream::Reset()
{
    if (!m_applied || m_source == nullptr)
    {
        return;
    }
    for (Entry& entry : m_entries)
    {
        if (!entry.m_disabled)
        {
            entry.m_channel->ResetNode(entry.m_instance.get());
        }
    }
    m_applied = false;
}

void ruAnimationControllerStream::Prefetch(int link) const
{
    // The gate of Reset: without an application to put back, or without the stream, the reset reaches no node,
    // and the game may have deleted the nodes since.
    if (!m_applied || m_source == nullptr)
    {
        return;
    }
    if (link == c_prefetchEntries)
    {
        nuxPrefetchHintRange(m_entries.data(), m_entries.size() * sizeof(Entry));
        return;
    }
    for (const Entry& entry : m_entries)
    {
        if (entry.m_disabled)
        {
            continue;  // its reset is passed over
        }
        if (link == c_prefetchInstance)
        {
            nuxPrefetchHint(entry.m_instance.get());
            continue;
        }
        if (link == c_prefetchNode)
        {
            entry.m_channel->PrefetchKeys(entry.m_instance.get());  // the channels are the stream's, read often
        }
        const ruAnimationActorNodeData* nodeData = entry.m_instance->m_nodeData;
        if (nodeData == nullptr || !nodeData->HasFlag(c_transformFlags))
        {
            continue;
        }
        if (link == c_prefetchNode)
        {
            nodeData->GetNode()->PrefetchTransformLink();
        }
        else if (link == c_prefetchTransform)
        {
            nodeData->GetNode()->PrefetchTransform();
        }
    }
}

void ruAnimationControllerStream::ForgetPrototype()
{
    for (Entry& entry : m_entries)
    {
        entry.m_instance->ForgetPrototype();
    }
}
