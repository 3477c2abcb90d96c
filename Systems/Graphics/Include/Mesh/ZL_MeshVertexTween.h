#pragma once

#include <memory>
#include <vector>

#include "ZL_AnimationDeviceExtension.h"
#include "ZL_GeometrySet.h"
#include "ZL_MeshSurface.h"

/// A mesh that stores key frames of positions and normals and draws the linear mix of two consecutive keys
/// chosen by a shape value, which the animation library sets every frame. Key 0 is the mesh's own vertex set as
/// read; a tween with fewer than two keys is drawn as it stands. The hardware path, through the device's animation
/// extension, exists; no device of this system has one.
class zlMeshVertexTween : public zlMeshSurface
{
public:
    struct Key
    {
        std::vector<mlVector3D> m_positions;
        std::vector<mlVector3D> m_normals;
    };

    zlMeshVertexTween();
    ~zlMeshVertexTween() override;

    void Render() override;
    void TransformCoordinates(const mlTransform& transform) override;
    void Optimise(zlSceneOptimiserInfo& info) override;
    void SerialiseData(qlSerialiser& serialiser) override;
    void CloneData(zlSceneNode& target) const override;
    void RemapExtendedVertexData(const int* map, int newCount) override;
    bool IsExtendedVertexDataEqual(int a, int b, const zlVertexTolerances& tolerances) override;

    /// Below 0: key 0; past the last key pair: the last pair at fraction 1.
    void SetShapeValue(float shape);
    int GetKeyIndex() const { return m_keyIndex; }
    float GetFraction() const { return m_fraction; }
    int GetKeyCount() const { return static_cast<int>(m_keys.size()); }
    Key& GetKey(int index) { return m_keys[static_cast<size_t>(index)]; }
    /// `count` keys of the vertex set's size, key 0 filled from the vertex set.
    void SetKeyCount(int count);

    /// The hardware path: one extension geometry per element and key, and a proxy geometry set per element.
    void CreateTweenGeometrySets();

    static bool s_hardwareAccelerationEnabled;
    static int s_instanceCount;

private:
    using GeometryTable = std::vector<std::vector<zlGeometrySet*>>;

    void ReleaseTweenGeometry();
    /// Copies key 0 into the vertex set.
    void StoreKeyZero();

    int32_t m_keyIndex = 0;
    float m_fraction = 0.0f;
    std::vector<Key> m_keys;
    int32_t m_vertexCount = 0;
    /// Per element, per key: one reference each.
    GeometryTable m_tweenGeometry;
};

/// The geometry set of a tween's element on the hardware path: it stands for the element's per-key geometries,
/// which it does not own.
class zlGeometrySetTweenProxy : public zlGeometrySet
{
public:
    explicit zlGeometrySetTweenProxy(std::vector<zlGeometrySet*> keyGeometry);

    /// The first key's.
    void GetDescription(zlGeometryDescription& description) override;
    /// Every key's.
    void SetShaderBlock(unsigned int block) override;

    int GetKeyCount() const { return static_cast<int>(m_keyGeometry.size()); }

private:
    std::vector<zlGeometrySet*> m_keyGeometry;
};

namespace zlMeshVertexTweenInternal
{
/// The device's animation extension while a tween lives, null when the device has none.
extern zlAnimationDeviceExtension* animationDeviceExtension;
}  // namespace zlMeshVertexTweenInternal
