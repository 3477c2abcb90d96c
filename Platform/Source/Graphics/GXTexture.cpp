/*
 * Describes, loads, decodes and samples textures. Loading a texture object copies it into the
 * shared state; its image is decoded only when ResolveMap first needs it, and the result is kept
 * in a cache that Sample's callers read from. Palettes differ in that they are decoded at once
 * when loaded, and each load gets a new generation number that becomes part of the cache key. A
 * palette should therefore be loaded before the indexed textures that use it. Cached texels follow
 * the image's address, not its contents, so changed memory has to be reported through
 * ForgetTextures.
 */
#include "GXTexture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "GXTexelCodec.h"
#include "PlatformControl.h"

namespace gx
{
namespace
{

// A side of 1024 texels shrinks to 1 at level 10, so no texture within c_maxTextureSize has a
// level beyond this.
constexpr float c_maxLodOfTexObj = 10.0f;
constexpr uint16_t c_maxTextureSize = 1024;         // texels on a side; larger ones sample as white
// A 1024 x 1024 level takes 4 MiB at four bytes a texel, so sixteen of them fill this.
constexpr size_t c_cacheBudget = size_t(64) << 20;  // bytes of decoded texels kept before all are dropped

// Everything that changes the decoded texels must be here and in the comparison, or two different
// textures would share an entry. Wrap modes and filters are absent because they apply only when
// sampling.
struct CacheKey
{
    uintptr_t image = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t format = 0;
    uint32_t levels = 0;
    // One counter numbers the loads of all palettes, so this tells tables apart as well as
    // successive loads of one table. It is 0 for textures without a palette.
    uint32_t tlutGeneration = 0;

