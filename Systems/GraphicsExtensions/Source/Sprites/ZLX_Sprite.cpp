/*
 * Draws a textured square that faces the camera, and holds the steps that the cylinder and ellipse
 * sprites share with it. Render scales two rows of the camera matrix into half-edges, and
 * RenderQuad turns those into four corners, asks the chosen mapping function for their texture
 * coordinates, colours them and passes them to the device. The mapping is kept as a member
 * function pointer; records store its index in c_textureUVFunctions instead, so the order of that
 * table is part of the file format.
 */
#include "ZLX_Sprite.h"

#include "QL_Serialiser.h"
#include "ZLX_EffectFactory.h"
#include "ZLX_EffectRecords.h"
#include "ZL_RenderDeviceBase.h"

#include <iterator>

namespace
{
constexpr int c_spriteVersion = 1;
/// Just over the square root of 2, so that the sphere holds the square's corners.
constexpr float c_cornerReach = 1.415f;
constexpr int c_quadVertices = 4;
constexpr float c_textureCentre = 0.5f;

const nuxString& zlxEffectSprite_TypeName()
{
    // Built on the first call, so the name can be asked for even while globals of other files are
    // still being constructed.
    static const nuxString name("Sprite");
    return name;
}

class zlxSpriteFactory : public zlxEffectFactory
{
public:
    zlxEffectBase* CreateInstance() override { return new zlxSprite; }
    const nuxString& GetEffectName() override { return zlxEffectSprite_TypeName(); }
};

zlxSpriteFactory zlxSpriteFactoryInstance;

void SetUV(zlPrimitiveVertex& vertex, float u, float v)
{
    vertex.u = u;
    vertex.v = v;
}

void PlaceVertex(zlPrimitiveVertex& vertex, const mlVector3D& position)
{
    vertex.x = position.x;
    vertex.y = position.y;
    vertex.z = position.z;
}

/// The mapping functions in the order of their ids in files.
constexpr zlxSprite::TextureUVFunction c_textureUVFunctions[] = {
    &zlxSprite::TextureUVFunction_Default,
    &zlxSprite::TextureUVFunction_Spinning,
    &zlxSprite::TextureUVFunction_Framed,
};
}  // namespace

zlxSprite::~zlxSprite() = default;

const nuxString& zlxSprite::GetEffectType() const
{
    return zlxEffectSprite_TypeName();
}

void zlxSprite::FrameTexture(const mlVector2D& a, const mlVector2D& b)
{
    // b lands on the first corner and a on the fourth, so a = (0, 0) with b = (1, 1) gives the
    // same result as the default mapping.
    m_textureUVFunction = &zlxSprite::TextureUVFunction_Framed;
    m_uvDataA = a;
    m_uvDataB = b;
}

void zlxSprite::CloneData(zlxEffectBase& target) const
{
    zlxEffectBase::CloneData(target);
    // A target of another type keeps just the base data copied above.
    if (auto* sprite = dynamic_cast<zlxSprite*>(&target))
    {
        CloneSpriteData(*sprite);
    }
}

// Kept apart from CloneData so that derived sprites can copy these fields after calling the base
// class themselves, without copying the base data twice.
void zlxSprite::CloneSpriteData(zlxSprite& target) const
{
    target.m_depthBias = m_depthBias;
    target.m_textureUVFunction = m_textureUVFunction;
    target.m_uvDataA = m_uvDataA;
    target.m_uvDataB = m_uvDataB;
}

bool zlxSprite::SerialiseData(qlSerialiser& serialiser)
{
    return zlxEffectBase::SerialiseData(serialiser) && SerialiseSpriteData(serialiser);
}

bool zlxSprite::SerialiseSpriteData(qlSerialiser& serialiser)
{
    if (!SerialiseVersion(serialiser, c_spriteVersion))
    {
        return false;
    }
    zlxSerialiseEffectField(serialiser, "DepthBias: ", m_depthBias);

    // Turns the current pointer into its table index; a pointer that matches no entry is recorded
    // as the default id.
    int functionId = TextureUVFunctionId_Default;
    for (int id = 0; id < static_cast<int>(std::size(c_textureUVFunctions)); ++id)
    {
        functionId = c_textureUVFunctions[id] == m_textureUVFunction ? id : functionId;
    }
    zlxSerialiseEffectField(serialiser, "TextureUVFunction: ", functionId);
    // The id comes from the file, so it is checked against both ends of the table before it is
    // used as an index. When writing, the pointer is left alone.
    if (serialiser.IsInput() && serialiser.Good() && functionId >= 0 &&
        functionId < static_cast<int>(std::size(c_textureUVFunctions)))
    {
        m_textureUVFunction = c_textureUVFunctions[functionId];  // any other id keeps the mapping
    }
    zlxSerialiseEffectField(serialiser, "UV data A: (", m_uvDataA);
    zlxSerialiseEffectField(serialiser, "UV data B: (", m_uvDataB);
    return serialiser.Good();
}

