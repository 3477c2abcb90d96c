/*
 * Blends the vertex sets of a zlMeshVertexBlend along a spline whose value is a position in a list
 * of shapes. m_mapping turns a shape number into an index into m_vertexSets, so several shapes can
 * share one set and an index outside the sets stands for a shape without one. Flags in the node
 * data are common to the shape channels on a node: the first to apply empties the mesh's blend
 * list and later ones add to it. The channel holds a reference to each non-null set until
 * ReleaseVertexSets.
 */
#include "RU_AnimationShape.h"

#include "RU_AnimationActorNodeData.h"
#include "RU_ChannelSplines.h"
#include "ZL_MeshVertexBlend.h"
#include "ZL_VertexSet.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int c_mappingVersion = 3;
/// What the memory statistics count for each vertex set, each vertex of one set and each shape.
constexpr int c_bytesPerVertexSet = 20;
constexpr int c_bytesPerVertex = 12;
constexpr int c_bytesPerShape = 4;
/// The least a vertex set's block or a mapping entry takes in the binary form.
constexpr int c_minimumVertexSetBytes = 8;
constexpr int c_minimumShapeBytes = 4;

void SerialiseLabelledInt(qlSerialiser& serialiser, const char* label, int& value)
{
    serialiser.TextFormatting(label);
    serialiser.Serialise(value);
    serialiser.TextNewLine();
}

void SerialiseLabelledCount(qlSerialiser& serialiser, const char* label, int& count, int minimumElementBytes)
{
    serialiser.TextFormatting(label);
    serialiser.SerialiseCount(count, minimumElementBytes);
    serialiser.TextNewLine();
}
}  // namespace

const nuxString& ruAnimationShape::TypeName()
{
    static const nuxString s_typeName("ruAnimationShape");
    return s_typeName;
}

ruAnimationShape::~ruAnimationShape()
{
    ReleaseVertexSets();
}

// Gives back the channel's references and empties the list, so a second call does nothing. The
// mapping is left alone; until new sets are added, its indices lead ShapeSet to null.
void ruAnimationShape::ReleaseVertexSets()
{
    for (zlVertexSet* set : m_vertexSets)
    {
        if (set != nullptr)
        {
            set->Release();
        }
    }
    m_vertexSets.clear();
}

// Takes a reference of its own. A null set is stored too, so that the sets after it keep the
// indices the mapping uses.
void ruAnimationShape::AddVertexSet(zlVertexSet* set)
{
    if (set != nullptr)
    {
        set->AddReference();
    }
    m_vertexSets.push_back(set);
}

float ruAnimationShape::GetLength() const
{
    return m_spline != nullptr ? m_spline->GetLength() : 0.0f;
}

// The node must be a vertex-blend mesh with as many vertices as the shapes have; null node data or
// a mesh without a vertex set fails.
bool ruAnimationShape::VerifyNode(ruAnimationActorNodeData* nodeData) const
{
    const auto* blend = nodeData != nullptr ? dynamic_cast<const zlMeshVertexBlend*>(nodeData->GetNode()) : nullptr;
    return blend != nullptr && blend->GetVertexSet() != nullptr &&
           blend->GetVertexSet()->GetVertexCount() == m_vertexCount;
}

ruAnimationChannel::InstanceData* ruAnimationShape::GetInstanceData(ruAnimationActorNodeData* nodeData,
                                                                    InstanceData* instance)
{
    if (nodeData != nullptr)
    {
        nodeData->SetFlags(nodeData->GetFlags() | ruAnimationActorNodeData::Flag_Shape);
    }
    return ruAnimationChannel::GetInstanceData(nodeData, instance);
}

// `shape` must lie within the mapping, as it is not checked here; the mapped index is checked and
// gives null when it names no set.
zlVertexSet* ruAnimationShape::ShapeSet(int shape) const
{
    const int32_t set = m_mapping[static_cast<size_t>(shape)];
    return set >= 0 && set < GetVertexSetCount() ? m_vertexSets[static_cast<size_t>(set)] : nullptr;
}

