#pragma once

#include "ZL_VertexSet.h"

/// Every array of a vertex set locked at once, over all its vertices. The owner calls the set's `Unlock` when
/// done. Absent arrays leave their iterators null.
class zlVertexIteratorGroup
{
public:
    zlVertexIteratorGroup(zlVertexSet& vertexSet, zlVertexSet::AccessMode mode);

    /// Copies the float attributes of `source`'s vertex `sourceIndex` to vertex `destinationIndex`: the position,
    /// and where this group has them the normal (or 0), every texture stage (or 0) and the colour (or white).
    /// Both groups need positions; compressed arrays are not copied.
    void CopyVertex(int destinationIndex, int sourceIndex, const zlVertexIteratorGroup& source);

    zlVertexIterator<mlVector3D> m_position;
    zlVertexIterator<mlVector3D> m_normal;
    zlVertexIterator<zlColor> m_color;
    zlVertexIterator<zlVertexSet::TextureCoords> m_textureCoords;
    zlVertexIterator<zlVertexSet::CompressedVector> m_compressedPosition;
    zlVertexIterator<zlVertexSet::CompressedVector> m_compressedNormal;
    zlVertexIterator<zlVertexSet::CompressedTextureCoords> m_compressedTextureCoords;
    zlVertexSet* m_vertexSet = nullptr;
};
