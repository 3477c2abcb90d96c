/*
 * Keeps six small signed render state values in one 32-bit word and reads, changes, compares and
 * serialises them. A single table gives each field its place, width and label, and both the bit
 * access and the record format follow it.
 */
#include "ZL_RenderStatePackedGroup.h"

#include "QL_Serialiser.h"
#include "ZL_Serialise.h"

namespace
{
constexpr int c_recordVersion = 2;
/// The version that added TextureFilter to the record.
constexpr int c_textureFilterVersion = 2;

struct FieldLayout
{
    int shift;
    int width;
    const char* label;
};

// Entries must stand in the order of the Field values that index them, and their order is also the
// order in the file. The bit ranges adjoin without overlapping, from bit 31 down to bit 12.
constexpr FieldLayout c_layout[zlRenderStatePackedGroup::Field_Count] = {
    {27, 5, "PixelBlend"},  {23, 4, "TextureBlend"},  {20, 3, "TextureClamp"},
    {17, 3, "TextureFlip"}, {15, 2, "TextureFilter"}, {12, 3, "CullMode"},
};
}  // namespace

int zlRenderStatePackedGroup::Get(Field field) const
{
    const FieldLayout& layout = c_layout[field];
    const uint32_t mask = (1u << layout.width) - 1u;
    const uint32_t raw = (m_word >> layout.shift) & mask;
    const uint32_t signBit = 1u << (layout.width - 1);
    // Extends the sign of a narrow field. With 3 bits, raw 7 gives (7 ^ 4) - 4 = -1 and raw 3
    // gives (3 ^ 4) - 4 = 3, so the range is -4 to 3.
    return static_cast<int>(raw ^ signBit) - static_cast<int>(signBit);
}

void zlRenderStatePackedGroup::Set(Field field, int value)
{
    const FieldLayout& layout = c_layout[field];
    const uint32_t mask = ((1u << layout.width) - 1u) << layout.shift;
    // Bits beyond the field's width are cut off so that they cannot spill into a neighbour: 9 in a
    // 3-bit field is stored as 1.
    m_word = (m_word & ~mask) | ((static_cast<uint32_t>(value) << layout.shift) & mask);
}

bool zlRenderStatePackedGroup::operator!=(const zlRenderStatePackedGroup& other) const
{
    return GetPixelBlend() != other.GetPixelBlend() || GetTextureBlend() != other.GetTextureBlend() ||
           GetTextureClamp() != other.GetTextureClamp();
}

void zlRenderStatePackedGroup::Serialise(qlSerialiser& serialiser)
{
    serialiser.BeginBlock("RenderStateGroup", nullptr);
    const int version = zlSerialiseVersion(serialiser, c_recordVersion, zlVersionCompatibility_OlderOrEqual);
    for (int field = 0; field < Field_Count; ++field)
    {
        // Older records have no such entry; reading one here would consume the next field's value.
        if (field == Field_TextureFilter && version < c_textureFilterVersion)
        {
            continue;
        }
        int value = Get(static_cast<Field>(field));
        zlSerialise(serialiser, value, c_layout[field].label);
        if (serialiser.IsInput() && serialiser.Good())
        {
            Set(static_cast<Field>(field), value);
        }
    }
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
}