void ruAnimationShape::ApplyToNode(InstanceData* instance, float time, float weight)
{
    auto* blend = dynamic_cast<zlMeshVertexBlend*>(instance->m_nodeData->GetNode());
    const int shapeCount = GetShapeCount();
    // Leaving early on an empty shape list also keeps `last` from going below 0 and the mapping
    // from being indexed when it is empty.
    if (!ruHasKeys(m_spline) || blend == nullptr || shapeCount == 0)
    {
        return;
    }
    const float last = static_cast<float>(shapeCount - 1);
    const float value = ruEvaluate(*m_spline, instance->m_keyIndex, time);
    const float position = value > 0.0f ? std::min(value, last) : 0.0f;  // a NaN too goes to the first shape
    // Truncation is enough to find the lower shape because the position is never negative. With
    // four shapes, 1.25 gives shape 1, fraction 0.25 and next shape 2, while 7 is limited to 3
    // with fraction 0.
    const int shape = static_cast<int>(position);
    const float fraction = position - static_cast<float>(shape);
    // The last shape has no successor and is paired with itself, which leads to the single-set
    // case below.
    const int next = std::min(shape + 1, shapeCount - 1);

    ruAnimationActorNodeData& nodeData = *instance->m_nodeData;
    if (!nodeData.HasFlag(ruAnimationActorNodeData::Flag_ShapeBlendStarted))
    {
        blend->ClearVertexBlends();
    }
    // A shape without a vertex set adds no blend; the mesh also ignores a weight of 0.
    if (m_mapping[static_cast<size_t>(shape)] == m_mapping[static_cast<size_t>(next)])
    {
        // Both neighbours use the same set, so one entry at full weight stands for the two parts,
        // which would add up to the same.
        if (zlVertexSet* set = ShapeSet(shape))
        {
            blend->AddVertexBlend(set, weight);
        }
    }
    else
    {
        if (zlVertexSet* set = ShapeSet(shape))
        {
            // At fraction 0.25 and weight 1, the lower shape gets 0.75 and the next one 0.25.
            blend->AddVertexBlend(set, (1.0f - fraction) * weight);
        }
        if (zlVertexSet* set = ShapeSet(next))
        {
            blend->AddVertexBlend(set, fraction * weight);
        }
    }
    nodeData.SetFlags(nodeData.GetFlags() | ruAnimationActorNodeData::Flag_ShapeBlendStarted);
}

void ruAnimationShape::ResetNode(InstanceData* instance)
{
    auto* blend = dynamic_cast<zlMeshVertexBlend*>(instance->m_nodeData->GetNode());
    if (!ruHasKeys(m_spline) || blend == nullptr)
    {
        return;
    }
    ruAnimationActorNodeData& nodeData = *instance->m_nodeData;
    if (nodeData.HasFlag(ruAnimationActorNodeData::Flag_ShapeBlendClear))
    {
        blend->ClearVertexBlends();
    }
    // Nothing clears the started flag, so from the second reset on every reset clears the list.
    uint32_t flags = nodeData.GetFlags() & ~uint32_t{ruAnimationActorNodeData::Flag_ShapeBlendClear};
    if (nodeData.HasFlag(ruAnimationActorNodeData::Flag_ShapeBlendStarted))
    {
        flags |= ruAnimationActorNodeData::Flag_ShapeBlendClear;
    }
    nodeData.SetFlags(flags);
}

void ruAnimationShape::TransformCoordinates(const mlTransform& transform)
{
    // Runs over the sets and not the mapping, so a set that several shapes name through one index
    // is still transformed once.
    for (zlVertexSet* set : m_vertexSets)
    {
        if (set != nullptr)
        {
            set->Transform(transform);
        }
    }
}

int ruAnimationShape::GetMemorySize() const
{
    return static_cast<int>(sizeof(*this) + GetName().length()) + ruSplineMemory(m_spline) +
           c_bytesPerVertexSet * GetVertexSetCount() + c_bytesPerVertex * m_vertexCount +
           c_bytesPerShape * GetShapeCount();
}

void ruAnimationShape::CloneData(ruAnimationChannel* target) const
{
    ruAnimationChannel::CloneData(target);
    auto* copy = static_cast<ruAnimationShape*>(target);
    // The target's own sets must go first: the clones are appended, and the copied mapping counts
    // from the start of the list.
    copy->ReleaseVertexSets();
    for (const zlVertexSet* set : m_vertexSets)
    {
        // Null entries are carried over so that the copied mapping still fits.
        copy->AddVertexSet(set != nullptr ? set->Clone() : nullptr);
    }
    copy->m_vertexCount = m_vertexCount;
    copy->m_mapping = m_mapping;
    ruCloneSpline(m_spline, copy->m_spline);
}

