#pragma once

#include "NUX_String.h"
#include "ZLX_FontGlyph.h"
#include "ZL_SharedObject.h"

#include <cstdint>
#include <map>
#include <vector>

class qlSerialiser;
class zlTexture;

/// A font: one texture holding the glyph pictures, a record for each of the 256 character codes and a
/// table of named symbols. Fonts come from font files through the font manager, which counts their users.
///
/// Reading a file whose glyph 0 is defined fills every glyph the file leaves out with a copy of glyph 0,
/// so that glyph 0 is what any character without a picture of its own shows. Glyph codes of 256 or more
/// in a file are passed over.
class zlxFont : public zlSharedObject
{
public:
    static constexpr int c_glyphCount = 256;

    zlxFont();
    /// Forgets the texture, which belongs to the texture archive.
    ~zlxFont() override;

    zlxFont(const zlxFont&) = delete;
    zlxFont& operator=(const zlxFont&) = delete;

    /// Reads or writes the body of a font file, as the serialiser's stream goes. Writing stores the texture's
    /// name without its extension, every valid glyph and the symbols.
    void Serialise(qlSerialiser& serialiser);

    /// The record of `code` when the font has a picture for it; null otherwise and for codes of 256 or more.
    zlxFontGlyph* GetGlyph(unsigned short code);
    zlxFontGlyph* GetFontGlyph(unsigned short code) { return GetGlyph(code); }
    /// The one texture that all glyphs share.
    zlTexture* GetGlyphTexture(zlxFontGlyph* /*glyph*/) const { return m_texture; }

    const nuxString& GetTextureName() const { return m_textureName; }
    void SetTextureName(const nuxString& name) { m_textureName = name; }
    void SetTexture(zlTexture* texture) { m_texture = texture; }
    std::vector<zlxFontGlyph>& GetGlyphs() { return m_glyphs; }
    std::map<nuxString, uint16_t>& GetSymbols() { return m_symbols; }

    /// The largest |second.y - first.y| and |second.x - first.x| of the glyph records read.
    float m_maxGlyphHeight = 0.0f;
    float m_maxGlyphWidth = 0.0f;
    /// While set, reading a font fetches its texture from the texture archive.
    bool m_loadTexture = true;

private:
    nuxString m_textureName;
    zlTexture* m_texture = nullptr;
    std::vector<zlxFontGlyph> m_glyphs;
    std::map<nuxString, uint16_t> m_symbols;

    void SerialiseTextures(qlSerialiser& serialiser);
    void SerialiseGlyphs(qlSerialiser& serialiser);
    void SerialiseSymbols(qlSerialiser& serialiser);
    void FillMissingGlyphs();
};

/// The part of `name` before its first '.'; the whole name when it has none.
nuxString GetFilenameWithoutExtension(const nuxString& name);
