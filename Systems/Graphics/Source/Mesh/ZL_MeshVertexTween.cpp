/*
 * Animates a mesh by mixing the positions and normals of two neighbouring keys. SetShapeValue
 * chooses the key pair and the fraction between them, and Render either mixes them into the vertex
 * set or hands prepared geometry to the device's animation extension. One static flag chooses
 * between these paths in both Optimise and Render, so it has to be settled before optimising. The
 * keys are sized from the vertex set, which must be in place before SetKeyCount is called. The
 * extension is shared by the living instances.
 */
#include "ZL_MeshVertexTween.h"

#include "ML_FloatToInteger.h"
#include "ML_Transform.h"
#include "ZL_FaceSet.h"
#include "ZL_MeshOptimiseOptions.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_SceneOptimiser.h"
#include "ZL_VertexAttributeArrayGroup.h"
#include "ZL_VertexSet.h"
#include "ZL_VertexTolerances.h"

#include <algorithm>

constinit bool zlMeshVertexTween::s_hardwareAccelerationEnabled = false;
constinit int zlMeshVertexTween::s_instanceCount = 0;

namespace zlMeshVertexTweenInternal
{
// Fetched by the first tween and given back by the last. It can be null, so its users test it
// first.
constinit zlAnimationDeviceExtension* animationDeviceExtension = nullptr;
}  // namespace zlMeshVertexTweenInternal

using zlMeshVertexTweenInternal::animationDeviceExtension;

namespace
{
/// Drops a reference to an extension geometry: at 1 only the extension's is left, and it deletes the geometry.
void ReleaseGeometry(zlGeometrySet* geometry)
{
    if (geometry == nullptr)
    {
        return;
    }
    // Lowered by hand because the last step belongs to the extension. If a mesh and its clone
    // share a geometry, the count is 3: the first release leaves 2 and does nothing more, the
    // second leaves 1 and has the extension delete it.
    geometry->SetReferenceCount(geometry->GetReferenceCount() - 1);
    if (geometry->GetReferenceCount() == 0)
    {
        // At zero the extension holds no reference either, so the geometry is deleted directly.
        delete geometry;
    }
    else if (geometry->GetReferenceCount() == 1 && animationDeviceExtension != nullptr)
    {
        animationDeviceExtension->DeleteTweenGeometry(geometry);
    }
}
}  // namespace

zlMeshVertexTween::zlMeshVertexTween()
{
    if (s_instanceCount++ == 0)
    {
        animationDeviceExtension = zlAnimationDeviceExtension::AskDevice();
    }
}

zlMeshVertexTween::~zlMeshVertexTween()
{
    // Must come before the instance count drops, because releasing geometry may still need the
    // extension.
    ReleaseTweenGeometry();
    if (--s_instanceCount == 0)
    {
        zlAnimationDeviceExtension::GiveBack(animationDeviceExtension);
    }
}

void zlMeshVertexTween::ReleaseTweenGeometry()
{
    for (std::vector<zlGeometrySet*>& keys : m_tweenGeometry)
    {
        for (zlGeometrySet* geometry : keys)
        {
            ReleaseGeometry(geometry);
        }
    }
    m_tweenGeometry.clear();
}

// Throws away the existing keys and makes new ones, each as long as the vertex set. Key 0 is
// filled from the set's current contents; the others are left for the caller to fill, as reading a
// record does. A negative count gives no keys.
void zlMeshVertexTween::SetKeyCount(int count)
{
    zlVertexSet* set = GetVertexSet();
    m_vertexCount = set != nullptr ? set->GetVertexCount() : 0;
    m_keys.assign(static_cast<size_t>(std::max(count, 0)), Key());
    for (Key& key : m_keys)
    {
        key.m_positions.resize(static_cast<size_t>(m_vertexCount));
        key.m_normals.resize(static_cast<size_t>(m_vertexCount));
    }
    if (m_keys.empty() || set == nullptr)
    {
        return;
    }
    // The snapshot has the same vertex count as the keys, since both come from this set, so the
    // copies below fit exactly.
    const zlVertexAttributeArrayGroup snapshot(*set);
    std::copy_n(snapshot.m_positions.get(), m_vertexCount, m_keys[0].m_positions.begin());
    std::copy_n(snapshot.m_normals.get(), m_vertexCount, m_keys[0].m_normals.begin());
}