    bool operator<(const CacheKey& other) const
    {
        return std::tie(image, width, height, format, levels, tlutGeneration) <
               std::tie(other.image, other.width, other.height, other.format, other.levels, other.tlutGeneration);
    }
};

// The levels in decoded point into storage, so storage must not be resized once they are set.
struct CacheEntry
{
    DecodedTexture decoded;
    std::vector<uint32_t> storage;
    // One past the last byte of the last level, padding included; ForgetTextures needs it to
    // detect overlap.
    uintptr_t end = 0;  // of the stored image
};

struct TextureCache
{
    std::map<CacheKey, std::unique_ptr<CacheEntry>> entries;
    // Total size of the entries' storage. Whatever adds or removes an entry must adjust it, since
    // TrimDecodedTextures relies on it.
    size_t bytes = 0;
    uint32_t tlutGeneration = 0;
    // The palette generation noted for each map when its texture was loaded.
    uint32_t mapTlutGeneration[GX_MAX_TEXMAP] = {};
};

TextureCache& Cache()
{
    static TextureCache cache;
    return cache;
}

/// Palettes as loaded, decoded.
uint32_t* Tluts()
{
    // Each table gets the room of a big one, so the start of a table is simply its number times
    // c_bigTlutEntries.
    static std::vector<uint32_t> tables = [] {
        platform::HostCodeScope host;  // the stand-in's own memory, not the console's
        return std::vector<uint32_t>(size_t(c_tlutCount) * c_bigTlutEntries);
    }();
    return tables.data();
}

int MipLevels(const GXTexObj& texture)
{
    if (!texture.mipmap)
    {
        return 1;
    }
    // Rounds up because blending at a fractional level also needs the next one: a maxLod of 2.5
    // asks for levels 0 to 3, so 4. LevelCount then cuts this to what the size allows.
    const int maximum = std::clamp(int(std::ceil(texture.maxLod)) + 1, 1, c_maxLevels);
    return gxTexelCodec::LevelCount(texture.width, texture.height, maximum);
}

std::unique_ptr<CacheEntry> Decode(const GXTexObj& texture, int levels)
{
    auto entry = std::make_unique<CacheEntry>();
    size_t total = 0;
    for (int level = 0; level < levels; ++level)
    {
        // The total is needed first, as growing storage later would invalidate the level pointers.
        total += size_t(gxTexelCodec::LevelDimension(texture.width, level)) *
                 size_t(gxTexelCodec::LevelDimension(texture.height, level));
    }
    entry->storage.resize(total);
    const auto* source = static_cast<const uint8_t*>(texture.image);
    const uint32_t* palette = Tluts() + size_t(std::min(texture.tlut, uint32_t(c_tlutCount - 1))) * c_bigTlutEntries;
    const uint32_t paletteCount = GetState().tluts[std::min(texture.tlut, uint32_t(c_tlutCount - 1))].count;
    size_t offset = 0;
    for (int level = 0; level < levels; ++level)
    {
        const int width = gxTexelCodec::LevelDimension(texture.width, level);
        const int height = gxTexelCodec::LevelDimension(texture.height, level);
        uint32_t* texels = entry->storage.data() + offset;
        gxTexelCodec::Decode(source, width, height, texture.format, palette, paletteCount, texels);
        entry->decoded.levels[level] = {width, height, texels};
        // Levels follow one another in the image, each padded to whole tiles, while the output is
        // packed without padding. A 16 x 16 GX_TF_I8 image advances by 256, 64, 32 and 32 bytes,
        // but by 256, 64, 16 and 4 texels.
        source += gxTexelCodec::LevelSize(width, height, texture.format);
        offset += size_t(width) * size_t(height);
    }
    entry->decoded.levelCount = levels;
    entry->end = reinterpret_cast<uintptr_t>(source);
    return entry;
}

}  // namespace

// Drops everything at once when over budget. Pointers from ResolveMap end here, so call it only
// while none is in use.
void TrimDecodedTextures()
{
    TextureCache& cache = Cache();
    if (cache.bytes > c_cacheBudget)
    {
        platform::HostCodeScope host;
        cache.entries.clear();
        cache.bytes = 0;
    }
}

// Returns the decoded texture of a map, decoding it on the first request, or null if nothing
// usable is loaded there. It adds entries but drops none, so pointers obtained for other maps stay
// valid.
const DecodedTexture* ResolveMap(uint32_t map)
{
    State& state = GetState();
    if (map >= GX_MAX_TEXMAP || !state.mapLoaded[map])
    {
        return nullptr;
    }
    const GXTexObj& texture = state.maps[map];
    // Must come before decoding: an unknown format has an empty tile shape, whose sides the codec
    // divides by.
    if (texture.image == nullptr || texture.width == 0 || texture.height == 0 || texture.width > c_maxTextureSize ||
        texture.height > c_maxTextureSize || gxTexelCodec::Tile(texture.format).bytes == 0)
    {
        return nullptr;
    }
    platform::HostCodeScope host;  // decoded texels are the stand-in's memory, not the console's
    TextureCache& cache = Cache();
    const int levels = MipLevels(texture);
    // The level count is part of the key, so a larger maxLod leads to a new decode with more
    // levels.
    const CacheKey key{reinterpret_cast<uintptr_t>(texture.image),
                       texture.width,
                       texture.height,
                       texture.format,
                       uint32_t(levels),
                       texture.indexed ? cache.mapTlutGeneration[map] : 0};
    auto found = cache.entries.find(key);
    if (found == cache.entries.end())
    {
        std::unique_ptr<CacheEntry> entry = Decode(texture, levels);
        // Read before the entry is moved into the map, after which this pointer is empty.
        cache.bytes += entry->storage.size() * sizeof(uint32_t);
        found = cache.entries.emplace(key, std::move(entry)).first;
    }
    return &found->second->decoded;
}

void ForgetTextures(const void* begin, const void* end)
{
    TextureCache& cache = Cache();
    const auto first = reinterpret_cast<uintptr_t>(begin);
    const auto last = reinterpret_cast<uintptr_t>(end);
    for (auto i = cache.entries.begin(); i != cache.entries.end();)
    {
        // Both ranges exclude their end, so an image ending exactly where the changed memory
        // begins is kept. The test covers all levels, so a change to the smallest one drops the
        // whole entry.
        if (i->first.image < last && i->second->end > first)
        {
            cache.bytes -= i->second->storage.size() * sizeof(uint32_t);
            i = cache.entries.erase(i);
        }
        else
        {
            ++i;
        }
    }
    Touch(GetState());
}

// Loaded palettes and their generations survive, so indexed textures can be decoded again without
// reloading them.
void ForgetAllTextures()
{
    Cache().entries.clear();
    Cache().bytes = 0;
    Touch(GetState());
}

// A number out of range gives the last table rather than null. Entries beyond the count of the
// latest load may be left from an earlier one.
const uint32_t* TlutEntries(uint32_t tlut)
{
    return Tluts() + size_t(std::min(tlut, uint32_t(c_tlutCount - 1))) * c_bigTlutEntries;
}

int Wrap(int index, int size, uint32_t mode)
{
    switch (mode)
    {
    case GX_CLAMP:
        return std::clamp(index, 0, size - 1);
    case GX_MIRROR:
    {
        // The pattern repeats every two sizes, its second half running backwards. With size 4,
        // index 5 gives 8 - 1 - 5 = 2, and -1 becomes 7 and then 0.
        const int period = 2 * size;
        int m = index % period;
        if (m < 0)
        {
            m += period;
        }
        return m < size ? m : period - 1 - m;
    }
    default:
    {
        int m = index % size;
        // The remainder of a negative number is negative in C++, hence the correction: -1 with
        // size 4 gives 3.
        return m < 0 ? m + size : m;
    }
    }
}

namespace
{

/// A coordinate in texels, limited so that conversion to integers cannot overflow.
constexpr float c_coordinateLimit = 1048576.0f;

uint32_t Nearest(const DecodedLevel& level, const GXTexObj& texture, float s, float t)
{
    // Rounds down rather than toward zero, so a coordinate just below 0 lands on texel -1 and
    // wraps correctly.
    const float x = std::clamp(std::floor(s * float(level.width)), -c_coordinateLimit, c_coordinateLimit);
    const float y = std::clamp(std::floor(t * float(level.height)), -c_coordinateLimit, c_coordinateLimit);
    const int column = Wrap(int(x), level.width, texture.wrapS);
    const int row = Wrap(int(y), level.height, texture.wrapT);
    return level.texels[size_t(row) * size_t(level.width) + size_t(column)];
}

/// Bilinear, with 8-bit weights, rounding after each of the two steps.
uint32_t Linear(const DecodedLevel& level, const GXTexObj& texture, float s, float t)
{
    // In units of 1/256 texel; taking off 128, half a texel, measures from texel centres. For s =
    // 0.5 and width 4 this is 512 - 128 = 384, halfway between texels 1 and 2. The limit of 2^28
    // leaves room in an int.
    const float x =
        std::clamp(s * float(level.width) * 256.0f - 128.0f, -c_coordinateLimit * 256.0f, c_coordinateLimit * 256.0f);
    const float y =
        std::clamp(t * float(level.height) * 256.0f - 128.0f, -c_coordinateLimit * 256.0f, c_coordinateLimit * 256.0f);
    const int fixedX = int(std::floor(x));
    const int fixedY = int(std::floor(y));
    // The shift rounds down and the mask below keeps a positive remainder, also for negatives:
    // -128 becomes texel -1 with weight 128.
    const int x0 = fixedX >> 8;
    const int y0 = fixedY >> 8;
    const uint32_t fx = uint32_t(fixedX & 255);
    const uint32_t fy = uint32_t(fixedY & 255);
    const int c0 = Wrap(x0, level.width, texture.wrapS);
    const int c1 = Wrap(x0 + 1, level.width, texture.wrapS);
    const size_t r0 = size_t(Wrap(y0, level.height, texture.wrapT)) * size_t(level.width);
    const size_t r1 = size_t(Wrap(y0 + 1, level.height, texture.wrapT)) * size_t(level.width);
    const uint32_t t00 = level.texels[r0 + size_t(c0)];
    const uint32_t t01 = level.texels[r0 + size_t(c1)];
    const uint32_t t10 = level.texels[r1 + size_t(c0)];
    const uint32_t t11 = level.texels[r1 + size_t(c1)];
    const auto mix = [](uint32_t a, uint32_t b, uint32_t weight) {
        // The weights total 256, so the result stays within a byte: 0 and 255 at weight 128 give
        // 32768 >> 8 = 128.
        return (a * (256 - weight) + b * weight + 128) >> 8;
    };
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const uint32_t top = mix((t00 >> shift) & 255, (t01 >> shift) & 255, fx);
        const uint32_t bottom = mix((t10 >> shift) & 255, (t11 >> shift) & 255, fx);
        result |= mix(top, bottom, fy) << shift;
    }
    return result;
}

uint32_t Filter(const DecodedLevel& level, const GXTexObj& texture, float s, float t, bool linear)
{
    return linear ? Linear(level, texture, s, t) : Nearest(level, texture, s, t);
}

// Blends the four packed channels separately so that none carries into the next. A weight of 256
// returns b exactly.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight)  // weight of b, 0 to 256
{
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const uint32_t value = (((a >> shift) & 255) * (256 - weight) + ((b >> shift) & 255) * weight + 128) >> 8;
        result |= value << shift;
    }
    return result;
}

}  // namespace