// Renumbers the mapping for a record that leaves out null sets. With sets A, null, B and the
// mapping 0, 1, 2, 2, the positions are 0, -1, 1 and the result is 0, -1, 1, 1. An index outside
// the sets is passed on unchanged, and it stays outside because the record never holds more sets
// than the channel.
std::vector<int32_t> ruAnimationShape::WrittenMapping() const
{
    // Each present set's position among the present sets; none for a null set or an index outside the sets.
    std::vector<int32_t> written(m_vertexSets.size(), -1);
    int32_t present = 0;
    for (size_t set = 0; set < m_vertexSets.size(); ++set)
    {
        if (m_vertexSets[set] != nullptr)
        {
            written[set] = present++;
        }
    }
    std::vector<int32_t> mapping;
    mapping.reserve(m_mapping.size());
    for (const int32_t set : m_mapping)
    {
        mapping.push_back(set >= 0 && set < GetVertexSetCount() ? written[static_cast<size_t>(set)] : set);
    }
    return mapping;
}

// `count` matters only for reading; writing goes through the non-null sets, whatever the count
// says.
void ruAnimationShape::SerialiseVertexSets(qlSerialiser& serialiser, int count)
{
    if (!serialiser.IsInput())
    {
        for (zlVertexSet* set : m_vertexSets)
        {
            if (set != nullptr)
            {
                zlVertexSetSerialise(&set, serialiser);
            }
        }
        return;
    }
    ReleaseVertexSets();
    // Stops at the first failure, so fewer sets than `count` may be present afterwards.
    for (int index = 0; index < count && serialiser.Good(); ++index)
    {
        zlVertexSet* set = nullptr;
        zlVertexSetSerialise(&set, serialiser);
        AddVertexSet(set);
    }
}

void ruAnimationShape::SerialiseData(qlSerialiser& serialiser, int dataVersion)
{
    const bool reading = serialiser.IsInput();
    if (dataVersion < c_mappingVersion)
    {
        // The older record blends along its keys: shape k is vertex set k.
        ruSerialiseSpline(serialiser, m_spline);
        // The older record stores no number of sets: it is the spline's key count, which is why
        // the spline has to come first.
        const int keys = m_spline != nullptr ? m_spline->GetKeyCount() : 0;
        SerialiseLabelledInt(serialiser, "shapeVertexCount\t", m_vertexCount);
        if (reading)
        {
            m_mapping.resize(static_cast<size_t>(keys));
            for (int shape = 0; shape < keys; ++shape)
            {
                m_mapping[static_cast<size_t>(shape)] = shape;
            }
        }
        SerialiseVertexSets(serialiser, keys);
        return;
    }

    SerialiseLabelledInt(serialiser, "vertexCount\t", m_vertexCount);
    // A null vertex set has no block: the record holds the others, and the shapes that named it name none.
    std::vector<int32_t> mapping = reading ? std::vector<int32_t>() : WrittenMapping();
    int setCount = reading ? 0
                           : static_cast<int>(std::count_if(m_vertexSets.begin(), m_vertexSets.end(),
                                                            [](const zlVertexSet* set) { return set != nullptr; }));
    SerialiseLabelledCount(serialiser, "vertexSetCount\t", setCount, c_minimumVertexSetBytes);
    SerialiseVertexSets(serialiser, setCount);
    int shapeCount = static_cast<int>(mapping.size());
    SerialiseLabelledCount(serialiser, "shapeCount\t", shapeCount, c_minimumShapeBytes);
    if (reading)
    {
        // Entries start as -1, so one that is not filled names no set. After a failed read the
        // mapping is left empty, whatever count was read.
        mapping.assign(serialiser.Good() ? static_cast<size_t>(shapeCount) : 0, -1);
    }
    serialiser.TextFormatting("shapeMappingArray\t");
    // Works on a local list, so the renumbered values of a write do not reach m_mapping.
    for (int32_t& entry : mapping)
    {
        int value = entry;
        serialiser.Serialise(value);
        entry = value;
    }
    serialiser.TextNewLine();
    if (reading)
    {
        m_mapping = std::move(mapping);
    }
    // In this layout the spline comes last, as both counts are stored and nothing before it
    // depends on its keys.
    ruSerialiseSpline(serialiser, m_spline);
}
