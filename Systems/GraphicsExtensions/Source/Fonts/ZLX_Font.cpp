/*
 * Reads and writes a font as nested blocks in a fixed order: version, textures, glyphs and, except
 * in the oldest files, symbols. The same methods serve both directions and ask IsInput where they
 * differ. The blocks hold no counts, so reading goes on until a block ends or the stream fails,
 * and entries completed before a failure are kept. Glyphs lie in a table indexed by character
 * code, which GetGlyph looks up.
 */
#include "ZLX_Font.h"

#include "QL_Serialiser.h"
#include "ZL_Texture.h"
#include "ZL_TextureArchive.h"

#include <cmath>

namespace
{
constexpr float c_writtenVersion = 2.0f;
/// Files of this version have no symbol table.
constexpr float c_versionWithoutSymbols = 1.0f;
constexpr int c_valueWidth = 10;
constexpr int c_valuePrecision = 6;
constexpr int c_defaultPrecision = -1;
constexpr uint16_t c_textureSlot = 0;
}  // namespace

// The table gets its full size here; its size is the bound for codes in GetGlyph and in reading.
zlxFont::zlxFont() : m_glyphs(c_glyphCount) {}

zlxFont::~zlxFont()
{
    m_texture = nullptr;
}

// Null for a code beyond the table or without a valid glyph. The pointer leads into the font's own
// table and must not outlive the font.
zlxFontGlyph* zlxFont::GetGlyph(unsigned short code)
{
    if (code >= m_glyphs.size() || !m_glyphs[code].m_isValid)
    {
        return nullptr;
    }
    return &m_glyphs[code];
}

void zlxFont::Serialise(qlSerialiser& serialiser)
{
    serialiser.BeginBlock("FontSet", nullptr);
    float version = c_writtenVersion;
    serialiser.TextFormatting("Version = ");
    serialiser.SetPrecision(c_valueWidth, c_valuePrecision);
    serialiser.Serialise(version);
    // The precision set above stays on the serialiser, so it is put back before other values
    // follow.
    serialiser.SetPrecision(c_defaultPrecision, c_defaultPrecision);
    serialiser.TextNewLine();

    SerialiseTextures(serialiser);
    SerialiseGlyphs(serialiser);
    // Writing always includes the symbols, because it always writes the newer version. The exact
    // comparison holds, as 1.0 has an exact float form.
    if (!serialiser.IsInput() || version != c_versionWithoutSymbols)
    {
        SerialiseSymbols(serialiser);
    }
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
}

void zlxFont::SerialiseTextures(qlSerialiser& serialiser)
{
    serialiser.BeginBlock("Textures", nullptr);
    if (serialiser.IsInput())
    {
        // The last entry wins; BlockEnded answers true once the stream fails, so a cut file ends the loop.
        while (!serialiser.BlockEnded())
        {
            uint16_t slot = 0;
            nuxString name;
            serialiser.Serialise(slot);
            serialiser.StringData(name);
            serialiser.TextNewLine();
            // Tested before anything is stored, so that an entry cut short does not replace the
            // last whole one.
            if (!serialiser.Good())
            {
                break;
            }
            m_textureName = name;
            zlTextureArchive* archive = zlTextureArchive::GetInstance();
            // Without texture loading only the name is kept, which is enough to write the font
            // again.
            if (m_loadTexture)
            {
                m_texture = archive != nullptr ? archive->GetTexture(m_textureName.c_str()) : nullptr;
            }
        }
    }
    else
    {
        // A font without a texture keeps the name its file gave.
        uint16_t slot = c_textureSlot;
        nuxString name = GetFilenameWithoutExtension(m_texture != nullptr ? m_texture->GetName() : m_textureName);
        serialiser.Serialise(slot);
        serialiser.StringData(name);
        serialiser.TextNewLine();
    }
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
}