// Turns a position along the key sequence into a key index and a fraction. With 5 keys, 2.25 gives
// key 2 and fraction 0.25, while 4.0 or anything above it gives key 3 and fraction 1. Negative
// values hold the first key.
void zlMeshVertexTween::SetShapeValue(float shape)
{
    const int keyCount = GetKeyCount();
    if (shape < 0.0f)
    {
        m_keyIndex = 0;
        m_fraction = 0.0f;
        return;
    }
    const int key = mlFloatToInteger<int32_t>(shape);
    if (key < keyCount - 1)
    {
        m_keyIndex = key;
        m_fraction = shape - static_cast<float>(key);
    }
    else
    {
        // The last valid pair starts at keyCount - 2, and fraction 1 shows its second key in full.
        // With fewer than two keys the index becomes negative, which Render checks for before it
        // reads any key.
        m_keyIndex = keyCount - 2;
        m_fraction = 1.0f;
    }
}

void zlMeshVertexTween::Render()
{
    if (s_hardwareAccelerationEnabled)
    {
        zlRenderDeviceBase* device = zlRenderDeviceBase::s_instance;
        if (animationDeviceExtension == nullptr || device == nullptr)
        {
            return;
        }
        for (int index = 0; index < GetElementCount(); ++index)
        {
            zlInternal_ApplyMeshElementRenderState(device, GetElement(index));
            // The lists are empty until the tween geometry has been created, and stay empty for an
            // element without a face set. The size tests cover both cases.
            if (static_cast<size_t>(index) < m_tweenGeometry.size() && m_keyIndex >= 0 &&
                static_cast<size_t>(m_keyIndex) < m_tweenGeometry[static_cast<size_t>(index)].size())
            {
                // Each geometry already contains its key and the following one, so the fraction is
                // all that is needed to place the pose between them.
                animationDeviceExtension->RenderTweenGeometry(
                    m_tweenGeometry[static_cast<size_t>(index)][static_cast<size_t>(m_keyIndex)], m_fraction);
            }
        }
        return;
    }
    zlVertexSet* set = GetVertexSet();
    // Without a pair of keys there is nothing to mix.
    if (set != nullptr && GetKeyCount() >= 2 && m_keyIndex >= 0 && m_keyIndex + 1 < GetKeyCount())
    {
        const Key& from = m_keys[static_cast<size_t>(m_keyIndex)];
        const Key& to = m_keys[static_cast<size_t>(m_keyIndex) + 1];
        // The vertex set may have changed size since the keys were made, so the smaller count
        // keeps both sides within bounds.
        const int count = std::min(set->GetVertexCount(), m_vertexCount);
        zlVertexIterator<mlVector3D> positions;
        zlVertexIterator<mlVector3D> normals;
        set->LockPosition(zlVertexSet::AccessMode_Write, 0, count - 1, positions);
        set->LockNormal(zlVertexSet::AccessMode_Write, 0, count - 1, normals);
        // The two weights add up to 1. At fraction 0.25, values of 2 and 6 give 2 * 0.75 + 6 *
        // 0.25 = 3.
        const float keep = 1.0f - m_fraction;
        for (int index = 0; index < count; ++index)
        {
            const auto at = static_cast<size_t>(index);
            // An iterator stays null when the set cannot supply that array; the other array is
            // still updated.
            if (!positions.IsNull())
            {
                positions[index] = from.m_positions[at] * keep + to.m_positions[at] * m_fraction;
            }
            if (!normals.IsNull())
            {
                normals[index] = from.m_normals[at] * keep + to.m_normals[at] * m_fraction;
            }
        }
        set->Unlock();
    }
    // The base class draws from the vertex set just written, or from its present contents if
    // nothing was mixed.
    zlMeshSurface::Render();
}

