/*
 * Holds an animation as a list of channels, together with its length and the playback setup that
 * new controllers start from. Channels arrive through AddChannel or SerialiseData, and
 * GetController then builds a controller that plays them on an actor. A slot in the list may be
 * null, so the loops here test each entry. The length follows the longest channel.
 */
#include "RU_AnimationStream.h"

#include "QL_Serialiser.h"
#include "RU_AnimationControllerStream.h"
#include "RU_AnimationReports.h"
#include "ZL_Serialise.h"

#include <algorithm>

namespace
{
const ruAnimationStreamFactory s_streamFactory;

constexpr int c_versionWithSetup = 3;
constexpr int c_versionWithPlaybackType = 2;
/// The least a channel's block occupies in a binary record.
constexpr int c_minimumChannelBytes = 4;
}  // namespace

const nuxString& ruAnimationStream::TypeName()
{
    // Built on the first call, so the name is ready even for code that runs during static
    // initialisation.
    static const nuxString s_typeName("ruAnimationStream");
    return s_typeName;
}

void ruAnimationStream::TransformCoordinates(const mlTransform& transform)
{
    for (const auto& channel : m_channels)
    {
        if (channel != nullptr)
        {
            channel->TransformCoordinates(transform);
        }
    }
}

int ruAnimationStream::GetMemorySize() const
{
    // Null slots still count for one pointer each, as they take up room in the list.
    int size = static_cast<int>(sizeof(*this) + GetName().length() + m_channels.size() * sizeof(void*));
    for (const auto& channel : m_channels)
    {
        if (channel != nullptr)
        {
            size += channel->GetMemorySize();
        }
    }
    return size;
}

ruAnimationSource* ruAnimationStream::Clone() const
{
    auto* copy = new ruAnimationStream;
    copy->SetName(GetName());
    copy->m_length = m_length;
    copy->m_setup = m_setup;
    copy->m_channels.reserve(m_channels.size());
    for (const auto& channel : m_channels)
    {
        // Null slots are copied as null, so a channel has the same index in the copy as here.
        copy->m_channels.emplace_back(channel != nullptr ? channel->Clone() : nullptr);
    }
    return copy;
}

const nuxString& ruAnimationStream::GetAnimatedNodeName(int index) const
{
    const ruAnimationChannel* channel = GetChannel(index);
    return channel != nullptr ? channel->GetName() : nuxEmptyString;
}

ruAnimationController* ruAnimationStream::GetController(ruAnimationActor* actor)
{
    // The controller keeps plain pointers to this stream's channels, so reading new data into the
    // stream must come before controllers are made.
    return new ruAnimationControllerStream(this, actor);
}

void ruAnimationStream::GetDefaultControllerSetup(ruAnimationControllerSetup& setup) const
{
    setup = m_setup;
}

void ruAnimationStream::SetDefaultControllerSetup(const ruAnimationControllerSetup& setup)
{
    // Controllers copy the setup when they are constructed, so a change here reaches only those
    // made later.
    m_setup = setup;
}

void ruAnimationStream::AddChannel(ruAnimationChannel* channel)
{
    // The list takes ownership of the channel. A null is stored too and leaves the length alone.
    m_channels.emplace_back(channel);
    if (channel != nullptr)
    {
        m_length = std::max(m_length, channel->GetLength());
    }
}

float ruAnimationStream::ChannelLength() const
{
    float length = 0.0f;
    for (const auto& channel : m_channels)
    {
        if (channel != nullptr)
        {
            length = std::max(length, channel->GetLength());
        }
    }
    return length;
}

void ruAnimationStream::SerialiseData(qlSerialiser& serialiser)
{
    const bool reading = serialiser.IsInput();
    if (reading)
    {
        // Reading replaces the channels. Those held before are destroyed here, ahead of the new
        // ones.
        m_channels.clear();
    }

    switch (g_animationSourceBaseDataVersion)
    {
    case c_versionWithSetup:
        m_setup.SerialiseData(serialiser);
        break;
    case c_versionWithPlaybackType:
    {
        // The enum goes through an int so that the same call can read or write it. When writing,
        // the value comes back unchanged. The other setup fields are not touched in this version.
        int playbackType = m_setup.m_playbackType;
        zlSerialise(serialiser, playbackType, "animationPlaybackType");
        m_setup.m_playbackType = static_cast<ruAnimationPlaybackType>(playbackType);
        serialiser.TextFormatting("defaultPlaybackSpeed:\t");
        serialiser.Serialise(m_setup.m_speed);
        serialiser.TextNewLine();
        break;
    }
    default:
        break;  // the first version stores no playback parameters
    }

    // Empty entries have no block to write, so they are not counted.
    int count = 0;
    for (const auto& channel : m_channels)
    {
        count += channel != nullptr ? 1 : 0;
    }
    serialiser.TextFormatting("channelCount\t");
    serialiser.SerialiseCount(count, c_minimumChannelBytes);
    serialiser.TextNewLine();

    serialiser.BeginBlock("channelArray", nullptr);
    if (reading)
    {
        m_channels.reserve(static_cast<size_t>(count));
        // Stops at the end of the block even if fewer channels are present than the count
        // announced.
        for (int index = 0; index < count && !serialiser.BlockEnded(); ++index)
        {
            const nuxString type = serialiser.PeekBlockType();
            std::unique_ptr<ruAnimationChannel> channel(ruAnimationChannel::GetNewChannel(type));
            if (channel == nullptr)
            {
                ruReportFileLoadError("Unrecognised channelType: %s in stream: %s", type.c_str(), GetName().c_str());
                // The unknown block must be passed over, or the next peek would meet it again. Its
                // null still takes a slot below: kinds A, unknown, B load as A, null, B. Writing
                // that list gives a count of 2, so B moves from index 2 to 1 on the next read.
                serialiser.SkipBlock();
            }
            else
            {
                channel->Serialise(serialiser);
            }
            m_channels.push_back(std::move(channel));
        }
    }
    else
    {
        for (const auto& channel : m_channels)
        {
            if (channel != nullptr)
            {
                channel->Serialise(serialiser);
            }
        }
    }
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
    // Recomputed from zero, because AddChannel can only raise the length and a read may have
    // brought shorter channels.
    m_length = ChannelLength();
}
