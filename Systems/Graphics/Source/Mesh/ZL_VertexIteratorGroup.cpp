/*
 * Locks the arrays of a vertex set together, copies single vertices between two locked sets, and
 * joins two sets into a new one on that basis. An array that a set cannot supply leaves its
 * iterator null, and the copying code tests for that. Whoever creates a group unlocks the set when
 * finished, as MergeVertexSets does.
 */
#include "ZL_VertexIteratorGroup.h"

#include "ZL_RenderDeviceBase.h"

zlVertexIteratorGroup::zlVertexIteratorGroup(zlVertexSet& vertexSet, zlVertexSet::AccessMode mode)
    : m_vertexSet(&vertexSet)
{
    // Lock ranges include their last index, so a set of 4 vertices is locked from 0 to 3.
    const int last = vertexSet.GetVertexCount() - 1;
    vertexSet.LockPosition(mode, 0, last, m_position);
    vertexSet.LockColor(mode, 0, last, m_color);
    vertexSet.LockNormal(mode, 0, last, m_normal);
    vertexSet.LockTextureCoords(mode, 0, last, m_textureCoords);
    vertexSet.LockPosition(mode, 0, last, m_compressedPosition);
    vertexSet.LockNormal(mode, 0, last, m_compressedNormal);
    vertexSet.LockTextureCoords(mode, 0, last, m_compressedTextureCoords);
}

// The destination decides what is written. If the source lacks an array, the vertex gets a zero
// normal, zero texture coordinates or white, but its position is left as it was. Only float arrays
// are copied.
void zlVertexIteratorGroup::CopyVertex(int destinationIndex, int sourceIndex, const zlVertexIteratorGroup& source)
{
    if (!m_position.IsNull() && !source.m_position.IsNull())
    {
        m_position[destinationIndex] = source.m_position[sourceIndex];
    }
    if (!m_normal.IsNull())
    {
        m_normal[destinationIndex] =
            source.m_normal.IsNull() ? mlVector3D(0.0f, 0.0f, 0.0f) : source.m_normal[sourceIndex];
    }
    if (!m_textureCoords.IsNull())
    {
        const int stages = m_vertexSet->GetTextureStageCount();
        // With two stages in the destination and one in the source, stage 0 is copied and stage 1
        // becomes (0, 0).
        const int sourceStages = source.m_textureCoords.IsNull() ? 0 : source.m_vertexSet->GetTextureStageCount();
        for (int stage = 0; stage < stages && stage < zlVertexSet::c_maxTextureStages; ++stage)
        {
            m_textureCoords[destinationIndex][stage] =
                stage < sourceStages ? source.m_textureCoords[sourceIndex][stage] : mlVector2D(0.0f, 0.0f);
        }
    }
    if (!m_color.IsNull())
    {
        m_color[destinationIndex] = source.m_color.IsNull() ? zlColorWhite : source.m_color[sourceIndex];
    }
}

// Returns null if there is no device, an input is null or the new set cannot be created. The
// inputs keep their contents and reference counts.
zlVertexSet* zlVertexSetUtility::MergeVertexSets(zlVertexSet* a, zlVertexSet* b)
{
    zlRenderDeviceBase* device = zlRenderDeviceBase::s_instance;
    if (device == nullptr || a == nullptr || b == nullptr)
    {
        return nullptr;
    }
    // Compiled sets keep some arrays compressed only; their clones have them as floats.
    const auto readable = [](zlVertexSet* set) {
        zlVertexSet* floats = set->HasConvertedArrays() ? set->Clone() : nullptr;
        zlVertexSet* chosen = floats != nullptr ? floats : set;
        // The reference makes clones and originals alike for the release at the end: it frees a
        // temporary clone but only restores an original's count.
        chosen->AddReference();
        return chosen;
    };
    zlVertexSet* first = readable(a);
    zlVertexSet* second = readable(b);
    const int firstCount = first->GetVertexCount();
    const int secondCount = second->GetVertexCount();
    // The union of attributes keeps data that only one input has; the other's vertices get the
    // defaults from CopyVertex.
    zlVertexSet* merged = device->CreateVertexSet(firstCount + secondCount, a->GetAttributes() | b->GetAttributes());
    if (merged != nullptr)
    {
        zlVertexIteratorGroup from(*first, zlVertexSet::AccessMode_ReadWrite);
        zlVertexIteratorGroup next(*second, zlVertexSet::AccessMode_ReadWrite);
        zlVertexIteratorGroup to(*merged, zlVertexSet::AccessMode_ReadWrite);
        for (int index = 0; index < firstCount; ++index)
        {
            to.CopyVertex(index, index, from);
        }
        for (int index = 0; index < secondCount; ++index)
        {
            // The second set follows the first: if the first has 4 vertices, vertex 0 of the
            // second becomes vertex 4. Face indices into the second set need the same shift.
            to.CopyVertex(firstCount + index, index, next);
        }
        // Unlocking comes before the releases below, which may destroy the temporary clones.
        merged->Unlock();
        second->Unlock();
        first->Unlock();
    }
    second->Release();
    first->Release();
    return merged;
}