void zlMeshVertexTween::TransformCoordinates(const mlTransform& transform)
{
    zlMeshSurface::TransformCoordinates(transform);
    // The keys have to move along with the vertex set, or the next Render would write the old
    // placement back into it.
    for (Key& key : m_keys)
    {
        for (mlVector3D& position : key.m_positions)
        {
            position = transform.TransformPoint(position);
        }
        for (mlVector3D& normal : key.m_normals)
        {
            // Normals are directions, not places, so they go through TransformVector and not
            // TransformPoint.
            normal = transform.TransformVector(normal);
        }
    }
}

// Prepares for whichever path Render will take. Both branches come before the base class call: the
// attributes have to be set when it runs, and building tween geometry needs the elements' face
// sets.
void zlMeshVertexTween::Optimise(zlSceneOptimiserInfo& info)
{
    if (!s_hardwareAccelerationEnabled)
    {
        SetMeshAttribute(zlMeshSurfaceAttribute_KeepVertexSet, true);
        KeepElementsForDeformation(zlMeshElementAttribute_KeepFaceSet | zlMeshElementAttribute_NeverCompile);
    }
    else if (info.HasOption(zlMeshOptimise_BuildGeometrySets))
    {
        CreateTweenGeometrySets();
    }
    zlMeshSurface::Optimise(info);
}

// Builds one geometry per key for each element that has a face set, and gives the element a proxy
// that stands for the whole list.
void zlMeshVertexTween::CreateTweenGeometrySets()
{
    // Existing geometry is replaced only if all of it can be built again. If the vertex set or a
    // single face set is gone, the old geometry stays in use.
    if (!m_tweenGeometry.empty())
    {
        if (GetVertexSet() == nullptr)
        {
            return;
        }
        for (int index = 0; index < GetElementCount(); ++index)
        {
            if (GetElement(index).GetFaceSet() == nullptr)
            {
                return;
            }
        }
        ReleaseTweenGeometry();
    }
    if (animationDeviceExtension == nullptr || GetVertexSet() == nullptr)
    {
        return;
    }
    const int keyCount = GetKeyCount();
    // The outer list has one entry per element, even for those skipped below, because Render looks
    // geometry up by element index.
    m_tweenGeometry.assign(static_cast<size_t>(GetElementCount()), {});
    for (int index = 0; index < GetElementCount(); ++index)
    {
        zlMeshElement& element = GetElement(index);
        if (element.GetFaceSet() == nullptr)
        {
            continue;
        }
        std::vector<zlGeometrySet*>& keys = m_tweenGeometry[static_cast<size_t>(index)];
        for (int key = 0; key < keyCount; ++key)
        {
            const Key& first = m_keys[static_cast<size_t>(key)];
            // The last key has no successor and is paired with itself. Three keys give the pairs
            // (0,1), (1,2) and (2,2).
            const Key& next = m_keys[static_cast<size_t>(std::min(key + 1, keyCount - 1))];
            zlAnimationDeviceExtension::TweenKeyRecord record;
            record.positions = first.m_positions.data();
            record.normals = first.m_normals.data();
            record.nextPositions = next.m_positions.data();
            record.nextNormals = next.m_normals.data();
            record.vertexCount = m_vertexCount;
            zlGeometrySet* geometry =
                animationDeviceExtension->CreateTweenGeometry(*GetVertexSet(), *element.GetFaceSet(), record);
            if (geometry != nullptr)
            {
                // This is the mesh's own reference beside the extension's, and ReleaseGeometry
                // drops it again.
                geometry->AddReference();
            }
            // A null is stored as well, so that a position in the list always matches the key
            // index.
            keys.push_back(geometry);
        }
        element.SetAttribute(zlMeshElementAttribute_NeverCompile, true);
        // The proxy is counted like a device's set: one reference in place of the device's, one the element's.
        auto* proxy = new zlGeometrySetTweenProxy(keys);
        proxy->AddReference();
        element.SetGeometrySet(proxy);
    }
}

