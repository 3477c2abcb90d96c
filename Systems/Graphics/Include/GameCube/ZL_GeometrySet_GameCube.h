#pragma once

#include "NUX_MemoryAlignedBlock.h"
#include "ZL_GeometrySet.h"

#include <cstdint>
#include <memory>

class zlFaceSet;
class zlVertexSet_GameCube;

/// A vertex set and a face set recorded once into a display list, which the display-list shader calls. The set
/// holds a reference to its vertex set, whose arrays the list indexes.
class zlGeometrySet_GameCube : public zlGeometrySet
{
public:
    static constexpr int c_scratchSize = 81920;

    /// Compiles the vertex set (see `zlVertexSet_GameCube::ConvertTo16bit`) and records the face set. A list
    /// larger than the scratch block is recorded again in one twice the size.
    zlGeometrySet_GameCube(zlVertexSet_GameCube& vertexSet, const zlFaceSet& faceSet, bool keepFloat);
    ~zlGeometrySet_GameCube() override;

    void GetDescription(zlGeometryDescription&) override {}

    int32_t GetDisplayListSize() const { return m_displayListSize; }
    unsigned char* GetDisplayListData() const { return m_displayListData; }
    zlVertexSet_GameCube& GetVertexSet() const { return m_vertexSet; }

private:
    zlVertexSet_GameCube& m_vertexSet;
    int32_t m_displayListSize = 0;
    unsigned char* m_displayListData = nullptr;
    nuxMemoryAlignedBlock m_displayListBlock;
};
