#pragma once

#include <cstdint>

#include "ZL_Material.h"
#include "ZL_RenderStatePackedGroup.h"

class qlSerialiser;
class zlTexture;

enum zlSurfaceAttribute : uint32_t
{
    zlSurfaceAttribute_KeepFloats = 0x1,   ///< compile with float normals and texture coordinates
    zlSurfaceAttribute_DeviceFlag4 = 0x4,  ///< passed to the compile request; the console device does not read it
    zlSurfaceAttribute_DeviceFlag8 = 0x8,  ///< passed to the compile request; the console device does not read it
};

/// How one mesh element is drawn: a base and a detail texture (not owned), a packed render-state group, attribute
/// bits and a material.
class zlSurfaceProperties
{
public:
    static constexpr int c_textureStages = 2;

    zlSurfaceProperties() = default;
    zlSurfaceProperties(const zlSurfaceProperties& other) { *this = other; }
    zlSurfaceProperties& operator=(const zlSurfaceProperties& other) = default;

    /// Same textures, the same thirteen material values and equal render-state groups; attributes not compared.
    bool operator==(const zlSurfaceProperties& other) const;

    /// Stage 0 or 1. While g_autoSurfaceBlend is on the pixel blend follows the texture.
    void SetTexture(int stage, zlTexture* texture);
    zlTexture* GetTexture(int stage) const { return m_textures[stage]; }
    const zlRenderStatePackedGroup& GetRenderStateGroup() const { return m_renderStateGroup; }
    zlRenderStatePackedGroup& GetRenderStateGroup() { return m_renderStateGroup; }
    void SetRenderStateGroup(const zlRenderStatePackedGroup& group) { m_renderStateGroup = group; }
    uint32_t GetAttributes() const { return m_attributes; }
    bool HasAttribute(uint32_t bits) const { return (m_attributes & bits) != 0; }
    void SetAttribute(zlSurfaceAttribute attribute, bool on);
    const zlMaterial& GetMaterial() const { return m_material; }
    void SetMaterial(const zlMaterial& material) { m_material = material; }
    /// Exactly 1 draws opaque (PixelBlend and TextureBlend 0); anything else blends (both 2).
    void SetOpacity(float opacity);

    /// The "SurfaceProperties" block. The detail texture is looked up, never written.
    void Serialise(qlSerialiser& serialiser);

private:
    zlTexture* m_textures[c_textureStages] = {nullptr, nullptr};
    zlRenderStatePackedGroup m_renderStateGroup;
    uint32_t m_attributes = 0;
    zlMaterial m_material;
};

/// The pixel blend follows a texture as it is set; reading surface properties switches this on.
extern bool g_autoSurfaceBlend;
/// Detail textures are looked up as surface properties are read.
extern bool g_loadDetailTextures;
/// The prefix of detail texture names.
extern const char* g_zelvaneDetailTextureDirectory;