// Picks the level or pair of levels for lod, filters within each and blends if the filter asks for
// it. The texture passed must be the one that decoded was made from, as it supplies the wrap modes
// and filters.
uint32_t Sample(const DecodedTexture& decoded, const GXTexObj& texture, float s, float t, float lod)
{
    if (!std::isfinite(s) || !std::isfinite(t))
    {
        s = t = 0.0f;
    }
    lod = std::isfinite(lod) ? lod + texture.lodBias : 0.0f;
    // Only level 0 is used when magnifying, without further levels or with a filter that ignores
    // them. The comparison relies on GX_NEAR and GX_LINEAR preceding the mipmap filters.
    if (lod <= 0.0f || decoded.levelCount == 1 || texture.minFilter <= GX_LINEAR)
    {
        const uint32_t filter = lod <= 0.0f ? texture.magFilter : texture.minFilter;
        // A mipmap filter can get here when there is a single level; its choice within the level
        // still counts.
        const bool linear = filter == GX_LINEAR || filter == GX_LIN_MIP_NEAR || filter == GX_LIN_MIP_LIN;
        return Filter(decoded.levels[0], texture, s, t, linear);
    }
    lod = std::clamp(lod, texture.minLod, std::min(texture.maxLod, float(decoded.levelCount - 1)));
    const bool linearTexels = texture.minFilter == GX_LIN_MIP_NEAR || texture.minFilter == GX_LIN_MIP_LIN;
    const bool linearLevels = texture.minFilter == GX_NEAR_MIP_LIN || texture.minFilter == GX_LIN_MIP_LIN;
    if (!linearLevels)
    {
        // Rounds to the nearest level, halves upward: 1.5 uses level 2.
        const int level = std::clamp(int(std::floor(lod + 0.5f)), 0, decoded.levelCount - 1);
        return Filter(decoded.levels[level], texture, s, t, linearTexels);
    }
    const int level = std::clamp(int(std::floor(lod)), 0, decoded.levelCount - 1);
    // On the last level this is the same level again, so nothing past the end is read.
    const int next = std::min(level + 1, decoded.levelCount - 1);
    // The fraction in 1/256 steps: 1.25 mixes level 1 with level 2 at weight 64.
    const uint32_t weight = uint32_t(std::clamp((lod - float(level)) * 256.0f, 0.0f, 256.0f));
    return Mix(Filter(decoded.levels[level], texture, s, t, linearTexels),
               Filter(decoded.levels[next], texture, s, t, linearTexels), weight);
}

}  // namespace gx

