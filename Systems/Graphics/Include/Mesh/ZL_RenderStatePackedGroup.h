#pragma once

#include <cstdint>

class qlSerialiser;

/// Six small render-state values of a surface packed into one word, each a signed field, from the top bit
/// down: PixelBlend (5 bits), TextureBlend (4), TextureClamp (3), TextureFlip (3), TextureFilter (2) and
/// CullMode (3); the low 12 bits are unused. A value is truncated to its field's width when set.
///
/// Only PixelBlend, TextureBlend and TextureClamp are compared and applied to the device; the other three are
/// stored and written, which files rely on.
class zlRenderStatePackedGroup
{
public:
    enum Field
    {
        Field_PixelBlend,
        Field_TextureBlend,
        Field_TextureClamp,
        Field_TextureFlip,
        Field_TextureFilter,
        Field_CullMode,
        Field_Count,
    };

    constexpr zlRenderStatePackedGroup() = default;

    int Get(Field field) const;
    void Set(Field field, int value);

    int GetPixelBlend() const { return Get(Field_PixelBlend); }
    int GetTextureBlend() const { return Get(Field_TextureBlend); }
    int GetTextureClamp() const { return Get(Field_TextureClamp); }
    void SetPixelBlend(int value) { Set(Field_PixelBlend, value); }
    void SetTextureBlend(int value) { Set(Field_TextureBlend, value); }
    void SetTextureClamp(int value) { Set(Field_TextureClamp, value); }

    uint32_t GetWord() const { return m_word; }
    void SetWord(uint32_t word) { m_word = word; }

    /// Differ in PixelBlend, TextureBlend or TextureClamp.
    bool operator!=(const zlRenderStatePackedGroup& other) const;
    bool operator==(const zlRenderStatePackedGroup& other) const { return !(*this != other); }

    /// The "RenderStateGroup" block.
    void Serialise(qlSerialiser& serialiser);

private:
    uint32_t m_word = 0;
};
