/*
 * Deforms a mesh by adding weighted position offsets from other vertex sets to an undeformed base.
 * The base is a clone of the mesh's vertex set; Render writes the sum of base and offsets into the
 * mesh's own set, but only after the targets have changed. Texture coordinates are worked out from
 * the same base when their offset or scale changes. Code that replaces or moves the vertex set
 * must therefore keep the base in step with it.
 */
#include "ZL_MeshVertexBlend.h"

#include "QL_Serialiser.h"

#include "ZL_MeshOptimiseOptions.h"
#include "ZL_SceneNodeFactory.h"
#include "ZL_SurfaceProperties.h"
#include "ZL_VertexIteratorGroup.h"

#include <algorithm>

namespace
{
const zlSceneNodeClassRegistration s_registration("MeshVertexBlend", typeid(zlMeshVertexBlend),
                                                  &zlMeshVertexBlendMaker::CreateInstance);

}  // namespace

zlSceneNode* zlMeshVertexBlendMaker::CreateInstance()
{
    return new zlMeshVertexBlend;
}

zlMeshVertexBlend::~zlMeshVertexBlend()
{
    if (m_base != nullptr)
    {
        m_base->Release();
    }
}

// Takes whatever the vertex set holds at this moment as the new rest shape, so it belongs after
// the set has been loaded or replaced. The reference added here is the one the destructor
// releases.
void zlMeshVertexBlend::RebuildBase()
{
    if (m_base != nullptr)
    {
        m_base->Release();
        m_base = nullptr;
    }
    if (GetVertexSet() != nullptr)
    {
        m_base = GetVertexSet()->Clone();
        if (m_base != nullptr)
        {
            m_base->AddReference();
        }
    }
}

void zlMeshVertexBlend::AddVertexBlend(zlVertexSet* target, float weight)
{
    // A zero weight would add nothing, so it does not use up one of the limited target slots. A
    // call made when the slots are full is ignored.
    if (m_targetCount >= c_maxTargets || weight == 0.0f || target == nullptr)
    {
        return;
    }
    m_targets[m_targetCount] = target;
    m_weights[m_targetCount] = weight;
    ++m_targetCount;
    m_dirty = true;
}

void zlMeshVertexBlend::ClearVertexBlends()
{
    m_targetCount = 0;
    // Marking the blend dirty with no targets makes the next Render copy the plain base back,
    // which undoes the old deformation.
    m_dirty = true;
}

