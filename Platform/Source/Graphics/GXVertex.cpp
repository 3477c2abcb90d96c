// Vertex intake: descriptors, attribute formats and arrays, the attribute writes that make up a
// vertex, and display lists, which record the same bytes for later.

#include <algorithm>
#include <cstring>
#include <vector>

#include "GXPipeline.h"

namespace gx
{
namespace
{

/// Commands of a display list; each is followed by its arguments.
enum Command : uint8_t
{
    // Its value is also the byte that pads a finished list, so replay steps over the padding one
    // byte at a time.
    Command_Nop = 0,
    Command_ClearVtxDesc = 1,
    Command_SetVtxDesc = 2,     // attribute, type
    Command_SetVtxAttrFmt = 3,  // format, attribute, count, type, fraction bits
    // The list holds the array's address, not its contents, so the array must still be there when
    // the list is replayed.
    Command_SetArray = 4,       // attribute, stride, pointer
    Command_Begin = 5,          // primitive, format, count (2 bytes), then the vertices' bytes
};

constexpr uint32_t c_listAlignment = 32;
// Size of the staging buffer; Begin refuses layouts whose vertices are larger, which keeps Push
// inside it.
constexpr size_t c_maxVertexBytes = 256;

// State shared by direct drawing and recording. While `remaining` is above zero, `staged` counts
// the bytes of the vertex under way and is below `vertexSize` between writes. A non-null `list` is
// what marks recording, and `used` never exceeds `capacity`.
struct Intake
{
    // The primitive being received.
    uint32_t primitive = GX_TRIANGLES;
    uint32_t format = GX_VTXFMT0;
    uint32_t remaining = 0;
    uint32_t vertexSize = 0;
    uint8_t staging[c_maxVertexBytes] = {};
    uint32_t staged = 0;

    // The display list being recorded.
    uint8_t* list = nullptr;
    uint32_t capacity = 0;
    uint32_t used = 0;
    bool overflow = false;
    VertexLayout recordedLayout;  // what the list's vertices will be read with
};

constinit Intake g_intake;

/// Shaded vertices of the current primitive by their index bytes, for vertices that carry nothing
/// but indices: within one primitive neither arrays nor state can change, so equal bytes shade alike.
struct VertexCache
{
    static constexpr uint32_t c_size = 1024;

    // A direct-mapped slot: a different key that lands here simply replaces the old vertex, which
    // costs a new shading but never gives a wrong result.
    struct Entry
    {
        uint64_t key = 0;
        uint32_t epoch = 0;
        ShadedVertex vertex;
    };

