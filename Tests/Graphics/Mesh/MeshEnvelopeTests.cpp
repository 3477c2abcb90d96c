/*
 * Checks envelope skinning against a slow calculation written out in the tests. MakeSkeleton
 * builds random bones, vertices and weights and keeps its own copy of the rest data; CheckPose
 * moves the bones, renders the envelope and compares each deformed vertex with what Expected works
 * out from that copy. The order matters: the envelope is optimised while the bones stand in their
 * bind pose, and only then are they moved. The remaining tests compare the two deformation methods
 * bit for bit, count allocations over several frames and send an envelope through a written
 * record. Random values come from fixed seeds, so failures can be repeated.
 */
#include "GameCubeDeviceScope.h"
#include "ML_Transform.h"
#include "NodeRecord.h"
#include "RecordingDevice.h"
#include "SceneTestSupport.h"
#include "ZL_FaceSet.h"
#include "ZL_MeshEnvelope.h"
#include "ZL_SceneOptimiser.h"
#include "ZL_VertexIteratorGroup.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

namespace
{
// A multiple of three, so the vertices divide into 16 separate triangles and a third of them can
// be merged away evenly.
constexpr int c_vertexCount = 48;

/// Portable draws: the generator's words are the same everywhere, unlike the library's distributions.
class Draws
{
public:
    explicit Draws(uint32_t seed) : m_engine(seed) {}
    float Uniform(float low, float high)
    {
        // Drops the low 8 bits of the word and divides the other 24 by 2 to the power 24. A float
        // holds 24 bits exactly, so the fraction is at least 0 and below 1 before it is scaled to
        // the range.
        return low + (high - low) * static_cast<float>(m_engine() >> 8) / 16777216.0f;
    }
    // The limit must be above zero, as it is the divisor. Results run from 0 to limit - 1.
    int Below(int limit) { return static_cast<int>(m_engine() % static_cast<uint32_t>(limit)); }
    mlQuaternion Rotation()
    {
        mlQuaternion q(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
        // Four random numbers rarely have length one, and dividing by the length makes them a unit
        // quaternion, which is what a rotation needs.
        const float size = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
        return mlQuaternion(q.w / size, q.x / size, q.y / size, q.z / size);
    }
    mlVector3D Point() { return mlVector3D(Uniform(-2, 2), Uniform(-2, 2), Uniform(-2, 2)); }

private:
    std::mt19937 m_engine;
};

/// A root with `boneCount` bone nodes and an envelope as children; every vertex on one to four bones in a
/// shuffled order, some bone named twice, or with `ascending` on distinct bones in ascending order.
struct Skeleton
{
    // Only the root is owned here. The bones and the envelope are plain pointers to its children,
    // so they must not be used once the root is gone.
    std::unique_ptr<zlSceneNode> root = std::make_unique<zlSceneNode>();
    // A bone's position in this vector is the index that the weights use for it.
    std::vector<zlSceneNode*> bones;
    zlMeshEnvelope* envelope = nullptr;
    // The weights, positions and normals stay at their rest values. Rendering overwrites the
    // vertex set, so the expected results are worked out from these.
    std::vector<zlMeshEnvelope::VertexWeightSet> weights;
    std::vector<mlVector3D> positions;
    std::vector<mlVector3D> normals;
};

Skeleton MakeSkeleton(int boneCount, Draws& draws, bool ascending = false)
{
    Skeleton skeleton;
    std::vector<nuxString> names;
    for (int bone = 0; bone < boneCount; ++bone)
    {
        auto* node = new zlSceneNode;
        // The names go to SetBones in this same order, which makes index 5 in a weight set mean
        // the node called bone5.
        names.push_back(nuxFormatString("bone%d", bone));
        node->SetName(names.back().c_str());
        // Each bone gets a rotation, an offset and a uniform scale, so a mistake in any one of the
        // three moves the vertices.
        node->SetLocalToParentTransform(mlTransform(draws.Rotation(), draws.Point(), draws.Uniform(0.5f, 2.0f)));
        node->SetParent(skeleton.root.get(), zlSceneNode::c_lastPosition);
        skeleton.bones.push_back(node);
    }
    zlVertexSet* set = zlRenderDeviceBase::s_instance->CreateVertexSet(
        c_vertexCount, zlVertexSet::Attribute_Position | zlVertexSet::Attribute_Normal);
    zlVertexIteratorGroup group(*set, zlVertexSet::AccessMode_Write);
    for (int vertex = 0; vertex < c_vertexCount; ++vertex)
    {
        skeleton.positions.push_back(draws.Point());
        mlVector3D normal = draws.Point();
        normal.Normalise();
        skeleton.normals.push_back(normal);
        group.m_position[vertex] = skeleton.positions.back();
        group.m_normal[vertex] = normal;
        zlMeshEnvelope::VertexWeightSet weights;
        // Vertices 0, 7, 14 and so on up to 42 get no influence at all and must stay at rest. The
        // others get one to four.
        weights.m_influenceCount = vertex % 7 == 0 ? 0 : 1 + draws.Below(4);
        for (int influence = 0; influence < weights.m_influenceCount; ++influence)
        {
            const int band = boneCount / zlMeshEnvelope::c_maxInfluences;  // each influence's own bones
            // In ascending order, each influence draws from a band of bones above the one before,
            // so the bones of a vertex are distinct and sorted. Otherwise the third influence
            // repeats the bone of the first, so a vertex with three or more influences has one
            // bone in two entries whose shares must add up.
            weights.m_boneIndices[influence] = ascending        ? influence * band + draws.Below(band)
                                               : influence == 2 ? weights.m_boneIndices[0]
                                                                : draws.Below(boneCount);
            // Weights start at 0.1 and are not scaled to a total of one, so the envelope has to do
            // that. The total of a vertex with influences can't be zero.
            weights.m_weights[influence] = draws.Uniform(0.1f, 1.0f);
        }
        skeleton.weights.push_back(weights);
    }
    set->Unlock();
    std::vector<unsigned short> faces;
    // Each vertex belongs to exactly one triangle, the last being (45, 46, 47).
    for (unsigned short vertex = 0; vertex + 2 < c_vertexCount; vertex += 3)
    {
        faces.insert(faces.end(),
                     {vertex, static_cast<unsigned short>(vertex + 1), static_cast<unsigned short>(vertex + 2)});
    }
    skeleton.envelope = new zlMeshEnvelope;
    skeleton.envelope->SetVertexSet(set);
    skeleton.envelope->CreateElement(
        new zlFaceSet(zlFaceSet::PrimitiveType_TriangleList, faces.data(), static_cast<int>(faces.size())),
        zlMaterialDefault, nullptr);
    skeleton.envelope->SetBones(names);
    skeleton.envelope->SetVertexWeights(skeleton.weights);
    skeleton.envelope->SetParent(skeleton.root.get(), zlSceneNode::c_lastPosition);
    return skeleton;
}

/// Where vertex i goes by brute force: each influence through its bone's bind transform back and its posed
/// transform forward, weighted by its share of the vertex's total.
mlVector3D Expected(const Skeleton& skeleton, const std::vector<mlTransform>& bind, int vertex, bool normal)
{
    const zlMeshEnvelope::VertexWeightSet& set = skeleton.weights[static_cast<size_t>(vertex)];
    const mlVector3D& rest =
        normal ? skeleton.normals[static_cast<size_t>(vertex)] : skeleton.positions[static_cast<size_t>(vertex)];
    float total = 0.0f;
    for (int influence = 0; influence < set.m_influenceCount; ++influence)
    {
        total += set.m_weights[influence];
    }
    // Without influences the vertex stays at rest. Returning here also avoids dividing by a total
    // of zero below.
    if (set.m_influenceCount == 0)
    {
        return rest;
    }
    mlVector3D sum(0.0f, 0.0f, 0.0f);
    for (int influence = 0; influence < set.m_influenceCount; ++influence)
    {
        const size_t bone = static_cast<size_t>(set.m_boneIndices[influence]);
        // Reads the transform the bone has at this moment, so Expected must be called while the
        // bones are still posed.
        const mlTransform& posed = skeleton.bones[bone]->GetLocalToParentTransform();
        // The inverse of the bind transform takes the rest point into the bone's own space, and
        // the posed transform brings it out again. Normals use the vector versions, which leave
        // out the offset, and the sum is not brought back to unit length.
        const mlVector3D moved = normal ? posed.TransformVector(bind[bone].TransformVectorInverse(rest))
                                        : posed.TransformPoint(bind[bone].TransformPointInverse(rest));
        sum += moved * (set.m_weights[influence] / total);
    }
    return sum;
}

/// Poses every bone anew and checks each vertex of `envelope` against the brute force, finding each vertex by
/// its rest position, which the envelope may have reordered.
void CheckPose(Skeleton& skeleton, zlMeshEnvelope& envelope, Draws& draws, const char* what)
{
    std::vector<mlTransform> bind;
    for (zlSceneNode* bone : skeleton.bones)
    {
        // Taken just before the bone moves. The check therefore holds only if the envelope was
        // bound while the bones stood exactly here.
        bind.push_back(bone->GetLocalToParentTransform());
        bone->SetLocalToParentTransform(mlTransform(draws.Rotation(), draws.Point(), draws.Uniform(0.5f, 2.0f)));
    }
    envelope.Render();
    std::map<std::tuple<float, float, float>, int> original;
    for (int vertex = 0; vertex < c_vertexCount; ++vertex)
    {
        const mlVector3D& p = skeleton.positions[static_cast<size_t>(vertex)];
        // Looks vertices up by exact float values, so the rest positions must come back unchanged.
        // Where two vertices share a position the later index replaces the earlier, which does no
        // harm in the reduced mesh, as its copies have the same normal and weights.
        original[{p.x, p.y, p.z}] = vertex;
    }
    zlVertexSet& set = *envelope.GetVertexSet();
    zlVertexIteratorGroup group(set, zlVertexSet::AccessMode_Read);
    // Each vertex is identified through its rest position, so there must be one for every entry of
    // the vertex set before the loop indexes them.
    ASSERT_EQ(envelope.GetRestPositions().size(), static_cast<size_t>(set.GetVertexCount())) << what;
    for (int vertex = 0; vertex < set.GetVertexCount(); ++vertex)
    {
        const mlVector3D& rest = envelope.GetRestPositions()[static_cast<size_t>(vertex)];
        const auto found = original.find({rest.x, rest.y, rest.z});
        ASSERT_NE(found, original.end()) << what;
        for (const bool normal : {false, true})
        {
            const mlVector3D expected = Expected(skeleton, bind, found->second, normal);
            const mlVector3D actual = normal ? group.m_normal[vertex] : group.m_position[vertex];
            EXPECT_LT((actual - expected).Magnitude(), 2e-4f)
                << what << " vertex " << found->second << " normal " << normal;
        }
    }
    set.Unlock();
    // The pose just checked is the next check's bind pose only once the envelope is bound again.
    for (size_t bone = 0; bone < skeleton.bones.size(); ++bone)
    {
        // Puts the bones back in the bind pose, so an envelope bound to them can be rendered or
        // checked again.
        skeleton.bones[bone]->SetLocalToParentTransform(bind[bone]);
    }
}
}  // namespace

TEST(MeshEnvelope, SkinningMatchesBruteForceWithAndWithoutBoneSets)
{
    RecordingDevice device;
    // The two counts lie on either side of a limit: SortByBoneSet makes bone sets for 31 bones and
    // none for 32. The same comparison thus covers both ways of deforming.
    for (const int boneCount : {31, 32})
    {
        Draws draws(static_cast<uint32_t>(boneCount));
        Skeleton skeleton = MakeSkeleton(boneCount, draws);
        skeleton.envelope->SortByBoneSet();
        EXPECT_EQ(skeleton.envelope->GetBoneSets().empty(), boneCount == 32);
        zlSceneOptimiserInfo info(0);
        // Runs while the bones still have the transforms that CheckPose will record as the bind
        // pose.
        skeleton.envelope->Optimise(info);
        CheckPose(skeleton, *skeleton.envelope, draws, boneCount == 31 ? "31 bones" : "32 bones");
    }
}

TEST(MeshEnvelope, BoneSetsMoveEveryVertexToTheBitsThatDeformingByVertexGives)
{
    // Where a vertex's influences are in the order of its bone set's bones, both deformations sum the same
    // products in the same order.
    const auto bitsOf = [](const mlVector3D& v) {
        // Comparing bit patterns is stricter than comparing floats, for which 0 and -0 are equal.
        return std::array{std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y), std::bit_cast<uint32_t>(v.z)};
    };
    RecordingDevice device;
    Draws draws(5);
    // Ascending bones are needed here. Float sums depend on the order of their terms, so with
    // shuffled influences the two methods could differ in the last bits and both be right.
    Skeleton skeleton = MakeSkeleton(31, draws, true);
    skeleton.envelope->SortByBoneSet();
    // Without bone sets, Render would not go through the path that this test wants to compare.
    ASSERT_FALSE(skeleton.envelope->GetBoneSets().empty());
    zlSceneOptimiserInfo info(0);
    skeleton.envelope->Optimise(info);
    for (zlSceneNode* bone : skeleton.bones)
    {
        bone->SetLocalToParentTransform(mlTransform(draws.Rotation(), draws.Point(), draws.Uniform(0.5f, 2.0f)));
    }
    skeleton.envelope->Render();
    zlVertexSet& set = *skeleton.envelope->GetVertexSet();
    // Both deformations write to the same vertex set, so the first result is copied out before the
    // second one overwrites it.
    std::vector<mlVector3D> bySet;
    {
        zlVertexIteratorGroup group(set, zlVertexSet::AccessMode_Read);
        for (int vertex = 0; vertex < set.GetVertexCount(); ++vertex)
        {
            // Position and normal alternate, so vertex v has its position at 2 * v and its normal
            // at 2 * v + 1, which is how the loop below reads them.
            bySet.push_back(group.m_position[vertex]);
            bySet.push_back(group.m_normal[vertex]);
        }
        set.Unlock();
    }
    // The bones haven't moved since Render, so this works out the same pose by the other method.
    skeleton.envelope->DeformByVertex();
    zlVertexIteratorGroup group(set, zlVertexSet::AccessMode_Read);
    for (int vertex = 0; vertex < set.GetVertexCount(); ++vertex)
    {
        for (const int normal : {0, 1})
        {
            const mlVector3D& expected = bySet[static_cast<size_t>(2 * vertex + normal)];
            const mlVector3D& actual = normal != 0 ? group.m_normal[vertex] : group.m_position[vertex];
            EXPECT_EQ(bitsOf(actual), bitsOf(expected)) << "vertex " << vertex << " normal " << normal;
        }
    }
    set.Unlock();
}