using namespace gx;

// Resets the whole object first, so settings from GXInitTexObjLOD must be applied afterwards. Only
// the image's address is kept; the memory must stay valid until the texture has been decoded.
void GXInitTexObj(GXTexObj* texture, const void* image, uint16_t width, uint16_t height, GXTexFmt format,
                  GXTexWrapMode wrapS, GXTexWrapMode wrapT, GXBool mipmap)
{
    if (texture == nullptr)
    {
        return;
    }
    *texture = GXTexObj{};
    texture->image = image;
    texture->width = width;
    texture->height = height;
    texture->format = format;
    texture->wrapS = wrapS;
    texture->wrapT = wrapT;
    texture->mipmap = mipmap ? GX_TRUE : GX_FALSE;
    texture->minFilter = mipmap ? GX_LIN_MIP_LIN : GX_LINEAR;
    texture->magFilter = GX_LINEAR;
    texture->maxLod = mipmap ? c_maxLodOfTexObj : 0.0f;
}

void GXInitTexObjCI(GXTexObj* texture, const void* image, uint16_t width, uint16_t height, GXCITexFmt format,
                    GXTexWrapMode wrapS, GXTexWrapMode wrapT, GXBool mipmap, uint32_t tlut)
{
    if (texture == nullptr)
    {
        return;
    }
    GXInitTexObj(texture, image, width, height, GXTexFmt(uint32_t(format)), wrapS, wrapT, mipmap);
    // Set after GXInitTexObj, which would clear both fields. Limiting the number here lets
    // GXLoadTexObj use it as an array index directly.
    texture->indexed = GX_TRUE;
    texture->tlut = std::min(tlut, uint32_t(c_tlutCount - 1));
}