    // Begin raises this for each primitive drawn, which makes all older entries stale without
    // touching them.
    uint32_t epoch = 0;
    bool usable = false;
    Entry entries[c_size];
};

VertexCache& Cache()
{
    static VertexCache cache;
    return cache;
}

// The whole vertex must fit the 8-byte key, and no attribute may be direct. Absent attributes take
// no bytes and do not count against it. A vertex of zero bytes is refused as well.
bool OnlyIndices(const VertexLayout& layout, uint32_t size)
{
    if (size == 0 || size > sizeof(uint64_t))
    {
        return false;
    }
    for (uint32_t type : layout.descriptor)
    {
        if (type == GX_DIRECT)
        {
            return false;
        }
    }
    return true;
}

InputVertex ReadVertex(const VertexLayout& layout, uint32_t format, const uint8_t* bytes);

// Takes one complete vertex to primitive assembly. Without the cache it is decoded and shaded each
// time; with it, a repeated set of indices skips both steps and only the shaded result is
// submitted.
void Receive(const VertexLayout& layout, uint32_t format, const uint8_t* bytes, uint32_t size)
{
    VertexCache& cache = Cache();
    if (!cache.usable)
    {
        SubmitVertex(ReadVertex(layout, format, bytes));
        return;
    }
    // Starting from zero gives the unused high bytes a fixed value. The vertex size is constant
    // within a primitive, so equal keys mean equal index bytes.
    uint64_t key = 0;
    std::memcpy(&key, bytes, size);
    // The shift keeps the top 10 bits of the product, 0 to 1023, to match the 1024 entries; a
    // change of c_size needs a new shift.
    const uint32_t slot = uint32_t((key * 0x9E3779B97F4A7C15ull) >> 54) & (VertexCache::c_size - 1);
    VertexCache::Entry& entry = cache.entries[slot];
    // The epoch is compared as well as the key because key 0 is a valid vertex, with every index
    // zero, and would match an unfilled entry.
    if (entry.epoch != cache.epoch || entry.key != key)
    {
        ShadeVertex(GetState(), ReadVertex(layout, format, bytes), entry.vertex);
        entry.key = key;
        entry.epoch = cache.epoch;
    }
    SubmitShaded(entry.vertex);
}

bool Recording()
{
    return g_intake.list != nullptr;
}

// While recording, descriptor and format calls change a private copy, so the live state stays as
// it was until the list is replayed.
VertexLayout& Layout()
{
    return Recording() ? g_intake.recordedLayout : GetState().layout;
}

// Types other than the 8 and 16-bit ones count as 4-byte floats, in step with the default case of
// ReadComponent.
uint32_t ComponentSize(uint32_t type)
{
    switch (type)
    {
    case GX_U8:
    case GX_S8:
        return 1;
    case GX_U16:
    case GX_S16:
        return 2;
    default:
        return 4;
    }
}

// Normals always have three components whatever `count` says; slots past the normal are treated as
// texture coordinates, since ValueSize and ReadValue deal with colours first.
uint32_t ComponentCount(int slot, uint32_t count)
{
    if (slot == c_slotPosition)
    {
        return count == GX_POS_XY ? 2 : 3;
    }
    if (slot == c_slotNormal)
    {
        return 3;
    }
    return count == GX_TEX_S ? 1 : 2;
}

/// Bytes of one attribute's value, direct or in its array.
uint32_t ValueSize(int slot, const AttributeFormat& format)
{
    if (slot == c_slotColor0 || slot == c_slotColor0 + 1)
    {
        return format.type == GX_RGB8 ? 3 : 4;
    }
    // A three-component position in GX_S16, for example, takes 3 x 2 = 6 bytes.
    return ComponentCount(slot, format.count) * ComponentSize(format.type);
}

// Bytes that one vertex takes in the stream: full values for direct attributes, one or two bytes
// for indices. A 16-bit position index, a direct GX_RGB8 colour and an 8-bit coordinate index make
// 2 + 3 + 1 = 6. `format` must be below GX_MAX_VTXFMT, as it is used unchecked.
uint32_t VertexSize(const VertexLayout& layout, uint32_t format)
{
    uint32_t size = 0;
    for (int slot = 0; slot < c_attributeCount; ++slot)
    {
        switch (layout.descriptor[size_t(slot)])
        {
        case GX_DIRECT:
            size += ValueSize(slot, layout.formats[format][size_t(slot)]);
            break;
        case GX_INDEX8:
            size += 1;
            break;
        case GX_INDEX16:
            size += 2;
            break;
        default:
            break;
        }
    }
    return size;
}

float ReadComponent(const uint8_t* bytes, uint32_t type, float scale)
{
    switch (type)
    {
    case GX_U8:
        return float(bytes[0]) * scale;
    case GX_S8:
        return float(int8_t(bytes[0])) * scale;
    case GX_U16:
    {
        uint16_t value;
        // Copied instead of read through a cast pointer, because attributes are packed and may
        // start at any address.
        std::memcpy(&value, bytes, sizeof value);
        return float(value) * scale;
    }
    case GX_S16:
    {
        int16_t value;
        std::memcpy(&value, bytes, sizeof value);
        return float(value) * scale;
    }
    default:
    {
        // Floats ignore the scale, so fraction bits affect integer types only.
        float value;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }
    }
}

void ReadValue(int slot, const AttributeFormat& format, const uint8_t* bytes, InputVertex& vertex)
{
    if (slot == c_slotColor0 || slot == c_slotColor0 + 1)
    {
        uint8_t* color = vertex.colors[slot - c_slotColor0];
        color[0] = bytes[0];
        color[1] = bytes[1];
        color[2] = bytes[2];
        // Three-byte colours are made opaque; the fourth byte belongs to whatever follows and must
        // not be read.
        color[3] = format.type == GX_RGB8 ? 255 : bytes[3];
        return;
    }
    // Fixed point: with 8 fraction bits the scale is 1 / 256, so a stored 384 becomes 1.5. The
    // mask keeps the shift below the width of the integer.
    const float scale = 1.0f / float(1u << (format.fractionBits & 31u));
    const uint32_t size = ComponentSize(format.type);
    const uint32_t count = ComponentCount(slot, format.count);
    float* out = slot == c_slotPosition ? vertex.position
                 : slot == c_slotNormal ? vertex.normal
                                        : vertex.coords[slot - c_slotTexture0];
    for (uint32_t i = 0; i < count; ++i)
    {
        out[i] = ReadComponent(bytes + i * size, format.type, scale);
    }
}

// Attributes are read in slot order, not in the order the descriptors were set, so the writes for
// a vertex must follow slot order too. The byte steps here must add up to what VertexSize returns.
InputVertex ReadVertex(const VertexLayout& layout, uint32_t format, const uint8_t* bytes)
{
    InputVertex vertex;
    for (int slot = 0; slot < c_attributeCount; ++slot)
    {
        const uint32_t type = layout.descriptor[size_t(slot)];
        const AttributeFormat& attribute = layout.formats[format][size_t(slot)];
        if (type == GX_DIRECT)
        {
            ReadValue(slot, attribute, bytes, vertex);
            bytes += ValueSize(slot, attribute);
        }
        else if (type == GX_INDEX8 || type == GX_INDEX16)
        {
            uint32_t index = bytes[0];
            if (type == GX_INDEX16)
            {
                uint16_t wide;
                std::memcpy(&wide, bytes, sizeof wide);
                index = wide;
            }
            bytes += type == GX_INDEX16 ? 2 : 1;
            const uint8_t* array = layout.arrays[size_t(slot)];
            // With no array set, the index bytes are still consumed and the attribute keeps the
            // value a new InputVertex has.
            if (array != nullptr)
            {
                ReadValue(slot, attribute, array + size_t(index) * layout.strides[size_t(slot)], vertex);
            }
        }
    }
    return vertex;
}

// ---- Recording ----

void Record(const void* bytes, uint32_t size)
{
    // `used` never passes `capacity`, so the subtraction cannot wrap. Once something fails to fit,
    // later writes are refused too, even small ones, so the list never continues after a gap.
    if (g_intake.overflow || size > g_intake.capacity - g_intake.used)
    {
        g_intake.overflow = true;
        return;
    }
    std::memcpy(g_intake.list + g_intake.used, bytes, size);
    g_intake.used += size;
}

void RecordCommand(std::initializer_list<uint8_t> bytes)
{
    for (uint8_t byte : bytes)
    {
        Record(&byte, 1);
    }
}

/// Bytes of a vertex write: staged until the vertex is complete, or recorded.
void Push(const void* bytes, uint32_t size)
{
    // Writes outside a primitive, after its last vertex or after a refused Begin are ignored. Past
    // this point vertexSize is above zero, since Begin leaves nothing remaining for vertices of no
    // bytes.
    if (g_intake.remaining == 0)
    {
        return;
    }
    if (Recording())
    {
        Record(bytes, size);
        // Nothing is decoded while recording; the bytes are only counted, to learn when the
        // primitive has all its vertices. With 6-byte vertices, a 12-byte write completes two.
        g_intake.staged += size;
        while (g_intake.remaining > 0 && g_intake.staged >= g_intake.vertexSize)
        {
            g_intake.staged -= g_intake.vertexSize;
            --g_intake.remaining;
        }
        return;
    }
    const auto* source = static_cast<const uint8_t*>(bytes);
    while (size > 0 && g_intake.remaining > 0)
    {
        // One write may end a vertex and start the next, so only the part that completes the
        // current vertex is taken at a time. Replay uses this to pass a whole primitive in one
        // call.
        const uint32_t part = std::min(size, g_intake.vertexSize - g_intake.staged);
        std::memcpy(g_intake.staging + g_intake.staged, source, part);
        g_intake.staged += part;
        source += part;
        size -= part;
        if (g_intake.staged == g_intake.vertexSize)
        {
            // The staging bytes stay in place after the reset, so Receive can still read the
            // finished vertex from them.
            g_intake.staged = 0;
            --g_intake.remaining;
            Receive(GetState().layout, g_intake.format, g_intake.staging, g_intake.vertexSize);
        }
    }
}

template <typename T>
void PushValue(T value)
{
    Push(&value, sizeof value);
}

// Opens a primitive for the writes that follow. The vertex size is fixed here from the current
// layout, and the cache is made ready for the new primitive; while recording, neither assembly nor
// the cache is touched.
void Begin(uint32_t primitive, uint32_t format, uint32_t count)
{
    // Cleared before the checks, so that after a refused format or size the vertex writes that
    // follow are dropped.
    g_intake.remaining = 0;
    g_intake.staged = 0;
    if (format >= GX_MAX_VTXFMT)
    {
        return;
    }
    const uint32_t size = VertexSize(Layout(), format);
    if (size > c_maxVertexBytes)
    {
        return;
    }
    g_intake.primitive = primitive;
    g_intake.format = format;
    g_intake.vertexSize = size;
    g_intake.remaining = count;
    if (!Recording())
    {
        BeginPrimitive(primitive, count);
        VertexCache& cache = Cache();
        cache.usable = OnlyIndices(GetState().layout, size);
        // Epoch 0 marks entries never filled.
        if (++cache.epoch == 0)
        {
            cache = VertexCache{};
            cache.epoch = 1;
            // The assignment above also cleared this flag, so it has to be worked out again.
            cache.usable = OnlyIndices(GetState().layout, size);
        }
        // A vertex of no bytes is complete at once.
        while (size == 0 && g_intake.remaining > 0)
        {
            --g_intake.remaining;
            Receive(GetState().layout, format, g_intake.staging, size);
        }
    }
    else if (size == 0)
    {
        // No bytes will arrive to count these vertices down, so the primitive is closed at once;
        // replay makes them from the recorded count.
        g_intake.remaining = 0;
    }
}

void ClearDescriptor(VertexLayout& layout)
{
    layout.descriptor.fill(GX_NONE);
}

void SetDescriptor(VertexLayout& layout, uint32_t attribute, uint32_t type)
{
    const int slot = AttributeSlot(attribute);
    // Unknown attributes and types above GX_INDEX16 are ignored, leaving the descriptor as it was.
    if (slot >= 0 && type <= GX_INDEX16)
    {
        layout.descriptor[size_t(slot)] = type;
    }
}

void SetFormat(VertexLayout& layout, uint32_t format, uint32_t attribute, uint32_t count, uint32_t type,
               uint8_t fractionBits)
{
    const int slot = AttributeSlot(attribute);
    if (slot >= 0 && format < GX_MAX_VTXFMT)
    {
        // Only the low five bits of the fraction are kept, so 33 is stored as 1.
        layout.formats[format][size_t(slot)] = {count, type, uint8_t(fractionBits & 31u)};
    }
}

void SetArray(VertexLayout& layout, uint32_t attribute, const void* base, uint8_t stride)
{
    const int slot = AttributeSlot(attribute);
    if (slot >= 0)
    {
        layout.arrays[size_t(slot)] = static_cast<const uint8_t*>(base);
        layout.strides[size_t(slot)] = stride;
    }
}

/// Replays a display list; stops at the first command that does not fit or is not known.
void Replay(const uint8_t* list, uint32_t size)
{
    // Works on the live layout, so descriptors, formats and arrays set by the list stay in force
    // after it ends.
    VertexLayout& layout = GetState().layout;
    uint32_t at = 0;
    // `at` never goes beyond `size`, so the subtraction cannot wrap.
    const auto has = [&](uint32_t bytes) { return bytes <= size - at; };
    while (at < size)
    {
        const uint8_t command = list[at++];
        switch (command)
        {
        case Command_Nop:
            break;
        case Command_ClearVtxDesc:
            ClearDescriptor(layout);
            break;
        case Command_SetVtxDesc:
            if (!has(2))
            {
                return;
            }
            SetDescriptor(layout, list[at], list[at + 1]);
            at += 2;
            break;
        case Command_SetVtxAttrFmt:
            if (!has(5))
            {
                return;
            }
            SetFormat(layout, list[at], list[at + 1], list[at + 2], list[at + 3], list[at + 4]);
            at += 5;
            break;
        case Command_SetArray:
        {
            if (!has(2 + sizeof(uintptr_t)))
            {
                return;
            }
            uintptr_t address;
            std::memcpy(&address, list + at + 2, sizeof address);
            SetArray(layout, list[at], reinterpret_cast<const void*>(address), list[at + 1]);
            at += 2 + sizeof(uintptr_t);
            break;
        }
        case Command_Begin:
        {
            if (!has(4))
            {
                return;
            }
            uint16_t count;
            std::memcpy(&count, list + at + 2, sizeof count);
            const uint32_t primitive = list[at];
            const uint32_t format = list[at + 1];
            at += 4;
            if (format >= GX_MAX_VTXFMT)
            {
                return;
            }
            // Measured with the layout in force now. A list that does not set its own descriptors
            // and formats needs the same ones that were active when it was recorded, or its vertex
            // bytes are split wrongly.
            const uint32_t vertexSize = VertexSize(layout, format);
            // Checks that all the vertices lie within the list before Push reads them in one go.
            if (vertexSize > c_maxVertexBytes || uint64_t(vertexSize) * count > size - at)
            {
                return;
            }
            Begin(primitive, format, count);
            Push(list + at, vertexSize * count);
            g_intake.remaining = 0;
            at += vertexSize * count;
            break;
        }
        default:
            return;
        }
    }
}

}  // namespace

// Closes any open primitive and ends recording without padding the list.
void ResetVertexIntake()
{
    g_intake = Intake{};
}

}  // namespace gx

