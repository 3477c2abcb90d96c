/*
 * Handles an actor's part in scene traversals: it culls the actor and measures how large it
 * appears, optimises it, reads and writes its record, and clones it. The record stands for the
 * subtree by naming a prototype, a source set and a source, which BuildEmbedded turns into nodes
 * and a playing controller. Until then m_embeddedData holds those names, and Optimise and
 * CloneData take account of it.
 */
#include "QL_Serialiser.h"
#include "RU_AnimationActor.h"
#include "RU_AnimationManager.h"
#include "RU_AnimationPrototype.h"
#include "RU_AnimationReports.h"
#include "RU_ChannelRecords.h"
#include "ZL_Camera.h"
#include "ZL_DisplayList.h"
#include "ZL_MeshOptimiseOptions.h"
#include "ZL_SceneDisplay.h"
#include "ZL_SceneOptimiser.h"
#include "ZL_SceneTraversalInfo.h"

#include <vector>

namespace
{
constexpr const char* c_noEmbeddedData = "No embed Data";
constexpr const char* c_copySuffix = "_copy";
constexpr uint32_t c_movesTransform =
    zlSceneOptimiser::CollapseTransform | zlSceneOptimiser::BakeRotation | zlSceneOptimiser::BakeScale;
/// The options that work on bounding volumes.
constexpr uint32_t c_volumeOptions =
    uint32_t{zlMeshOptimise_BoundingSphere} | uint32_t{zlMeshOptimise_BoundingSphereWhenMissing} |
    zlSceneOptimiser::UpdateBoundingVolumeTree | zlSceneOptimiser::RebuildBoundingVolumeTree;

int ListedNodes(const zlSceneTraversalInfo& info)
{
    int total = 0;
    for (int index = 0; index < zlSceneTraversalInfo::c_maxDisplayLists; ++index)
    {
        if (zlDisplayList* list = info.GetDisplayList(index))
        {
            total += list->GetNodeCount();
        }
    }
    return total;
}

// The scene display's camera comes first; the traversal's own camera serves when there is no
// display or it has no camera.
const zlCamera* CurrentCamera(const zlSceneTraversalInfo& info)
{
    if (const zlSceneDisplay* display = zlGetSceneDisplay())
    {
        if (const zlCamera* camera = display->GetCamera())
        {
            return camera;
        }
    }
    return info.GetCamera();
}
}  // namespace

void ruAnimationActor::Cull()
{
    const zlSceneTraversalInfo* info = zlSceneTraversalInfo::s_current_traversal_info;
    if (g_ruDisableActorLODing || info == nullptr)
    {
        zlSceneNode::Cull();
        return;
    }
    // Comparing the display lists' node count before and after the base class's cull tells whether
    // anything of this actor was listed; if not, m_lod stays as it is.
    const int listedBefore = ListedNodes(*info);
    zlSceneNode::Cull();
    if (ListedNodes(*info) == listedBefore)
    {
        return;
    }

    const mlVector3D origin = GetTransform() != nullptr ? GetTransform()->GetTranslation() : mlVector3D();
    const float depth = info->GetTopMatrix().TransformPoint(origin).z;
    // At or behind the viewpoint the ratio below would divide by zero or turn negative, so a
    // listed actor there counts as 1.
    if (depth <= 0.0f)
    {
        m_lod = 1.0f;
        return;
    }
    const zlCamera* camera = CurrentCamera(*info);
    if (camera == nullptr)
    {
        return;
    }
    // Radius over half the view's extent at that depth: a radius of 2 at depth 10 with a tangent
    // of 0.5 gives 2 / 5 = 0.4.
    const float ratio = GetBoundingVolumeTree().GetSphereRadius() / (depth * camera->GetTanHalfFieldOfView());
    if (ratio > m_lod)
    {
        m_lod = ratio;  // several displays in one frame keep the largest
    }
}