// Tells whether two vertices may count as one. They must agree in every key, since vertices that
// meet in one pose can part in another. An index outside the key data equals only itself.
bool zlMeshVertexTween::IsExtendedVertexDataEqual(int a, int b, const zlVertexTolerances& tolerances)
{
    if (a < 0 || b < 0 || a >= m_vertexCount || b >= m_vertexCount)
    {
        return a == b;
    }
    // Squaring the tolerance avoids a square root per comparison: a tolerance of 0.1 becomes 0.01,
    // and a distance of 0.05 gives 0.0025 and passes.
    const float position = tolerances.m_position * tolerances.m_position;
    const float normal = tolerances.m_normal * tolerances.m_normal;
    for (const Key& key : m_keys)
    {
        const auto first = static_cast<size_t>(a);
        const auto second = static_cast<size_t>(b);
        if ((key.m_positions[first] - key.m_positions[second]).MagnitudeSquared() > position ||
            (key.m_normals[first] - key.m_normals[second]).MagnitudeSquared() > normal)
        {
            return false;
        }
    }
    return true;
}

// Moves the key data to a new vertex numbering, where map[old] is the new index; the map needs an
// entry for every old vertex. With the map {0, 1, 0, 2} and a new count of 3, old vertices 0 and 2
// share slot 0 and the later one stays. Entries outside the new range are dropped.
void zlMeshVertexTween::RemapExtendedVertexData(const int* map, int newCount)
{
    for (Key& key : m_keys)
    {
        // Built separately because old and new slots overlap, and writing in place could overwrite
        // vertices not yet moved.
        Key remapped;
        remapped.m_positions.resize(static_cast<size_t>(std::max(newCount, 0)));
        remapped.m_normals.resize(static_cast<size_t>(std::max(newCount, 0)));
        for (size_t index = 0; index < key.m_positions.size(); ++index)
        {
            if (map[index] >= 0 && map[index] < newCount)
            {
                remapped.m_positions[static_cast<size_t>(map[index])] = key.m_positions[index];
                remapped.m_normals[static_cast<size_t>(map[index])] = key.m_normals[index];
            }
        }
        key = std::move(remapped);
    }
    m_vertexCount = newCount;
}

void zlMeshVertexTween::CloneData(zlSceneNode& target) const
{
    zlMeshSurface::CloneData(target);
    auto* tween = dynamic_cast<zlMeshVertexTween*>(&target);
    if (tween == nullptr)
    {
        return;
    }
    tween->m_vertexCount = m_vertexCount;
    tween->m_keys = m_keys;
    tween->m_keyIndex = m_keyIndex;
    tween->m_fraction = m_fraction;
    // The target's own geometry must be released before its list is overwritten, or those
    // references would be lost.
    tween->ReleaseTweenGeometry();
    tween->m_tweenGeometry = m_tweenGeometry;
    for (std::vector<zlGeometrySet*>& keys : tween->m_tweenGeometry)
    {
        for (zlGeometrySet* geometry : keys)
        {
            if (geometry != nullptr)
            {
                // The copy shares the geometry and does not build it again, so it needs a
                // reference of its own for each entry.
                geometry->AddReference();
            }
        }
    }
}

// Puts key 0 back into the vertex set. SerialiseData relies on this when writing: the key array
// starts at key 1, and on loading SetKeyCount takes key 0 from the vertex set. The pose shown
// before is overwritten until the next mixing.
void zlMeshVertexTween::StoreKeyZero()
{
    zlVertexSet* set = GetVertexSet();
    if (set == nullptr || m_keys.empty())
    {
        return;
    }
    const int count = std::min(set->GetVertexCount(), m_vertexCount);
    zlVertexIterator<mlVector3D> positions;
    zlVertexIterator<mlVector3D> normals;
    set->LockPosition(zlVertexSet::AccessMode_Write, 0, count - 1, positions);
    set->LockNormal(zlVertexSet::AccessMode_Write, 0, count - 1, normals);
    for (int index = 0; index < count; ++index)
    {
        if (!positions.IsNull())
        {
            positions[index] = m_keys[0].m_positions[static_cast<size_t>(index)];
        }
        if (!normals.IsNull())
        {
            normals[index] = m_keys[0].m_normals[static_cast<size_t>(index)];
        }
    }
    set->Unlock();
}