using namespace gx;

// As in the other setters below, the command is recorded first and then applied to the recording's
// own layout, so that later vertices in the list are measured correctly.
void GXClearVtxDesc()
{
    if (Recording())
    {
        RecordCommand({Command_ClearVtxDesc});
    }
    ClearDescriptor(Layout());
}

void GXSetVtxDesc(GXAttr attribute, GXAttrType type)
{
    if (Recording())
    {
        RecordCommand({Command_SetVtxDesc, uint8_t(attribute), uint8_t(type)});
    }
    SetDescriptor(Layout(), attribute, type);
}

void GXSetVtxAttrFmt(GXVtxFmt format, GXAttr attribute, GXCompCnt count, GXCompType type, uint8_t fractionBits)
{
    if (Recording())
    {
        RecordCommand(
            {Command_SetVtxAttrFmt, uint8_t(format), uint8_t(attribute), uint8_t(count), uint8_t(type), fractionBits});
    }
    SetFormat(Layout(), format, attribute, count, type, fractionBits);
}

void GXSetArray(GXAttr attribute, const void* base, uint8_t stride)
{
    if (Recording())
    {
        RecordCommand({Command_SetArray, uint8_t(attribute), stride});
        const auto address = reinterpret_cast<uintptr_t>(base);
        // Takes sizeof(uintptr_t) bytes in host order, the same number that Replay skips after the
        // attribute and stride.
        Record(&address, sizeof address);
    }
    SetArray(Layout(), attribute, base, stride);
}