TEST(MeshEnvelope, ReducedAndClonedEnvelopesStillMatch)
{
    RecordingDevice device;
    Draws draws(5);
    Skeleton skeleton = MakeSkeleton(12, draws);
    // Every third vertex is made a copy of the one before, with the same influences, so that it merges.
    {
        zlVertexIteratorGroup group(*skeleton.envelope->GetVertexSet(), zlVertexSet::AccessMode_Write);
        for (int vertex = 2; vertex < c_vertexCount; vertex += 3)
        {
            // Position, normal and weights are copied together, both in the skeleton's own data
            // and in the vertex set, so that the expected values describe the mesh being rendered.
            skeleton.positions[static_cast<size_t>(vertex)] = skeleton.positions[static_cast<size_t>(vertex - 1)];
            skeleton.normals[static_cast<size_t>(vertex)] = skeleton.normals[static_cast<size_t>(vertex - 1)];
            skeleton.weights[static_cast<size_t>(vertex)] = skeleton.weights[static_cast<size_t>(vertex - 1)];
            group.m_position[vertex] = skeleton.positions[static_cast<size_t>(vertex)];
            group.m_normal[vertex] = skeleton.normals[static_cast<size_t>(vertex)];
        }
        skeleton.envelope->GetVertexSet()->Unlock();
        // The envelope was given the earlier weights in MakeSkeleton, so the changed ones are
        // handed over again.
        skeleton.envelope->SetVertexWeights(skeleton.weights);
    }
    skeleton.envelope->SortByBoneSet();
    skeleton.envelope->ReduceVertexSet(nullptr);
    // Vertices 2, 5, 8 and so on up to 47 merge into the ones before them, which leaves 48 - 16 =
    // 32.
    EXPECT_EQ(skeleton.envelope->GetVertexSet()->GetVertexCount(), c_vertexCount - c_vertexCount / 3);
    ASSERT_FALSE(skeleton.envelope->GetBoneSets().empty());
    zlSceneOptimiserInfo info(0);
    skeleton.envelope->Optimise(info);
    // The original vertices that merged away have the same answer as those they merged into.
    CheckPose(skeleton, *skeleton.envelope, draws, "reduced");

    // The clone shares the vertex set, which now shows a pose, and binds to another tree's bones.
    Skeleton other = MakeSkeleton(12, draws);
    auto* clone = new zlMeshEnvelope;
    skeleton.envelope->Render();
    skeleton.envelope->CloneData(*clone);
    EXPECT_EQ(clone->GetVertexSet(), skeleton.envelope->GetVertexSet());
    clone->SetParent(other.root.get(), zlSceneNode::c_lastPosition);
    clone->Optimise(info);
    // Both trees name their bones alike, from bone0 to bone11. After Optimise the clone must point
    // at the node in the tree it was put under, not at the one its source uses.
    EXPECT_EQ(clone->GetBone(3).m_node, other.bones[3]);
    // The clone's vertices and weights come from the first skeleton, while its bones are those of
    // the other tree. Replacing just these three makes the expected values use the same mix.
    other.positions = skeleton.positions;
    other.normals = skeleton.normals;
    other.weights = skeleton.weights;
    CheckPose(other, *clone, draws, "cloned");
}

