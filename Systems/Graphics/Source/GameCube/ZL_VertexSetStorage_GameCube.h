#pragma once

#include "GX.h"
#include "ZL_VertexSet.h"

#include <memory>

/// The arrays of one console vertex set. A compile replaces the float normals, texture coordinates and colours
/// by their converted forms; until then only the float forms exist.
struct zlVertexSetStorage_GameCube
{
    int32_t vertexCount = 0;
    bool locked = false;
    bool converted = false;       ///< ConvertTo16bit ran
    bool coloursChanged = false;  ///< the float colours were locked since the RGBA8 ones were made
    std::unique_ptr<mlVector3D[]> positions;
    std::unique_ptr<mlVector3D[]> normals;
    std::unique_ptr<mlVector2D[]> textureCoords;
    std::unique_ptr<zlColor[]> colours;
    std::unique_ptr<float[]> intensities;
    std::unique_ptr<zlVertexSet::CompressedVector[]> normals16;
    std::unique_ptr<mlVector2DI<short, 6>[]> textureCoords16;
    std::unique_ptr<GXColor[]> coloursRGBA8;
};