void GXBegin(GXPrimitive primitive, GXVtxFmt format, uint16_t count)
{
    if (Recording())
    {
        RecordCommand({Command_Begin, uint8_t(primitive), uint8_t(format)});
        // The two count bytes complete the four argument bytes that Replay expects after the
        // command.
        Record(&count, sizeof count);
    }
    Begin(primitive, format, count);
}

// This and the writes below only append raw bytes, without checking them against the layout. The
// type and number of values must match the active descriptor and format, or every later attribute
// in the primitive is read from the wrong place.
void GXPosition3f32(float x, float y, float z)
{
    const float values[3] = {x, y, z};
    Push(values, sizeof values);
}

void GXPosition2f32(float x, float y)
{
    const float values[2] = {x, y};
    Push(values, sizeof values);
}

void GXPosition3s16(int16_t x, int16_t y, int16_t z)
{
    const int16_t values[3] = {x, y, z};
    Push(values, sizeof values);
}

void GXPosition2s16(int16_t x, int16_t y)
{
    const int16_t values[2] = {x, y};
    Push(values, sizeof values);
}

void GXPosition1x16(uint16_t index)
{
    // One index stands for the whole attribute, so its width must match the descriptor: two bytes
    // for GX_INDEX16, one for GX_INDEX8.
    PushValue(index);
}

