/*
 * Describes how a surface looks through its textures, material and render states, and serialises
 * them together. The setters also adjust the blend states, so the order of calls matters: a later
 * SetTexture or SetOpacity can replace the pixel blend chosen by an earlier one. A global switch
 * turns off the choice made by SetTexture.
 */
#include "ZL_SurfaceProperties.h"

#include "NUX_String.h"
#include "QL_Serialiser.h"
#include "ZL_RenderStateManager.h"
#include "ZL_Serialise.h"
#include "ZL_Texture.h"
#include "ZL_TextureArchive.h"

constinit bool g_autoSurfaceBlend = true;
constinit bool g_loadDetailTextures = false;
constinit const char* g_zelvaneDetailTextureDirectory = "detail/";

namespace
{
constexpr int c_recordVersion = 1;
constexpr float c_opaque = 1.0f;

// Compares exactly, with no tolerance, so the slightest difference in a component makes two
// materials unequal.
bool MaterialsEqual(const zlMaterial& a, const zlMaterial& b)
{
    const auto colorsEqual = [](const zlColor& x, const zlColor& y) {
        return x.a == y.a && x.r == y.r && x.g == y.g && x.b == y.b;
    };
    return colorsEqual(a.ambient, b.ambient) && a.opacity == b.opacity && a.diffuseRed == b.diffuseRed &&
           a.diffuseGreen == b.diffuseGreen && a.diffuseBlue == b.diffuseBlue && colorsEqual(a.specular, b.specular) &&
           a.specularPower == b.specularPower;
}

/// The archive's texture of that name; none for an empty name or when no archive is installed.
zlTexture* FindTexture(const nuxString& name)
{
    zlTextureArchive* archive = zlTextureArchive::GetInstance();
    return name.empty() || archive == nullptr ? nullptr : archive->GetTexture(name.c_str());
}
}  // namespace

bool zlSurfaceProperties::operator==(const zlSurfaceProperties& other) const
{
    // Textures are compared by pointer: two separate texture objects with the same content count
    // as different.
    return m_textures[0] == other.m_textures[0] && m_textures[1] == other.m_textures[1] &&
           MaterialsEqual(m_material, other.m_material) && m_renderStateGroup == other.m_renderStateGroup;
}

void zlSurfaceProperties::SetTexture(int stage, zlTexture* texture)
{
    if (stage < 0 || stage >= c_textureStages)
    {
        return;
    }
    m_textures[stage] = texture;
    if (g_autoSurfaceBlend)
    {
        // Applies to a texture set at any stage, and also when the texture is null.
        m_renderStateGroup.SetPixelBlend(zlRenderStateManager::GetDefaultPixelBlend(texture, nullptr));
    }
}

void zlSurfaceProperties::SetAttribute(zlSurfaceAttribute attribute, bool on)
{
    m_attributes = on ? (m_attributes | attribute) : (m_attributes & ~static_cast<uint32_t>(attribute));
}

void zlSurfaceProperties::SetOpacity(float opacity)
{
    m_material.opacity = opacity;
    // Only exactly 1 counts as opaque; 0.99 already selects alpha blending and modulation. Going
    // back to 1 sets the opaque blend, whatever blend was there before.
    const bool opaque = opacity == c_opaque;
    m_renderStateGroup.SetTextureBlend(opaque ? zlTextureBlend_Default : zlTextureBlend_Modulate);
    m_renderStateGroup.SetPixelBlend(opaque ? zlPixelBlend_Opaque : zlPixelBlend_Alpha);
}

void zlSurfaceProperties::Serialise(qlSerialiser& serialiser)
{
    serialiser.BeginBlock("SurfaceProperties", nullptr);
    zlSerialiseVersion(serialiser, c_recordVersion, zlVersionCompatibility_OlderOrEqual);
    serialiser.TextFormatting("Texture\t");
    // The record names the texture and does not contain it, so reading depends on the archive to
    // find it again.
    nuxString name = m_textures[0] != nullptr ? m_textures[0]->GetName() : nuxString();
    serialiser.StringData(name);
    serialiser.TextNewLine();
    if (serialiser.IsInput())
    {
        // Keeps SetTexture from choosing a blend while the record is being loaded, since the
        // record brings its own render states.
        g_autoSurfaceBlend = false;
        SetTexture(0, FindTexture(name));
        if (g_loadDetailTextures && m_textures[0] != nullptr && m_textures[0]->HasOption(zlTexture::Option_FromFile))
        {
            // The detail texture is looked up under the same name in the detail directory: with
            // the default setting, "brick" leads to "detail/brick". If it is not found or not
            // loaded, stage 1 is left alone.
            zlTexture* detail = FindTexture(nuxString(g_zelvaneDetailTextureDirectory) + name);
            if (detail != nullptr && detail->IsLoaded())
            {
                SetTexture(1, detail);
            }
        }
        // Reading always leaves automatic blending on, whatever it was before; files rely on it.
        g_autoSurfaceBlend = true;
    }
    zlSerialise(serialiser, m_material);
    // Comes after the textures, so the pixel blend from the record is the one that remains.
    m_renderStateGroup.Serialise(serialiser);
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
}
