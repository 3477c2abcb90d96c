#pragma once

#include "ZL_RenderDevicePrimitive.h"

class mlMatrix3x4;

/// The console's batcher: strips and sprites are collected into one buffer for the program (created by the first
/// batcher, never freed) and drawn with one set-up when their set ends. A set holds up to 1000 strips and 4000
/// vertices or sprites; what goes past that is reported and dropped. Strips of fewer than 3 vertices are skipped.
class zlRenderDevicePrimitive_GameCube : public zlRenderDevicePrimitive
{
public:
    static constexpr int c_maxStrips = 1000;
    static constexpr int c_maxVertices = 4000;

    zlRenderDevicePrimitive_GameCube();

    void PrimitiveStartSpriteSet() override;
    void PrimitiveEndSpriteSet() override;
    void PrimitiveAddSpriteVertex(const mlVector3D* position, unsigned color, float size) override;
    void PrimitiveAddSpriteVertex(float x, float y, float z, unsigned color, float size) override;
    void PrimitiveStartTriStripSet() override;
    void PrimitiveStartTriStrip() override;
    void PrimitiveEndTriStripSet() override;
    void PrimitiveAddTriStripVertex(const mlVector3D* position, unsigned color, const mlVector2D* uv) override;
    void PrimitiveAddTriStripVertex(float x, float y, float z, unsigned color, float u, float v) override;

    /// Sprites take their axes from rows 1 and 2 of `camera` while one is installed (null removes it).
    static void SetCameraMatrix(const mlMatrix3x4* camera);

private:
    static const mlMatrix3x4* s_cameraMatrix;
};
