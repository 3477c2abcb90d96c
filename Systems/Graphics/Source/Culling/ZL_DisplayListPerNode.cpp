/*
 * Collects scene nodes with their camera matrix and clip flags, then draws them in the order they
 * were added. Drawing leaves the list as it is, so Clear must come before the next collection.
 * Clear keeps the storage for reuse, while Release drops it and makes Add do nothing until Reserve
 * is called.
 */
#include "ZL_DisplayListPerNode.h"

#include "ML_Matrix4x4.h"
#include "ZL_PerformanceManager.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_SceneNode.h"

zlDisplayListPerNode::zlDisplayListPerNode(int capacity)
{
    Reserve(capacity);
}

zlDisplayListPerNode::~zlDisplayListPerNode() = default;

void zlDisplayListPerNode::Clear()
{
    if (m_bin)
    {
        m_bin->used = 0;
    }
}

void zlDisplayListPerNode::Add(zlSceneNode& node, const mlMatrix3x4& toCamera, unsigned int clip)
{
    if (!m_bin)
    {
        return;  // released and not reserved again
    }
    if (m_bin->used == m_bin->entries.size())
    {
        // Doubling keeps growth rare: a full list of 4 slots gets 8, and an empty one gets 1.
        m_bin->entries.resize(m_bin->entries.empty() ? 1 : m_bin->entries.size() * 2);
    }
    zlSceneNodeBinEntry& entry = m_bin->entries[m_bin->used++];
    // Only the pointer is kept, so the node must live until the list is last rendered or cleared.
    entry.node = &node;
    entry.toCamera = toCamera;
    entry.clip = clip;
}

void zlDisplayListPerNode::Render()
{
    if (!zlPerformanceManager::IsSwitchOn(zlPerformanceSwitch_DisplayListRender) || !m_bin)
    {
        return;
    }
    zlRenderDeviceBase* const device = zlRenderDeviceBase::s_instance;
    zlDisplayListRenderBehaviour* const listBehaviour = GetRenderBehaviour();
    if (listBehaviour != nullptr)
    {
        listBehaviour->PreRender();
    }
    for (size_t index = 0; index < m_bin->used; ++index)
    {
        const zlSceneNodeBinEntry& entry = m_bin->entries[index];
        if (device != nullptr)
        {
            device->SetTransform(zlRenderTransform_Model, mlMatrix4x4(entry.toCamera));
            device->SetRenderState(zlRenderState_Clipping, static_cast<int>(entry.clip));
        }
        zlSceneNodeRenderBehaviour* const nodeBehaviour = entry.node->GetRenderBehaviour();
        if (nodeBehaviour != nullptr)
        {
            nodeBehaviour->PreRender();
        }
        entry.node->Render();
        if (nodeBehaviour != nullptr)
        {
            nodeBehaviour->PostRender();
        }
    }
    if (listBehaviour != nullptr)
    {
        listBehaviour->PostRender();
    }
}

// Makes empty slots, not nodes: whatever was listed is forgotten, and a negative count acts as 0.
void zlDisplayListPerNode::Reserve(int count)
{
    if (!m_bin)
    {
        m_bin = std::make_unique<Bin>();
    }
    m_bin->entries.resize(static_cast<size_t>(count > 0 ? count : 0));
    m_bin->used = 0;
}

void zlDisplayListPerNode::Release()
{
    m_bin.reset();
}

int zlDisplayListPerNode::GetNodeCount()
{
    return m_bin ? static_cast<int>(m_bin->used) : 0;
}

zlSceneNode* zlDisplayListPerNode::GetSceneNode(int index)
{
    // Checked against `used`, not the slot count, because slots past it can hold entries from
    // before a Clear.
    if (!m_bin || index < 0 || static_cast<size_t>(index) >= m_bin->used)
    {
        return nullptr;
    }
    return m_bin->entries[static_cast<size_t>(index)].node;
}
