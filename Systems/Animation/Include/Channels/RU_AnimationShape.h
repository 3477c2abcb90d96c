#pragma once

#include "RU_AnimationChannel.h"
#include "RU_AnimationChannelFactory.h"
#include "RU_AnimationSpline.h"

#include <vector>

class zlVertexSet;

/// Blend shapes on a vertex-blend mesh (zlMeshVertexBlend): a position spline runs along a row of shapes, each
/// mapped to one of the channel's vertex sets of offsets (or to none), and the channel blends the two shapes on
/// either side of the position, weighted.
///
/// The node's blend list is shared by every shape channel on the node: the first application starts it, and from
/// the second reset on every reset clears it. So the second application adds to the blends of the first, which
/// games rely on.
class ruAnimationShape : public ruAnimationChannel
{
public:
    static constexpr int c_codeVersion = 3;
    static constexpr int c_oldestVersion = 2;

    ruAnimationShape() = default;
    /// Releases the vertex sets.
    ~ruAnimationShape() override;

    float GetLength() const override;
    void ApplyToNode(InstanceData* instance, float time, float weight) override;
    void ResetNode(InstanceData* instance) override;
    /// Moves every vertex set.
    void TransformCoordinates(const mlTransform& transform) override;
    int GetMemorySize() const override;
    const nuxString& GetChannelType() const override { return TypeName(); }
    /// A vertex-blend mesh whose vertex set has the channel's vertex count.
    bool VerifyNode(ruAnimationActorNodeData* nodeData) const override;
    void CloneData(ruAnimationChannel* target) const override;
    void SerialiseData(qlSerialiser& serialiser, int dataVersion) override;
    int GetCodeVersion() const override { return c_codeVersion; }
    int GetOldestSupportedVersion() const override { return c_oldestVersion; }
    /// Sets node flag 0x200 too.
    InstanceData* GetInstanceData(ruAnimationActorNodeData* nodeData, InstanceData* instance) override;

    /// "ruAnimationShape".
    static const nuxString& TypeName();

    int GetVertexCount() const { return m_vertexCount; }
    void SetVertexCount(int count) { m_vertexCount = count; }
    int GetVertexSetCount() const { return static_cast<int>(m_vertexSets.size()); }
    zlVertexSet* GetVertexSet(int index) const { return m_vertexSets[static_cast<size_t>(index)]; }
    /// Adds one reference to `set` (which may be null: a shape mapped to it blends nothing).
    void AddVertexSet(zlVertexSet* set);
    /// Per shape position, the index of its vertex set, or negative for none.
    const std::vector<int32_t>& GetShapeMapping() const { return m_mapping; }
    void SetShapeMapping(std::vector<int32_t> mapping) { m_mapping = std::move(mapping); }
    int GetShapeCount() const { return static_cast<int>(m_mapping.size()); }
    ruAnimationSpline<float>* GetPositionSpline() const { return m_spline.get(); }
    void SetPositionSpline(ruAnimationSpline<float>* spline) { m_spline.reset(spline); }

private:
    void ReleaseVertexSets();
    /// The vertex set of shape position `shape`; null for none, or for an index outside the sets.
    zlVertexSet* ShapeSet(int shape) const;
    void SerialiseVertexSets(qlSerialiser& serialiser, int count);
    /// The mapping as written: indices among the sets that are not null.
    std::vector<int32_t> WrittenMapping() const;

    int32_t m_vertexCount = 0;
    std::vector<zlVertexSet*> m_vertexSets;  ///< one reference each
    std::vector<int32_t> m_mapping;
    std::unique_ptr<ruAnimationSpline<float>> m_spline;
};

using ruAnimationShapeFactory = ruAnimationChannelFactoryTemplate<ruAnimationShape>;
