// Skinning an envelope of 10,000 vertices, each on two neighbouring bones of 30 with a random share, by bone sets:
// positions and normals from the rest pose every frame, as an animated character is drawn. The bones are turned
// at random once; a frame then takes their matrices and deforms the vertex set.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "ZL_MeshEnvelope.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_SceneOptimiser.h"
#include "ZL_VertexIteratorGroup.h"

namespace
{
constexpr int c_vertexCount = 10000;
constexpr int c_boneCount = 30;

// The fixed seed makes the generator give the same sequence in every process. It is not reseeded
// when the library calls Skin again, so a later call carries on with further numbers.
std::mt19937 g_random(1);

/// Positions and normals in host memory: what an envelope deforms.
class SkinVertexSet : public zlVertexSet
{
public:
    SkinVertexSet(int count, uint32_t attributes)
        : zlVertexSet(count, attributes), m_positions(static_cast<size_t>(count)), m_normals(static_cast<size_t>(count))
    {
        // The copy constructor behind Clone does not pass through here.
        SetReferenceCount(1);
    }

    bool IsAttributeSupported(Attribute attribute) const override { return HasAttribute(attribute); }
    bool IsLocked() const override { return false; }
    int GetVertexCount() const override { return m_vertexCount; }
    int GetWeightCount() const override { return 0; }
    int GetTextureStageCount() const override { return 0; }
    // The iterator points straight into the vector, with one mlVector3D as its stride, so a write
    // lands at once and Unlock has nothing to finish. The access mode and the count are ignored;
    // the caller keeps within the set's vertices.
    void LockPosition(AccessMode, int first, int, zlVertexIterator<mlVector3D>& iterator) override
    {
        iterator = {m_positions.data() + first, sizeof(mlVector3D)};
    }
    void LockNormal(AccessMode, int first, int, zlVertexIterator<mlVector3D>& iterator) override
    {
        iterator = {m_normals.data() + first, sizeof(mlVector3D)};
    }
    // These leave the iterator as it was passed, since the set has no storage beyond positions and
    // normals.
    void LockColor(AccessMode, int, int, zlVertexIterator<zlColor>&) override {}
    void LockIntensity(AccessMode, int, int, zlVertexIterator<float>&) override {}
    void LockTextureCoords(AccessMode, int, int, zlVertexIterator<TextureCoords>&) override {}
    void LockWeights(AccessMode, int, int, zlVertexIterator<Weights>&) override {}
    void Unlock() override {}
    // The vectors are copied with the set, so writes to the clone leave this one's vertices alone.
    zlVertexSet* Clone() const override { return new SkinVertexSet(*this); }

private:
    std::vector<mlVector3D> m_positions;
    std::vector<mlVector3D> m_normals;
};

/// A device that makes such sets and deletes them.
class SkinDevice : public zlRenderDeviceBase
{
public:
    zlVertexSet* CreateVertexSet(int count, unsigned attributes) override
    {
        return new SkinVertexSet(count, attributes);
    }
    void DeleteVertexSet(zlVertexSet* set) override { delete set; }
};

float Uniform(float low, float high)
{
    return std::uniform_real_distribution<float>(low, high)(g_random);
}

mlVector3D Point()
{
    // The compiler chooses the order of the three draws, so another one may build different
    // vertices from the same seed.
    return mlVector3D(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
}

void Skin(benchmark::State& state)
{
    // Declared before the root, so that it is destroyed after it.
    SkinDevice device;
    zlSceneNode root;
    std::vector<nuxString> names;
    std::vector<zlSceneNode*> bones;
    for (int bone = 0; bone < c_boneCount; ++bone)
    {
        auto* node = new zlSceneNode;
        // A bone's place in this list is the index that the vertex weights use for it.
        names.push_back(nuxFormatString("bone%d", bone));
        node->SetName(names.back().c_str());
        node->SetParent(&root, zlSceneNode::c_lastPosition);
        bones.push_back(node);
    }

    zlVertexSet* set =
        device.CreateVertexSet(c_vertexCount, zlVertexSet::Attribute_Position | zlVertexSet::Attribute_Normal);
    std::vector<zlMeshEnvelope::VertexWeightSet> weights(c_vertexCount);
    {
        zlVertexIteratorGroup group(*set, zlVertexSet::AccessMode_Write);
        for (int vertex = 0; vertex < c_vertexCount; ++vertex)
        {
            group.m_position[vertex] = Point();
            mlVector3D normal = Point();
            // A point of the cube can be up to about 1.73 long, and a normal needs unit length.
            normal.NormaliseSafe();
            group.m_normal[vertex] = normal;
            // The remainder by 29 gives 0 to 28, so the neighbour is at most 29, the last bone. A
            // share of 0.3 gives weights of 0.3 and 0.7, which sum to 1.
            const int first = static_cast<int>(g_random() % (c_boneCount - 1));
            const float share = Uniform(0, 1);
            weights[static_cast<size_t>(vertex)] = {2, {first, first + 1}, {share, 1 - share}};
        }
        set->Unlock();
    }
    auto* envelope = new zlMeshEnvelope;
    envelope->SetVertexSet(set);
    envelope->SetBones(names);
    envelope->SetVertexWeights(weights);
    envelope->SortByBoneSet();
    envelope->SetParent(&root, zlSceneNode::c_lastPosition);
    zlSceneOptimiserInfo bind(0);
    // This must come before the bones are turned, so that it meets them in their rest pose.
    envelope->Optimise(bind);
    for (zlSceneNode* bone : bones)
    {
        mlQuaternion turn(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
        // Dividing by the length makes a unit quaternion, as a rotation needs: four parts of 0.8
        // have length 1.6 and become 0.5 each.
        const float size = std::sqrt(turn.w * turn.w + turn.x * turn.x + turn.y * turn.y + turn.z * turn.z);
        bone->SetOrientation(mlQuaternion(turn.w / size, turn.x / size, turn.y / size, turn.z / size));
    }

    for (auto _ : state)
    {
        envelope->Render();
        // Makes the compiler treat the deformed vertices as read, so that it cannot drop the
        // writes.
        benchmark::ClobberMemory();
    }
    state.counters["boneSets"] = static_cast<double>(envelope->GetBoneSets().size());
}
BENCHMARK(Skin)->Name("Mesh/Skin");
}  // namespace