void zlxSprite::Render(const mlMatrix3x4& cameraMatrix)
{
    // These are half-edges: a radius of 3 draws a square 6 units on a side.
    RenderQuad(cameraMatrix, cameraMatrix.row[1] * m_radius, cameraMatrix.row[2] * m_radius);
}

zlBoundingVolume zlxSprite::GetBoundingVolume() const
{
    return {m_position, c_cornerReach * m_radius};
}

void zlxSprite::RenderQuad(const mlMatrix3x4& cameraMatrix, const mlVector3D& a, const mlVector3D& b)
{
    zlPrimitiveVertex quad[c_quadVertices];
    (this->*m_textureUVFunction)(quad);
    const uint32_t color = zlColorPack(m_color);
    for (zlPrimitiveVertex& vertex : quad)
    {
        vertex.color = color;
    }

    mlVector3D centre = m_position;
    // With no bias the camera distance isn't needed, and a sprite at the camera's own position
    // still gets past this step.
    if (m_depthBias != 0.0f)
    {
        const mlVector3D fromCamera = m_position - cameraMatrix.GetTranslation();
        const float distance = fromCamera.Magnitude();
        if (distance == 0.0f)
        {
            // With the camera exactly on the sprite there is no direction to shift along, and the
            // division below would be by zero.
            return;
        }
        // Shifts the centre along the line to the camera without resizing the quad: at distance 10
        // a bias of 2 puts it 8 units away, and a negative bias pushes it further off.
        centre = m_position - fromCamera * (m_depthBias / distance);
    }
    // Relative to the centre the corners are -a-b, +a-b, -a+b and +a+b. They run in rows, not
    // round the edge, and the mapping functions count on this order.
    const mlVector3D q0 = centre - a - b;
    const mlVector3D q1 = q0 + a * 2.0f;
    const mlVector3D q3 = q1 + b * 2.0f;
    const mlVector3D q2 = q3 - a * 2.0f;
    PlaceVertex(quad[0], q0);
    PlaceVertex(quad[1], q1);
    PlaceVertex(quad[2], q2);
    PlaceVertex(quad[3], q3);
    if (zlRenderDeviceBase* device = zlGetRenderDevice())
    {
        device->RenderPrimitive(zlRenderPrimitive_QuadList, quad, c_quadVertices);
    }
}

void zlxSprite::TextureUVFunction_Default(zlPrimitiveVertex* quad)
{
    SetUV(quad[0], 1.0f, 1.0f);
    SetUV(quad[1], 0.0f, 1.0f);
    SetUV(quad[2], 1.0f, 0.0f);
    SetUV(quad[3], 0.0f, 0.0f);
}

void zlxSprite::TextureUVFunction_Framed(zlPrimitiveVertex* quad)
{
    const mlVector2D& a = m_uvDataA;
    const mlVector2D& b = m_uvDataB;
    SetUV(quad[0], b.x, b.y);
    SetUV(quad[1], a.x, b.y);
    SetUV(quad[2], b.x, a.y);
    SetUV(quad[3], a.x, a.y);
}

void zlxSprite::TextureUVFunction_Spinning(zlPrimitiveVertex* quad)
{
    const mlVector2D& s = m_uvDataA;
    // s is an offset from the texture's centre, and the four corners are that offset turned by
    // quarter turns. With s = (0.5, 0.5) they are (1, 0), (0, 0), (1, 1) and (0, 1), the whole
    // texture; turning s spins the picture and a longer s shows more of it.
    SetUV(quad[0], c_textureCentre + s.y, c_textureCentre - s.x);
    SetUV(quad[1], c_textureCentre - s.x, c_textureCentre - s.y);
    SetUV(quad[2], c_textureCentre + s.x, c_textureCentre + s.y);
    SetUV(quad[3], c_textureCentre - s.y, c_textureCentre + s.x);
}
