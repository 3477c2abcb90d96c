/*
 * A scene node that owns a list of animation sources and clones, transforms, reads and writes
 * them. Each set is known to the animation manager from construction to destruction. Reading
 * creates a source from the type name of its block, then SerialiseSource checks its version and
 * lets it read itself. An entry of the list may be null, which is what an unrecognised type
 * leaves, so every walk over the list has to test for it.
 */
#include "RU_AnimationSourceSet.h"

#include "QL_Serialiser.h"
#include "RU_AnimationActor.h"
#include "RU_AnimationManager.h"
#include "RU_AnimationReports.h"
#include "RU_ChannelRecords.h"
#include "ZL_SceneOptimiser.h"

namespace
{
const zlSceneNodeClassRegistration s_registration("ruAnimationSourceSet", typeid(ruAnimationSourceSet),
                                                  ruAnimationSourceSetMaker::CreateInstance);

/// The least a source's block occupies in a binary record.
constexpr int c_minimumSourceBytes = 4;
constexpr const char* c_copySuffix = "_copy";
/// Options that would push the set's transform into what it holds.
constexpr uint32_t c_movesTransform =
    zlSceneOptimiser::CollapseTransform | zlSceneOptimiser::BakeRotation | zlSceneOptimiser::BakeScale;
}  // namespace

ruAnimationSourceSet::ruAnimationSourceSet()
{
    ruAnimationManager::AddSourceSet(this);
    SetAttribute(zlSceneNodeAttribute_KeepName);
}

ruAnimationSourceSet::~ruAnimationSourceSet()
{
    ruAnimationManager::RemoveSourceSet(this);
    DeleteSources();
}

// Each actor is told to forget a source while that source still exists; the clear, which frees
// them, must come last.
void ruAnimationSourceSet::DeleteSources()
{
    for (const auto& source : m_sources)
    {
        if (source == nullptr)
        {
            continue;
        }
        for (int index = 0; index < ruAnimationManager::GetActorCount(); ++index)
        {
            ruAnimationManager::GetActor(index)->ForgetSource(source.get());
        }
    }
    m_sources.clear();
}

// The set takes ownership, so one pointer must not be added twice or to two sets.
void ruAnimationSourceSet::AddAnimationSource(ruAnimationSource* source)
{
    m_sources.emplace_back(source);
}

void ruAnimationSourceSet::TransformCoordinates(const mlTransform& transform)
{
    for (const auto& source : m_sources)
    {
        if (source != nullptr)
        {
            source->TransformCoordinates(transform);
        }
    }
}

void ruAnimationSourceSet::Optimise(zlSceneOptimiserInfo& info)
{
    // The base class works on a copy of the info. If CollapseTransform is set, all three transform
    // options are taken out of it; without that option the bake options pass through unchanged.
    zlSceneOptimiserInfo passed = info;
    if (passed.HasOption(zlSceneOptimiser::CollapseTransform))
    {
        passed.SetOptions(passed.GetOptions() & ~c_movesTransform);
    }
    zlSceneNode::Optimise(passed);
    // The caller's options go back in before the copy is returned, so whatever else the base class
    // changed in the info is kept.
    passed.SetOptions(info.GetOptions());
    info = passed;
}

void ruAnimationSourceSet::CloneData(zlSceneNode& target) const
{
    zlSceneNode::CloneData(target);
    // The cast is unchecked: the target must be a ruAnimationSourceSet.
    auto& copy = static_cast<ruAnimationSourceSet&>(target);
    // Anything the target already holds is released first, so the clones replace its list and are
    // not appended to it.
    copy.DeleteSources();
    copy.m_sources.reserve(m_sources.size());
    for (const auto& source : m_sources)
    {
        // Null entries are cloned as null, which keeps the positions in both lists the same.
        copy.m_sources.emplace_back(source != nullptr ? source->Clone() : nullptr);
    }
    if ((GetDefaultCloneOptions() & c_cloneCopiesPrototypes) != 0)
    {
        // KeepName is lifted while the name changes and put back only if it was set. A set called
        // "walk" gives "walk_copy".
        const bool keepName = copy.HasAttribute(zlSceneNodeAttribute_KeepName);
        copy.ClearAttribute(zlSceneNodeAttribute_KeepName);
        copy.SetName((nuxString(copy.GetName()) + c_copySuffix).c_str());
        if (keepName)
        {
            copy.SetAttribute(zlSceneNodeAttribute_KeepName);
        }
    }
}