TEST(MeshEnvelope, AFrameOfSkinningOnTheConsolesDeviceAllocatesNothing)
{
    // Bone sets and the plain deformation, each drawn once, then frames in which the bones move.
    WhiteTextureDisc disc;
    const GameCubeDeviceScope device;
    ASSERT_NE(device.Get(), nullptr);
    for (const int boneCount : {31, 32})
    {
        Draws draws(static_cast<uint32_t>(boneCount));
        Skeleton skeleton = MakeSkeleton(boneCount, draws);
        skeleton.envelope->SortByBoneSet();
        zlSceneOptimiserInfo info(0);
        skeleton.envelope->Optimise(info);
        // One full frame is drawn before the counter exists, so allocations made on the first draw
        // don't count against the later frames.
        device->BeginFrame();
        skeleton.envelope->Render();
        device->EndFrame();
        const AllocationCounter counter;
        for (int frame = 0; frame < 3; ++frame)
        {
            // Turns bone 0, then 1, then 2, so the pose differs in each counted frame and the
            // envelope has something new to deform.
            skeleton.bones[static_cast<size_t>(frame)]->SetOrientation(draws.Rotation());
            device->BeginFrame();
            skeleton.envelope->Render();
            device->EndFrame();
        }
        EXPECT_EQ(AllocationCounter::Count(), 0) << boneCount << " bones";
    }
}