void ruAnimationActor::Optimise(zlSceneOptimiserInfo& info)
{
    zlSceneOptimiserInfo passed = info;
    if (passed.HasOption(zlSceneOptimiser::CollapseTransform))
    {
        passed.SetOptions(passed.GetOptions() & ~c_movesTransform);
    }
    zlSceneNode::Optimise(passed);

    if ((passed.GetOptions() & c_volumeOptions) != 0)
    {
        // An actor that still waits to be built takes its volumes from the prototype it will copy;
        // if that name is not registered, the volumes stay as they are.
        if (m_embeddedData != nullptr)
        {
            if (const ruAnimationPrototype* prototype =
                    ruAnimationManager::FindPrototype(m_embeddedData->m_prototypeName))
            {
                SetBoundingVolumeTree(prototype->GetBoundingVolumeTree());
                SetBoundingVolume(prototype->GetBoundingVolumeTree());
            }
        }
        else
        {
            SetBoundingVolume(GetBoundingVolumeTree());
        }
    }
    // The caller gets its own options back, so the mask above ends with this subtree, while the
    // rest of the info is handed on as the subtree left it.
    passed.SetOptions(info.GetOptions());
    info = passed;
}

void ruAnimationActor::SerialiseData(qlSerialiser& serialiser)
{
    const bool reading = serialiser.IsInput();
    const int version = ruSerialiseVersionWord(serialiser, GetCodeVersion());
    // A record newer than the code is skipped to the end of its block, before any embedded data is
    // made, so that what follows it can still be read.
    if (reading && version > c_codeVersion)
    {
        ruReportFileLoadError("Version mismatch in ruAnimationActor %s (data == %i, code == %i)", GetName(), version,
                              c_codeVersion);
        serialiser.SeekBlockEnd();
        return;
    }

    if (reading)
    {
        m_embeddedData = std::make_unique<EmbeddedActorData>();
    }
    else if (m_embeddedData == nullptr)
    {
        // Files rely on this: a built actor is written with this prototype name, and keeps the data afterwards.
        m_embeddedData = std::make_unique<EmbeddedActorData>();
        m_embeddedData->m_prototypeName = c_noEmbeddedData;
    }
    serialiser.TextFormatting("Prototype Name\t");
    serialiser.StringData(m_embeddedData->m_prototypeName);
    serialiser.TextNewLine();
    serialiser.TextFormatting("SourceSet Name\t");
    serialiser.StringData(m_embeddedData->m_sourceSetName);
    serialiser.TextNewLine();
    serialiser.TextFormatting("Source Name\t");
    serialiser.StringData(m_embeddedData->m_sourceName);
    serialiser.TextNewLine();
    serialiser.TextFormatting("Source Name\t");  // the start time's label, as files have it
    serialiser.Serialise(m_embeddedData->m_startTime);
    serialiser.TextNewLine();

    if (reading)
    {
        zlSceneNode::SerialiseData(serialiser);
        return;
    }
    // The record holds no children: the subtree is rebuilt from the prototype.
    std::vector<zlSceneNode*> children;
    // The children are gathered first because taking one from its parent would break the walk from
    // sibling to sibling.
    for (zlSceneNode* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        children.push_back(child);
    }
    for (zlSceneNode* child : children)
    {
        child->SetParent(nullptr, 0);
    }
    zlSceneNode::SerialiseData(serialiser);
    zlSceneNode* previous = nullptr;
    for (zlSceneNode* child : children)
    {
        // Each child goes back after the one before it, which restores the old order.
        child->SetParentAfter(this, previous);
        previous = child;
    }
}

void ruAnimationActor::CloneData(zlSceneNode& target) const
{
    zlSceneNode::CloneData(target);
    auto& copy = static_cast<ruAnimationActor&>(target);
    if (m_prototype != nullptr)
    {
        copy.CreateFromPrototype(m_prototype);
    }
    if (m_embeddedData != nullptr)
    {
        copy.m_embeddedData = std::make_unique<EmbeddedActorData>(*m_embeddedData);
        // Prototypes cloned under this option get the same suffix, so a cloned actor that named
        // "tree" must look for "tree_copy".
        if ((GetDefaultCloneOptions() & c_cloneCopiesPrototypes) != 0)
        {
            copy.m_embeddedData->m_prototypeName += c_copySuffix;
            copy.m_embeddedData->m_sourceSetName += c_copySuffix;
        }
    }
    copy.m_lod = m_lod;
    copy.m_frozen = m_frozen;
}
