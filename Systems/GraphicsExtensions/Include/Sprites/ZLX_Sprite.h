#pragma once

#include "ML_Vector2D.h"
#include "ZLX_EffectBase.h"

struct zlPrimitiveVertex;

/// An effect drawn as one textured square facing the camera, of half-size radius. The quad can be pulled towards
/// the camera by a depth bias, and the texture mapped whole, as a sub-rectangle (framed) or turned (spinning).
/// Sprites do not change by themselves and are not on the manager's update list; one device call each, no
/// allocation.
class zlxSprite : public zlxEffectBase
{
public:
    using TextureUVFunction = void (zlxSprite::*)(zlPrimitiveVertex* quad);

    /// The function ids that files hold.
    enum TextureUVFunctionId : int32_t
    {
        TextureUVFunctionId_Default = 0,
        TextureUVFunctionId_Spinning = 1,
        TextureUVFunctionId_Framed = 2,
    };

    zlxSprite() = default;
    ~zlxSprite() override;

    const nuxString& GetEffectType() const override;
    void CloneData(zlxEffectBase& target) const override;
    bool SerialiseData(qlSerialiser& serialiser) override;
    void Render(const mlMatrix3x4& cameraMatrix) override;
    /// A sphere about the position of 1.415 x radius, round the square's corners.
    zlBoundingVolume GetBoundingVolume() const override;

    /// Distance by which the quad moves towards the camera.
    void SetDepthBias(float bias) { m_depthBias = bias; }
    float GetDepthBias() const { return m_depthBias; }
    /// Maps the texture rectangle from `a` to `b` onto the quad, upright as the whole texture is.
    void FrameTexture(const mlVector2D& a, const mlVector2D& b);
    void SetTextureUVFunction(TextureUVFunction function) { m_textureUVFunction = function; }
    TextureUVFunction GetTextureUVFunction() const { return m_textureUVFunction; }
    /// For the spinning mapping, UV data A is the half-diagonal of the texture square: turning it turns the texture.
    void SetUVDataA(const mlVector2D& data) { m_uvDataA = data; }
    void SetUVDataB(const mlVector2D& data) { m_uvDataB = data; }
    const mlVector2D& GetUVDataA() const { return m_uvDataA; }
    const mlVector2D& GetUVDataB() const { return m_uvDataB; }

    /// Draws the quad about the (biased) position with half-axes `a` and `b`.
    void RenderQuad(const mlMatrix3x4& cameraMatrix, const mlVector3D& a, const mlVector3D& b);

    void TextureUVFunction_Default(zlPrimitiveVertex* quad);
    void TextureUVFunction_Spinning(zlPrimitiveVertex* quad);
    void TextureUVFunction_Framed(zlPrimitiveVertex* quad);

protected:
    /// Copies the sprite part.
    void CloneSpriteData(zlxSprite& target) const;
    /// Reads or writes the sprite part; false when its version did not match.
    bool SerialiseSpriteData(qlSerialiser& serialiser);

private:
    float m_depthBias = 0.0f;
    TextureUVFunction m_textureUVFunction = &zlxSprite::TextureUVFunction_Default;
    mlVector2D m_uvDataA;
    mlVector2D m_uvDataB;
};
