#pragma once

#include "ZLX_Font.h"
#include "ZL_Texture.h"
#include "ZL_TextureArchive.h"

#include <map>
#include <memory>
#include <string>

/// A texture of a given size with no image, for layout that needs only the size.
class SizedTexture : public zlTexture
{
public:
    SizedTexture(const char* name, int width, int height) : zlTexture(name, name), m_width(width), m_height(height) {}
    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }

private:
    int m_width;
    int m_height;
};

/// A texture archive of sized textures made on request, installed while it lives; it counts the look-ups.
class SizedTextureArchive : public zlTextureArchive
{
public:
    explicit SizedTextureArchive(int size = 100) : m_size(size) {}

    zlTexture* GetTexture(const char* name) override
    {
        ++m_lookUps;
        return CreateTexture(name);
    }
    zlTexture* CreateTexture(const char* name) override
    {
        auto& texture = m_textures[name];
        if (!texture)
        {
            texture = std::make_unique<SizedTexture>(name, m_size, m_size);
        }
        return texture.get();
    }
    void DeleteTexture(zlTexture* /*texture*/) override {}
    void DeleteTexture(const char* /*name*/) override {}
    void AddTexture(zlTexture* /*texture*/) override {}
    void RemoveTexture(zlTexture* /*texture*/) override {}

    int m_lookUps = 0;

private:
    int m_size;
    std::map<std::string, std::unique_ptr<SizedTexture>> m_textures;
};

/// A glyph `width` by `height` texels at texel (x, y) of a square texture `size` texels across.
inline zlxFontGlyph MakeGlyph(float x, float y, float width, float height, float size)
{
    zlxFontGlyph glyph;
    glyph.m_isValid = true;
    glyph.m_textureFirst.Set(x / size, y / size);
    glyph.m_textureSecond.Set((x + width) / size, (y + height) / size);
    return glyph;
}

/// A font on `texture` whose characters from ' ' to '~' are each `width` texels wide and 10 high.
inline void MakeFixedFont(zlxFont& font, zlTexture* texture, float width)
{
    font.SetTexture(texture);
    font.SetTextureName(texture != nullptr ? texture->GetName() : "");
    const auto size = static_cast<float>(texture != nullptr ? texture->GetWidth() : 100);
    for (int code = ' '; code <= '~'; ++code)
    {
        font.GetGlyphs()[code] = MakeGlyph(0.0f, 0.0f, width, 10.0f, size);
    }
}