void zlMeshVertexBlend::Render()
{
    zlVertexSet* mesh = GetVertexSet();
    if (mesh == nullptr)
    {
        return;
    }
    // A blend made by code has no base until its first drawing.
    if (m_base == nullptr || m_base->GetVertexCount() != mesh->GetVertexCount())
    {
        RebuildBase();
    }
    if (m_base == nullptr)
    {
        return;
    }
    const int count = mesh->GetVertexCount();
    // Comparing with the values last applied avoids locking and rewriting the coordinates on every
    // drawing.
    const bool textureMoved = m_textureOffsetU != m_appliedOffsetU || m_textureOffsetV != m_appliedOffsetV ||
                              m_textureScaleU != m_appliedScaleU || m_textureScaleV != m_appliedScaleV;
    if (textureMoved)
    {
        zlVertexIterator<zlVertexSet::TextureCoords> from;
        zlVertexIterator<zlVertexSet::TextureCoords> to;
        m_base->LockTextureCoords(zlVertexSet::AccessMode_Read, 0, count - 1, from);
        mesh->LockTextureCoords(zlVertexSet::AccessMode_Write, 0, count - 1, to);
        for (int index = 0; !from.IsNull() && !to.IsNull() && index < count; ++index)
        {
            const mlVector2D& base = from[index][0];
            // Starts from the base, so repeated changes do not add up. With scale 2, offset 0.25
            // and a base of 0.75, the result is 2 * (0.75 - 0.25) = 1.0.
            to[index][0] = mlVector2D(m_textureScaleU * (base.x - m_textureOffsetU),
                                      m_textureScaleV * (base.y - m_textureOffsetV));
        }
        mesh->Unlock();
        m_base->Unlock();
        m_appliedOffsetU = m_textureOffsetU;
        m_appliedOffsetV = m_textureOffsetV;
        m_appliedScaleU = m_textureScaleU;
        m_appliedScaleV = m_textureScaleV;
    }
    if (m_dirty)
    {
        zlVertexIterator<mlVector3D> from;
        zlVertexIterator<mlVector3D> to;
        m_base->LockPosition(zlVertexSet::AccessMode_Read, 0, count - 1, from);
        mesh->LockPosition(zlVertexSet::AccessMode_Write, 0, count - 1, to);
        for (int index = 0; !from.IsNull() && !to.IsNull() && index < count; ++index)
        {
            // Each blend begins with the base positions; adding to the mesh's current ones would
            // pile the offsets up from one blend to the next.
            to[index] = from[index];
        }
        for (int target = 0; target < m_targetCount && !to.IsNull(); ++target)
        {
            zlVertexSet* offsets = m_targets[target];
            // A target may have fewer vertices than the mesh. With 100 in the mesh and 60 in the
            // target, vertices 60 to 99 get nothing from it.
            const int shared = std::min(count, offsets->GetVertexCount());
            zlVertexIterator<mlVector3D> offset;
            offsets->LockPosition(zlVertexSet::AccessMode_Read, 0, shared - 1, offset);
            for (int index = 0; !offset.IsNull() && index < shared; ++index)
            {
                // Targets hold offsets, not finished positions: a base x of 1.0 with an offset of
                // 0.5 at weight 0.5 becomes 1.25.
                to[index] += offset[index] * m_weights[target];
            }
            offsets->Unlock();
        }
        mesh->Unlock();
        m_base->Unlock();
        m_dirty = false;
    }
    RenderImmediateSlow();
}

void zlMeshVertexBlend::TransformCoordinates(const mlTransform& transform)
{
    zlMeshSurface::TransformCoordinates(transform);
    // The base moves too, or the next blend would put the old positions back.
    if (m_base != nullptr)
    {
        m_base->Transform(transform);
    }
}

void zlMeshVertexBlend::Optimise(zlSceneOptimiserInfo& info)
{
    // These attributes must be set before the base class optimises, since Render goes on writing
    // to the vertex set afterwards.
    SetMeshAttribute(zlMeshSurfaceAttribute_KeepVertexSet, true);
    KeepElementsForDeformation(zlMeshElementAttribute_KeepFaceSet | zlMeshElementAttribute_NeverCompile |
                               zlMeshElementAttribute_KeepSurfaceProperties);
    zlMeshSurface::Optimise(info);
}

void zlMeshVertexBlend::SerialiseData(qlSerialiser& serialiser)
{
    zlMeshSurface::SerialiseData(serialiser);
    if (serialiser.IsInput())
    {
        // Reading has just replaced the vertex set, so a base made earlier would no longer belong
        // to it.
        RebuildBase();
    }
}

void zlMeshVertexBlend::CloneData(zlSceneNode& target) const
{
    zlVertexSet* shared = GetVertexSet();
    // The count before the base class copies shows whether copying shared the set. If it goes from
    // 1 to 2 and the target holds the same set, the target gets its own clone; otherwise drawing
    // one mesh would deform the other.
    const int references = shared != nullptr ? shared->GetReferenceCount() : 0;
    zlMeshSurface::CloneData(target);
    auto* blend = dynamic_cast<zlMeshVertexBlend*>(&target);
    if (blend == nullptr)
    {
        return;
    }
    if (shared != nullptr && blend->GetVertexSet() == shared && shared->GetReferenceCount() > references)
    {
        blend->SetVertexSet(shared->Clone());
    }
    // The blend targets are not carried over; the copy starts with none and with a base made from
    // its own vertex set.
    blend->m_targetCount = 0;
    blend->RebuildBase();
}