void GXPosition1x8(uint8_t index)
{
    PushValue(index);
}

void GXNormal3f32(float x, float y, float z)
{
    // Sharing the position call is enough because a normal's bytes look the same; their place in
    // the vertex decides what they mean.
    GXPosition3f32(x, y, z);
}

void GXNormal3s16(int16_t x, int16_t y, int16_t z)
{
    GXPosition3s16(x, y, z);
}

void GXNormal1x16(uint16_t index)
{
    PushValue(index);
}

void GXNormal1x8(uint8_t index)
{
    PushValue(index);
}

void GXColor4u8(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    const uint8_t values[4] = {r, g, b, a};
    Push(values, sizeof values);
}

// Fits the GX_RGB8 format, the only one read as three bytes.
void GXColor3u8(uint8_t r, uint8_t g, uint8_t b)
{
    const uint8_t values[3] = {r, g, b};
    Push(values, sizeof values);
}

void GXColor1u32(uint32_t rgba)
{
    // Red is in the top byte: 0x11223344 is written as 0x11, 0x22, 0x33, 0x44 on any byte order.
    GXColor4u8(uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba));
}

void GXColor1x16(uint16_t index)
{
    PushValue(index);
}

void GXColor1x8(uint8_t index)
{
    PushValue(index);
}

