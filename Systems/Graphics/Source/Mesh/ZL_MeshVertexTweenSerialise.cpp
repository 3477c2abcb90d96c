#include "QL_Serialiser.h"
#include "ZL_MeshVertexTween.h"
#include "ZL_Serialise.h"
#include "ZL_VertexSet.h"

namespace
{
constexpr int c_recordVersion = 3;
/// Version 1 held the mesh's whole record, version 2 the same inside a "meshSurface" block.
constexpr int c_wholeMeshVersion = 1;
constexpr int c_meshBlockVersion = 2;
/// A key in a binary file: its index and, per vertex, a position and a normal.
constexpr int c_keyIndexBytes = 4;
constexpr int c_vertexKeyBytes = 24;

void SerialiseVectors(qlSerialiser& serialiser, std::vector<mlVector3D>& vectors)
{
    for (mlVector3D& vector : vectors)
    {
        if (!serialiser.Good())
        {
            return;
        }
        serialiser.TextFormatting("( ");
        serialiser.Serialise(vector.x);
        serialiser.Serialise(vector.y);
        serialiser.Serialise(vector.z);
        serialiser.TextFormatting(")\n");
    }
}
}  // namespace

void zlMeshVertexTween::SerialiseData(qlSerialiser& serialiser)
{
    const bool reading = serialiser.IsInput();
    serialiser.TextFormatting("VertexTween Version\t");
    int version = c_recordVersion;
    serialiser.Serialise(version);
    serialiser.TextNewLine();
    if (!reading)
    {
        // The mesh record holds key 0, whatever pose the vertex set shows now.
        StoreKeyZero();
    }

    if (version == c_wholeMeshVersion)
    {
        zlMeshSurface::SerialiseData(serialiser);
    }
    else if (version == c_meshBlockVersion)
    {
        serialiser.BeginBlock("meshSurface", nullptr);
        zlMeshSurface::SerialiseData(serialiser);
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
    }
    else
    {
        SerialiseMeshData(serialiser);
    }

    int keyCount = GetKeyCount();
    serialiser.TextLabel("keyCount");
    serialiser.SerialiseCount(keyCount, 1);
    serialiser.TextNewLine();
    if (reading)
    {
        const int vertexCount = GetVertexSet() != nullptr ? GetVertexSet()->GetVertexCount() : 0;
        // Every key but the first is in the record: that bounds what the keys may take.
        if (keyCount > 1 && !serialiser.CountFits(keyCount - 1, c_keyIndexBytes + c_vertexKeyBytes * vertexCount))
        {
            keyCount = 0;
        }
        SetKeyCount(keyCount);
    }
    else
    {
        m_vertexCount = GetVertexSet() != nullptr ? GetVertexSet()->GetVertexCount() : m_vertexCount;
    }

    serialiser.BeginBlock("keyArray", nullptr);
    Key scratch;
    for (int key = 1; key < GetKeyCount() && serialiser.Good(); ++key)
    {
        int index = key;
        zlSerialise(serialiser, index, "key");
        // A record names the key that follows; one it does not have is read and passed over.
        Key* target = &m_keys[static_cast<size_t>(key)];
        if (reading && index != key)
        {
            if (index > 0 && index < GetKeyCount())
            {
                target = &m_keys[static_cast<size_t>(index)];
            }
            else
            {
                scratch.m_positions.resize(static_cast<size_t>(m_vertexCount));
                scratch.m_normals.resize(static_cast<size_t>(m_vertexCount));
                target = &scratch;
            }
        }
        SerialiseVectors(serialiser, target->m_positions);
        SerialiseVectors(serialiser, target->m_normals);
    }
    serialiser.EndBlock(qlSerialiser::c_defaultComment);

    if (version != c_wholeMeshVersion && version != c_meshBlockVersion)
    {
        zlSceneNode::SerialiseData(serialiser);
    }
}