void GXInitTexObjLOD(GXTexObj* texture, GXTexFilter minFilter, GXTexFilter magFilter, float minLod, float maxLod,
                     float lodBias, GXBool biasClamp, GXBool edgeLod, GXAnisotropy anisotropy)
{
    (void)biasClamp;
    (void)edgeLod;
    (void)anisotropy;
    if (texture == nullptr)
    {
        return;
    }
    texture->minFilter = minFilter <= GX_LIN_MIP_LIN ? minFilter : GX_LINEAR;
    texture->magFilter = magFilter == GX_NEAR ? GX_NEAR : GX_LINEAR;
    texture->minLod = std::isfinite(minLod) ? std::clamp(minLod, 0.0f, c_maxLodOfTexObj) : 0.0f;
    // Depends on minLod having been set just above: a minLod of 3 with a maxLod of 1 gives 3, so
    // the range is never reversed. With mipmaps it also decides how many levels are decoded.
    texture->maxLod = std::isfinite(maxLod) ? std::clamp(maxLod, texture->minLod, c_maxLodOfTexObj) : texture->minLod;
    texture->lodBias = std::isfinite(lodBias) ? std::clamp(lodBias, -4.0f, 4.0f) : 0.0f;
}

// A map holds its own copy of the object, so a change takes effect there only after loading the
// object again.
void GXInitTexObjWrapMode(GXTexObj* texture, GXTexWrapMode wrapS, GXTexWrapMode wrapT)
{
    if (texture != nullptr)
    {
        texture->wrapS = wrapS;
        texture->wrapT = wrapT;
    }
}

// This and the getters below accept null and answer with a neutral value.
uint16_t GXGetTexObjWidth(const GXTexObj* texture)
{
    return texture != nullptr ? texture->width : 0;
}

uint16_t GXGetTexObjHeight(const GXTexObj* texture)
{
    return texture != nullptr ? texture->height : 0;
}