void ruAnimationSourceSet::SerialiseSource(qlSerialiser& serialiser, ruAnimationSource& source)
{
    // On output the block carries this name; on input BeginBlock fills it in, and the source takes
    // it before any error report needs it.
    nuxString name = source.GetName();
    serialiser.BeginBlock(source.GetSourceType(), &name);
    if (serialiser.IsInput())
    {
        source.SetName(name);
    }
    const int dataVersion = ruSerialiseVersionWord(serialiser, source.GetCodeVersion());
    // Set before the source's SerialiseData runs, because that call is given no version of its
    // own.
    g_animationSourceBaseDataVersion = dataVersion;
    // A source accepts a range: with an oldest version of 3 and a code version of 5, data of 3, 4
    // or 5 is read.
    if (dataVersion < source.GetOldestSupportedVersion() || dataVersion > source.GetCodeVersion())
    {
        ruReportFileLoadError("Version mismatch in ruAnimationSource: %s (data == %i, code == %i)",
                              source.GetName().c_str(), dataVersion, source.GetCodeVersion());
        serialiser.SeekBlockEnd();  // the source keeps its defaults
    }
    else
    {
        source.SerialiseData(serialiser);
    }
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
}

void ruAnimationSourceSet::SerialiseData(qlSerialiser& serialiser)
{
    const bool reading = serialiser.IsInput();
    if (reading)
    {
        // The old sources go even if the version test below fails, so a rejected record leaves an
        // empty set.
        DeleteSources();
    }

    const int version = ruSerialiseVersionWord(serialiser, c_codeVersion);
    // The set itself needs an exact match, unlike its sources, which accept a range.
    if (version != c_codeVersion)
    {
        ruReportFileLoadError("Version mismatch in ruAnimationSourceSet %s (data == %i, code == %i)", GetName(),
                              version, c_codeVersion);
        serialiser.SeekBlockEnd();
        return;
    }

    // Empty entries have no block to write, so they are not counted.
    int count = 0;
    // Five entries of which two are null give a count of 3, matching the three blocks written
    // below.
    for (const auto& source : m_sources)
    {
        count += source != nullptr ? 1 : 0;
    }
    serialiser.TextFormatting("sourceCount\t");
    serialiser.SerialiseCount(count, c_minimumSourceBytes);
    serialiser.TextNewLine();

    serialiser.BeginBlock("StreamArray", nullptr);
    if (reading)
    {
        m_sources.reserve(static_cast<size_t>(count));
        // The end of the block stops the loop as well, so a count larger than the blocks present
        // does not carry the reading beyond the array.
        for (int index = 0; index < count && !serialiser.BlockEnded(); ++index)
        {
            // The type is only peeked at: the object must exist before SerialiseSource can open
            // the block.
            const nuxString type = serialiser.PeekBlockType();
            m_sources.emplace_back(ruAnimationSource::CreateSource(type));
            if (m_sources.back() == nullptr)
            {
                ruReportFileLoadError("Unrecognised sourceType: %s in sourceSet: %s", type.c_str(), GetName());
                // Stepping over the whole block leaves the stream at the next source. The null
                // entry stays in the list.
                serialiser.SkipBlock();
                continue;
            }
            SerialiseSource(serialiser, *m_sources.back());
        }
    }
    else
    {
        for (const auto& source : m_sources)
        {
            if (source != nullptr)
            {
                SerialiseSource(serialiser, *source);
            }
        }
    }
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
}
