/*
 * Provides the base texture, whose defaults describe one without pixel data: width and height of
 * -1, no memory, and Load and Unload that just flip a flag. Palette queries derive from the option
 * bits and the depth. A shared list records deferred textures, each with the directory current
 * when it was added.
 */
#include "ZL_Texture.h"

#include "QL_Directory.h"

namespace
{
constexpr unsigned c_noPaletteEntry = 0xFFFFFFFF;
constexpr int c_depthExponentMask = 63;
constexpr int c_widestPaletteExponent = 31;

std::vector<zlTextureDeferredItem>& DeferredList()
{
    // Built on first use, so the list is ready even for calls made during static initialisation.
    static std::vector<zlTextureDeferredItem> list;
    return list;
}
}  // namespace

constinit int zlTexture::s_loadingMode = zlTexture::c_loadImmediately;

zlTexture::zlTexture(const nuxString& name, const nuxString& fileName) : m_name(name), m_fileName(fileName) {}

void zlTexture::SetOption(uint32_t options, bool on)
{
    m_options = on ? (m_options | options) : (m_options & ~options);
}

int zlTexture::GetWidth() const
{
    return -1;
}

int zlTexture::GetHeight() const
{
    return -1;
}

int zlTexture::GetDepth() const
{
    return m_depth;
}

int zlTexture::GetMemorySize() const
{
    return 0;
}

void zlTexture::Load()
{
    m_isLoaded = true;
}

void zlTexture::Unload()
{
    m_isLoaded = false;
}

int zlTexture::GetPaletteCount() const
{
    return HasOption(Option_Palette) ? 1 : 0;
}

void zlTexture::SetPaletteCount(int) {}

int zlTexture::GetPaletteEntryCount() const
{
    if (!HasOption(Option_Palette))
    {
        return 0;
    }
    // The low six bits of the depth are the exponent: 8 gives 1 << 8 = 256 entries. Exponents from
    // 32 to 63 give 0, because a 32-bit value cannot be shifted that far.
    const int exponent = GetDepth() & c_depthExponentMask;
    return exponent <= c_widestPaletteExponent ? static_cast<int>(uint32_t{1} << exponent) : 0;
}

int zlTexture::GetActivePalette() const
{
    return 0;
}

void zlTexture::SetActivePalette(int) {}

void zlTexture::SetPaletteEntryArray(const unsigned*) {}

// The caller's array must have room for GetPaletteEntryCount() entries; without the palette option
// nothing is written.
void zlTexture::GetPaletteEntryArray(unsigned* entries) const
{
    const int count = GetPaletteEntryCount();
    for (int index = 0; index < count; ++index)
    {
        entries[index] = c_noPaletteEntry;
    }
}

void zlTexture::AddToDeferredList(zlTexture* texture)
{
    DeferredList().push_back({qlDirectory::Get(), texture});
}

const std::vector<zlTextureDeferredItem>& zlTextureGetDeferredList()
{
    return DeferredList();
}