uint32_t GXGetTexObjFmt(const GXTexObj* texture)
{
    return texture != nullptr ? texture->format : 0;
}

GXBool GXGetTexObjMipMap(const GXTexObj* texture)
{
    return texture != nullptr ? texture->mipmap : GX_FALSE;
}

GXTexWrapMode GXGetTexObjWrapS(const GXTexObj* texture)
{
    return texture != nullptr ? texture->wrapS : GX_REPEAT;
}

GXTexWrapMode GXGetTexObjWrapT(const GXTexObj* texture)
{
    return texture != nullptr ? texture->wrapT : GX_REPEAT;
}

const void* GXGetTexObjData(const GXTexObj* texture)
{
    return texture != nullptr ? texture->image : nullptr;
}

// Only copies the object; the image is read later by ResolveMap.
void GXLoadTexObj(const GXTexObj* texture, GXTexMapID map)
{
    if (texture == nullptr || map >= GX_MAX_TEXMAP)
    {
        return;
    }
    State& state = GetState();
    state.maps[map] = *texture;
    state.mapLoaded[map] = true;
    // Fixes the palette generation at this moment. If the palette is loaded again, an existing
    // decode stays in use until this object is reloaded or the entry is dropped.
    Cache().mapTlutGeneration[map] = texture->indexed ? state.tluts[texture->tlut].generation : 0;
    Touch(state);
}

void GXInitTlutObj(GXTlutObj* table, const void* entries, GXTlutFmt format, uint16_t count)
{
    if (table != nullptr)
    {
        table->entries = entries;
        table->format = format;
        table->count = count;
    }
}

// Decodes the palette straight away, so its source memory may change afterwards without effect.
// Entries beyond the table's capacity are ignored.
void GXLoadTlut(const GXTlutObj* table, uint32_t tlut)
{
    if (table == nullptr || tlut >= uint32_t(c_tlutCount))
    {
        return;
    }
    State& state = GetState();
    const uint32_t capacity = tlut >= GX_BIGTLUT0 ? uint32_t(c_bigTlutEntries) : uint32_t(c_tlutEntries);
    // Without entries the count becomes 0, the loop does not run, and each lookup in the table
    // gives 0.
    const uint32_t count = table->entries != nullptr ? std::min(uint32_t(table->count), capacity) : 0;
    uint32_t* decoded = Tluts() + size_t(tlut) * c_bigTlutEntries;
    const auto* bytes = static_cast<const uint8_t*>(table->entries);
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint16_t entry = uint16_t((bytes[2 * i] << 8) | bytes[2 * i + 1]);
        decoded[i] = gxTexelCodec::DecodePaletteEntry(entry, table->format);
    }
    state.tluts[tlut].count = count;
    // Counted even if the contents are unchanged, so indexed textures loaded from now on are
    // decoded afresh.
    state.tluts[tlut].generation = ++Cache().tlutGeneration;
    Touch(state);
}

// Adds up the padded levels: 16 x 16 in GX_TF_I8 with 4 levels needs 256 + 64 + 32 + 32 = 384
// bytes. An unknown format gives 0, and levels of 0 counts as 1.
uint32_t GXGetTexBufferSize(uint16_t width, uint16_t height, uint32_t format, GXBool mipmap, uint8_t levels)
{
    const int count = mipmap ? gxTexelCodec::LevelCount(width, height, std::max(1, int(levels))) : 1;
    uint32_t size = 0;
    for (int level = 0; level < count; ++level)
    {
        size += gxTexelCodec::LevelSize(gxTexelCodec::LevelDimension(width, level),
                                        gxTexelCodec::LevelDimension(height, level), format);
    }
    return size;
}

void GXInvalidateTexAll()
{
    // Decoded texels stay: memory that changes is flushed (DCFlushRange) or copied into (GXCopyTex),
    // and either forgets what was decoded from it.
}
