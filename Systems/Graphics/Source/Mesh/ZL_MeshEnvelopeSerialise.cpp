/*
 * Reads or writes the envelope's skeleton root, bone names and vertex weights, followed by the
 * data of zlMeshSurface, through one sequence of calls that serves both directions. After reading,
 * the weight sets are fitted to the vertex set, sorted by bones and given a rest pose, in that
 * order.
 */
#include "QL_Serialiser.h"
#include "ZL_MeshEnvelope.h"

#include <algorithm>

namespace
{
constexpr int c_recordVersion = 1;
/// The least a bone name or a weight set takes in a binary file.
constexpr int c_minimumBoneBytes = 1;
// A set without influences still takes up its influence count.
constexpr int c_minimumWeightSetBytes = 4;
}  // namespace

void zlMeshEnvelope::SerialiseData(qlSerialiser& serialiser)
{
    const bool reading = serialiser.IsInput();
    serialiser.TextFormatting("Version\t");
    int version = c_recordVersion;
    serialiser.Serialise(version);
    serialiser.TextNewLine();
    // A record of another version is skipped whole, so neither the envelope nor its base class
    // takes anything from it.
    if (version != c_recordVersion)
    {
        serialiser.SeekBlockEnd();
        return;
    }

    serialiser.TextFormatting("skeleton root:\t");
    serialiser.StringData(m_skeletonRootName);
    serialiser.TextNewLine();

    serialiser.TextFormatting("boneCount:\t");
    int boneCount = GetBoneCount();
    serialiser.SerialiseCount(boneCount, c_minimumBoneBytes);
    serialiser.TextNewLine();
    if (reading)
    {
        // The array gets its size before the loop below, which then fills the entries when reading
        // and writes them out otherwise.
        m_bones.assign(static_cast<size_t>(boneCount), Bone());
    }
    serialiser.TextFormatting("boneArray:\n");
    serialiser.TextNewLine();
    for (Bone& bone : m_bones)
    {
        serialiser.StringData(bone.m_name);
        serialiser.TextNewLine();
    }

    serialiser.TextFormatting("vertexCount:\t");
    int vertexCount = static_cast<int>(m_weightSets.size());
    serialiser.SerialiseCount(vertexCount, c_minimumWeightSetBytes);
    serialiser.TextNewLine();
    if (reading)
    {
        m_weightSets.assign(static_cast<size_t>(vertexCount), VertexWeightSet());
    }
    serialiser.TextFormatting("vertexWeightSetArray:\n");
    for (VertexWeightSet& set : m_weightSets)
    {
        // Once the serialiser fails, the sets that remain keep no influences.
        if (!serialiser.Good())
        {
            break;
        }
        int influences = set.m_influenceCount;
        serialiser.Serialise(influences);
        // A record may hold more influences than a set keeps: the first four are kept, the rest passed over.
        for (int influence = 0; influence < influences && serialiser.Good(); ++influence)
        {
            // Pairs past the fourth go through these throwaway values, because they must still be
            // consumed for the next set to start at the right place. A record of six influences
            // reads six pairs, stores four and ends with a count of 4.
            int bone = influence < c_maxInfluences ? set.m_boneIndices[influence] : 0;
            float weight = influence < c_maxInfluences ? set.m_weights[influence] : 0.0f;
            serialiser.Serialise(bone);
            serialiser.Serialise(weight);
            if (reading && influence < c_maxInfluences)
            {
                set.m_boneIndices[influence] = bone;
                set.m_weights[influence] = weight;
            }
        }
        // A negative count read from the record becomes zero, so loops over the influences stay
        // inside the arrays.
        set.m_influenceCount = std::clamp(influences, 0, c_maxInfluences);
        serialiser.TextNewLine();
    }
    if (reading)
    {
        // Comes after the clamp, when the influences past the fourth are already gone.
        NormaliseWeights();
    }

    zlMeshSurface::SerialiseData(serialiser);

    if (reading)
    {
        // Without hardware acceleration the deform methods write positions and normals into the
        // vertex set itself.
        if (!s_hardwareAccelerationEnabled)
        {
            SetMeshAttribute(zlMeshSurfaceAttribute_KeepVertexSet, true);
        }
        // The order matters: SortByBoneSet returns without sorting unless there are as many weight
        // sets as vertices, and the rest pose is indexed like the weight sets, so it has to follow
        // the final vertex order.
        MatchWeightSetsToVertexSet();
        SortByBoneSet();
        RebuildRestPose();
    }
}
