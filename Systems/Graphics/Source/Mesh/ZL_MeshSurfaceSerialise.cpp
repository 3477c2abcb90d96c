/*
 * Reads and writes the record of a mesh surface with one set of calls for both directions, where
 * IsInput picks the few steps that differ. The record runs in a fixed order: element count,
 * attribute bits, vertex set, elements, and then the scene node's own data. Changing that order
 * changes the file format.
 */
#include "NUX_String.h"
#include "QL_Serialiser.h"
#include "ZL_MeshSurface.h"
#include "ZL_Serialise.h"
#include "ZL_VertexSet.h"

namespace
{
constexpr int c_extendedInfoVersion = 1;
/// The least an element record takes in a binary file: its block header and version.
constexpr int c_minimumElementRecordBytes = 16;
}  // namespace

void zlMeshSurface::SerialiseData(qlSerialiser& serialiser)
{
    SerialiseMeshData(serialiser);
    zlSceneNode::SerialiseData(serialiser);
}

// Kept apart from the scene node's data so that a derived mesh can put its own data between the
// two, as zlMeshVertexTween does with its keys.
void zlMeshSurface::SerialiseMeshData(qlSerialiser& serialiser)
{
    const bool reading = serialiser.IsInput();
    int elementCount = GetElementCount();
    serialiser.TextLabel("elementCount");
    serialiser.SerialiseCount(elementCount, c_minimumElementRecordBytes);
    serialiser.TextNewLine();

    // Writing always emits this block; reading takes it only if it comes next, so a record without
    // it still loads and keeps the current attributes.
    if (!reading || serialiser.PeekOptionalBlockType() == "ExtendedInfo")
    {
        serialiser.BeginBlock("ExtendedInfo", nullptr);
        zlSerialiseVersion(serialiser, c_extendedInfoVersion, zlVersionCompatibility_OlderOrEqual);
        unsigned int attributes = m_meshAttributes & zlMeshSurfaceSerialisedAttributesVersion1;
        zlSerialiseUnsignedInt(serialiser, attributes, "attributes");
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
        serialiser.TextNewLine();
        if (reading && serialiser.Good())
        {
            // Only the serialised bits are replaced. The others are runtime state that the file
            // must not disturb, and a failed read changes nothing.
            m_meshAttributes = (m_meshAttributes & ~zlMeshSurfaceSerialisedAttributesVersion1) |
                               (attributes & zlMeshSurfaceSerialisedAttributesVersion1);
        }
    }

    zlVertexSet* vertexSet = m_vertexSet;
    zlVertexSetSerialise(&vertexSet, serialiser);
    if (reading)
    {
        SetVertexSet(vertexSet);
    }
    serialiser.TextNewLine();

    serialiser.BeginBlock("ElementArray", nullptr);
    if (reading)
    {
        m_elements.clear();
        m_elements.resize(static_cast<size_t>(elementCount));
        int read = 0;
        // The block may end before the promised count: with a count of 5 and 3 element blocks,
        // read stops at 3 and the array is cut to 3.
        while (read < elementCount && !serialiser.BlockEnded())
        {
            serialiser.BeginBlock(nuxFormatString("Element%d", read), nullptr);
            m_elements[static_cast<size_t>(read)].Serialise(serialiser);
            serialiser.EndBlock(qlSerialiser::c_defaultComment);
            ++read;
        }
        m_elements.resize(static_cast<size_t>(read));
    }
    else
    {
        for (int index = 0; index < elementCount; ++index)
        {
            serialiser.BeginBlock(nuxFormatString("Element%d", index), nullptr);
            m_elements[static_cast<size_t>(index)].Serialise(serialiser);
            serialiser.EndBlock(qlSerialiser::c_defaultComment);
        }
    }
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
    serialiser.TextNewLine();
    if (reading)
    {
        // Runs last because the vertex set and the elements must both be in place.
        CheckFaceSets();
    }
}