void GXTexCoord2f32(float s, float t)
{
    GXPosition2f32(s, t);
}

void GXTexCoord2s16(int16_t s, int16_t t)
{
    GXPosition2s16(s, t);
}

void GXTexCoord2u8(uint8_t s, uint8_t t)
{
    const uint8_t values[2] = {s, t};
    Push(values, sizeof values);
}

void GXTexCoord1x16(uint16_t index)
{
    PushValue(index);
}

void GXTexCoord1x8(uint8_t index)
{
    PushValue(index);
}

// Starts recording into the caller's buffer, which must stay valid until GXEndDisplayList. An open
// primitive is abandoned. A null list does not start recording, so later calls act directly.
void GXBeginDisplayList(void* list, uint32_t capacity)
{
    g_intake.remaining = 0;
    g_intake.list = static_cast<uint8_t*>(list);
    g_intake.capacity = list != nullptr ? capacity : 0;
    g_intake.used = 0;
    g_intake.overflow = false;
    // The copy starts from the live layout, so a list may rely on descriptors set before it.
    g_intake.recordedLayout = GetState().layout;
}

// Ends recording and returns the padded size to hand to GXCallDisplayList, or 0 if the list or its
// padding did not fit.
uint32_t GXEndDisplayList()
{
    if (!Recording())
    {
        return 0;
    }
    // Whole 32-byte blocks, so an empty list is one block of no-ops.
    const uint32_t used = std::max(g_intake.used, 1u);
    // Rounds up: 33 bytes used become 64, while 32 stay 32.
    const uint32_t padded = (used + c_listAlignment - 1) / c_listAlignment * c_listAlignment;
    const bool fits = !g_intake.overflow && padded <= g_intake.capacity;
    if (fits)
    {
        // Starts at the real byte count, not the raised one, so an empty list has its first byte
        // cleared too.
        std::memset(g_intake.list + g_intake.used, Command_Nop, padded - g_intake.used);
    }
    g_intake.list = nullptr;
    g_intake.remaining = 0;
    return fits ? padded : 0;
}

void GXCallDisplayList(const void* list, uint32_t size)
{
    // Calls made while recording are ignored, so a list cannot contain another.
    if (list == nullptr || Recording())
    {
        return;
    }
    Replay(static_cast<const uint8_t*>(list), size);
}