TEST(MeshEnvelope, RecordsRoundTripWithNormalisedWeights)
{
    RecordingDevice device;
    Draws draws(9);
    Skeleton skeleton = MakeSkeleton(6, draws);
    std::vector<zlMeshEnvelope::VertexWeightSet> weights = skeleton.weights;
    // Equal weights of 2 must come back as 0.5 each. The bones, 4 and then 2, are distinct but not
    // in ascending order.
    weights[1].m_influenceCount = 2;
    weights[1].m_boneIndices[0] = 4;
    weights[1].m_boneIndices[1] = 2;
    weights[1].m_weights[0] = 2.0f;
    weights[1].m_weights[1] = 2.0f;
    weights[2].m_influenceCount = 1;
    // The skeleton has six bones, so index 77 refers to none of them. By the time the record has
    // been read, this influence is gone and the vertex has none left.
    weights[2].m_boneIndices[0] = 77;  // no such bone
    skeleton.envelope->SetVertexWeights(weights);
    skeleton.envelope->SetSkeletonRootName("hips");
    for (const bool binary : {true, false})
    {
        const std::string record = nodeRecord::Write(*skeleton.envelope, "MeshEnvelope", binary);
        ASSERT_FALSE(record.empty()) << binary;
        zlMeshEnvelope read;
        ASSERT_TRUE(nodeRecord::Read(record, read, "MeshEnvelope", binary));
        EXPECT_EQ(read.GetSkeletonRootName(), "hips");
        // Stops the test before bone 5 is looked up in a list that might be shorter.
        ASSERT_EQ(read.GetBoneCount(), 6);
        EXPECT_EQ(read.GetBone(5).m_name, "bone5");
        EXPECT_TRUE(read.HasMeshAttribute(zlMeshSurfaceAttribute_KeepVertexSet));
        // SortByBoneSet was not called on the envelope that was written, so these sets were made
        // on reading.
        EXPECT_FALSE(read.GetBoneSets().empty());
        // Vertices are found by their rest positions, as reading sorted them by their bones; text keeps 6 places.
        const auto& rest = read.GetRestPositions();
        // Gives the index of the closest rest position. An exact lookup like the one in CheckPose
        // would fail for the text form, whose numbers are rounded.
        const auto nearest = [&](const mlVector3D& position) {
            return std::min_element(rest.begin(), rest.end(),
                                    [&](const mlVector3D& a, const mlVector3D& b) {
                                        return (a - position).MagnitudeSquared() < (b - position).MagnitudeSquared();
                                    }) -
                   rest.begin();
        };
        const auto at = nearest(skeleton.positions[1]);
        // The search returns something even when nothing is close, so this confirms that the
        // vertex found really is vertex 1.
        ASSERT_LT((rest[static_cast<size_t>(at)] - skeleton.positions[1]).Magnitude(), 1e-5f);
        const zlMeshEnvelope::VertexWeightSet& set = read.GetVertexWeights()[static_cast<size_t>(at)];
        ASSERT_EQ(set.m_influenceCount, 2);
        // One half is exact both in binary and in decimal text, so plain equality works for either
        // form.
        EXPECT_EQ(set.m_weights[0], 0.5f);
        EXPECT_EQ(set.m_weights[1], 0.5f);
        const auto dropped = nearest(skeleton.positions[2]);
        EXPECT_EQ(read.GetVertexWeights()[static_cast<size_t>(dropped)].m_influenceCount, 0);
    }
}
