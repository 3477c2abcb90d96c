#pragma once

class mlVector2D;
class mlVector3D;

/// A device's batcher of camera-facing sprites and triangle strips. A set is opened, filled and then drawn
/// when it ends; only one set may be open at a time.
class zlRenderDevicePrimitive
{
public:
    zlRenderDevicePrimitive() = default;
    zlRenderDevicePrimitive(const zlRenderDevicePrimitive&) = delete;
    zlRenderDevicePrimitive& operator=(const zlRenderDevicePrimitive&) = delete;
    virtual ~zlRenderDevicePrimitive() = default;

    virtual void PrimitiveStartSpriteSet() = 0;
    virtual void PrimitiveEndSpriteSet() = 0;
    /// One sprite of the given size around the position; colour packed ARGB.
    virtual void PrimitiveAddSpriteVertex(const mlVector3D* position, unsigned color, float size) = 0;
    virtual void PrimitiveAddSpriteVertex(float x, float y, float z, unsigned color, float size) = 0;
    virtual void PrimitiveStartTriStripSet() = 0;
    /// Starts the next strip of the open set.
    virtual void PrimitiveStartTriStrip() = 0;
    virtual void PrimitiveEndTriStripSet() = 0;
    virtual void PrimitiveAddTriStripVertex(const mlVector3D* position, unsigned color, const mlVector2D* uv) = 0;
    virtual void PrimitiveAddTriStripVertex(float x, float y, float z, unsigned color, float u, float v) = 0;
};
