#pragma once

#include "ZL_MeshSurface.h"

/// A mesh that adds weighted offset vertex sets (morph targets) to a base copy of its vertices, and can scroll and
/// scale its texture coordinates; drawn through the mesh's software-lit path. The animation library clears and
/// adds the targets every frame; the blend keeps them only as pointers, owned by whoever added them.
class zlMeshVertexBlend : public zlMeshSurface
{
public:
    static constexpr int c_maxTargets = 4;

    zlMeshVertexBlend() = default;
    /// Releases the base.
    ~zlMeshVertexBlend() override;

    void Render() override;
    void TransformCoordinates(const mlTransform& transform) override;
    /// Optimises as a software-drawn mesh: vertex set, face sets and surface properties are kept, nothing compiled.
    void Optimise(zlSceneOptimiserInfo& info) override;
    void SerialiseData(qlSerialiser& serialiser) override;
    void CloneData(zlSceneNode& target) const override;

    /// Ignored with four targets already or a weight of 0.
    void AddVertexBlend(zlVertexSet* target, float weight);
    void ClearVertexBlends();
    void SetTextureOffsetU(float offset) { m_textureOffsetU = offset; }
    void SetTextureOffsetV(float offset) { m_textureOffsetV = offset; }
    void SetTextureScaleU(float scale) { m_textureScaleU = scale; }
    void SetTextureScaleV(float scale) { m_textureScaleV = scale; }
    int GetTargetCount() const { return m_targetCount; }
    /// The unblended vertices; null until the blend is drawn or read.
    zlVertexSet* GetBase() const { return m_base; }

private:
    /// The base becomes a new clone of the mesh's vertex set.
    void RebuildBase();

    int32_t m_targetCount = 0;
    zlVertexSet* m_targets[c_maxTargets] = {};
    float m_weights[c_maxTargets] = {};
    zlVertexSet* m_base = nullptr;
    bool m_dirty = false;
    float m_textureOffsetU = 0.0f;
    float m_textureOffsetV = 0.0f;
    float m_appliedOffsetU = 0.0f;
    float m_appliedOffsetV = 0.0f;
    float m_textureScaleU = 1.0f;
    float m_textureScaleV = 1.0f;
    float m_appliedScaleU = 1.0f;
    float m_appliedScaleV = 1.0f;
};

/// The blend's creator for the node factory.
class zlMeshVertexBlendMaker
{
public:
    static zlSceneNode* CreateInstance();
};