void zlxFont::SerialiseGlyphs(qlSerialiser& serialiser)
{
    // One function for both directions keeps the field order the same in reading and writing. The
    // six coordinates use the wider precision, the last field the default one.
    const auto serialiseGlyph = [&serialiser](uint16_t& code, zlxFontGlyph& glyph) {
        serialiser.Serialise(code);
        serialiser.SetPrecision(c_valueWidth, c_valuePrecision);
        serialiser.Serialise(glyph.m_textureFirst.x);
        serialiser.Serialise(glyph.m_textureFirst.y);
        serialiser.Serialise(glyph.m_textureSecond.x);
        serialiser.Serialise(glyph.m_textureSecond.y);
        serialiser.Serialise(glyph.m_offset.x);
        serialiser.Serialise(glyph.m_offset.y);
        serialiser.SetPrecision(c_defaultPrecision, c_defaultPrecision);
        serialiser.Serialise(glyph.m_extra);
        serialiser.TextNewLine();
    };

    serialiser.BeginBlock("GlyphSet", nullptr);
    if (serialiser.IsInput())
    {
        while (!serialiser.BlockEnded())
        {
            uint16_t code = 0;
            zlxFontGlyph glyph;
            serialiseGlyph(code, glyph);
            if (!serialiser.Good())
            {
                break;
            }
            // The record has been read to its end by now, so passing over it leaves the stream at
            // the next one.
            if (code >= m_glyphs.size())
            {
                continue;
            }
            glyph.m_isValid = true;
            m_glyphs[code] = glyph;
            // The second corner may lie before the first, hence the absolute value: corners at
            // 0.50 and 0.25 give a width of 0.25. These sizes are in texture coordinates.
            m_maxGlyphWidth = std::fmax(m_maxGlyphWidth, std::fabs(glyph.m_textureSecond.x - glyph.m_textureFirst.x));
            m_maxGlyphHeight = std::fmax(m_maxGlyphHeight, std::fabs(glyph.m_textureSecond.y - glyph.m_textureFirst.y));
        }
        // Must wait until the whole set is read, since glyph 0 may come at any place in it.
        FillMissingGlyphs();
    }
    else
    {
        for (size_t index = 0; index < m_glyphs.size(); ++index)
        {
            if (m_glyphs[index].m_isValid)
            {
                auto code = static_cast<uint16_t>(index);
                serialiseGlyph(code, m_glyphs[index]);
            }
        }
    }
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
}

// Glyph 0 stands in for every code that has none; without it the gaps stay. The copies carry its
// valid flag, so GetGlyph finds them and writing stores them like glyphs of their own.
void zlxFont::FillMissingGlyphs()
{
    if (!m_glyphs[0].m_isValid)
    {
        return;
    }
    for (zlxFontGlyph& glyph : m_glyphs)
    {
        if (!glyph.m_isValid)
        {
            glyph = m_glyphs[0];
        }
    }
}

void zlxFont::SerialiseSymbols(qlSerialiser& serialiser)
{
    serialiser.BeginBlock("SymbolSet", nullptr);
    if (serialiser.IsInput())
    {
        while (!serialiser.BlockEnded())
        {
            nuxString name;
            uint16_t index = 0;
            serialiser.StringData(name);
            serialiser.Serialise(index);
            serialiser.TextNewLine();
            if (!serialiser.Good())
            {
                break;
            }
            m_symbols.emplace(name, index);
        }
    }
    else
    {
        for (auto& [name, index] : m_symbols)
        {
            // Copies, because the serialiser takes references it could write through, and the
            // stored name must not change.
            nuxString written = name;
            uint16_t value = index;
            serialiser.StringData(written);
            serialiser.Serialise(value);
            serialiser.TextNewLine();
        }
    }
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
}

// The first dot counts, so "small.bold.tga" gives "small"; a name without a dot comes back whole.
nuxString GetFilenameWithoutExtension(const nuxString& name)
{
    const auto dot = name.find('.');
    return dot == nuxString::npos ? name : name.substr(0, dot);
}
