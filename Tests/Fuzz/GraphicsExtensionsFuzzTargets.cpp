/*
 * Feeds fuzz input to the readers of fonts, two image formats, BSP trees and effect groups, then
 * uses whatever came out. The font, tree and effect targets take the form byte off the front, read
 * only if the serialiser is good, and go on with the object either way, so a default object is
 * exercised too. The image targets hand the whole input to the reader. The seed functions build
 * small valid objects and write them through FuzzRecordSeeds, or put image files together from
 * byte helpers. Effects need their manager started first and shut down only after the group is
 * gone.
 */
#include <memory>
#include <string>

#include "BSPTestSupport.h"
#include "FuzzRecordSeeds.h"
#include "FuzzTargets.h"
#include "JaskarTextureBytes.h"
#include "NUX_FatalError.h"
#include "PhotoshopFileBytes.h"
#include "QL_MemoryStreams.h"
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"
#include "ZLX_EffectBase.h"
#include "ZLX_EffectGroup.h"
#include "ZLX_EffectManager.h"
#include "ZLX_Font.h"
#include "ZLX_GBSPTree.h"
#include "ZLX_JaskarTextureFormat.h"
#include "ZLX_ParticleEmitterBallistic.h"
#include "ZLX_PhotoshopFileFormat.h"
#include "ZLX_Sprite.h"
#include "ZLX_SpriteCylinder.h"
#include "ZLX_SpriteEllipse.h"
#include "ZLX_Text2D.h"

#include <vector>

namespace
{
/// Reads every pixel, so that a size that does not match the buffers shows.
void ReadPixels(zlxImageFileFormat& reader)
{
    uint32_t sum = 0;
    // The input decides the image's size, so at most 256 pixels each way are read to keep one run
    // short.
    for (int y = 0; y < reader.GetHeight() && y < 256; ++y)
    {
        for (int x = 0; x < reader.GetWidth() && x < 256; ++x)
        {
            sum += reader.GetPixel(x, y) + reader.GetPixelIndexed(x, y);
        }
    }
    static_cast<void>(sum);
}
}  // namespace

void FuzzFont(const uint8_t* data, size_t size)
{
    // The first byte chooses the form; the rest is the file.
    if (size == 0)
    {
        // Without a form byte, `size - 1` below would wrap round to a huge length.
        return;
    }
    // Only the lowest bit counts, so a mutated form byte such as 3 still means binary and no value
    // is refused.
    const bool binary = (data[0] & 1) != 0;
    g_nuxDisplayFatalError = false;
    const std::unique_ptr<qlStream> stream =
        qlTestInput(binary, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    qlSerialiser serialiser(stream.get());
    zlxFont font;
    if (serialiser.Good())
    {
        font.Serialise(serialiser);
    }
    // What loaded lays text out in one line and wrapped and centred in a rectangle, as the text items do.
    zlxText2D writer(&font);
    // Nothing is drawn; the callback only takes the corners and texture coordinates that the
    // layout works out for a glyph.
    writer.SetGlyphRenderCallback([](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
        static_cast<void>(x0 + y0 + x1 + y1 + u0 + v0 + u1 + v1);
    });
    // Besides plain letters, this has a line break, the last character that the seeds give a glyph
    // ('~'), and two codes past it; \xFF is -1 where char is signed, which tests how a glyph is
    // looked up.
    constexpr char c_text[] = "Ab c\ndef ~\x7F\xFF";
    for (const zlxText2DStyle::TextStyleType type :
         {zlxText2DStyle::TextStyleType_SingleLine, zlxText2DStyle::TextStyleType_Wrapped})
    {
        zlxText2DStyle style;
        style.SetType(type);
        style.SetAlignment(zlxText2DStyle::TextStyleAlign_Centre);
        writer.SetStyle(style);
        zlxText2DContext context;
        context.Init(0.0f, 100.0f, 40.0f, 100.0f);
        writer.SetContext(context);
        mlVector2D extent;
        writer.GetLength(c_text, &extent);
        writer.RenderImmediate(c_text, mlVector2D(0.0f, 100.0f), 0.0f);
    }
    for (const bool written : {false, true})
    {
        // False writes text and true writes binary, each into an output of its own limited to
        // 262144 bytes.
        qlTestOutput output(written, 1 << 18);
        qlSerialiser fontWriter(&output.Stream());
        font.Serialise(fontWriter);
    }
}

std::vector<std::vector<uint8_t>> FontSeeds()
{
    // Glyphs for the printable characters, of varied sizes and offsets, on a texture named in the file.
    zlxFont font;
    font.SetTextureName("menufont");
    for (int code = ' '; code <= '~'; ++code)
    {
        zlxFontGlyph& glyph = font.GetGlyphs()[code];
        // Glyphs sit side by side in strips 1/128 wide: 'A' is 33 places after the space, so it
        // spans 33/128 to 34/128. The last, '~', ends at 95/128, inside the texture.
        const float step = static_cast<float>(code - ' ') / 128.0f;
        glyph.m_isValid = true;
        glyph.m_textureFirst.Set(step, 0.25f);
        glyph.m_textureSecond.Set(step + 1.0f / 128.0f, 0.5f);
        glyph.m_offset.Set(static_cast<float>(code % 3), 12.0f);
    }
    return FuzzRecordSeeds([&font](qlSerialiser& serialiser) { font.Serialise(serialiser); });
}

void FuzzJaskarTexture(const uint8_t* data, size_t size)
{
    g_nuxDisplayFatalError = false;
    // The stream is given a pointer into this copy, so the copy is declared first and outlives
    // both the stream and the reader.
    std::vector<uint8_t> bytes(data, data + size);
    qlBinaryMemoryInputStream stream(bytes.data(), static_cast<int>(bytes.size()));
    zlxJaskarTextureFormat reader(stream);
    reader.Read();
    ReadPixels(reader);
}

void FuzzPhotoshopImage(const uint8_t* data, size_t size)
{
    g_nuxDisplayFatalError = false;
    std::vector<uint8_t> bytes(data, data + size);
    qlBinaryMemoryInputStream stream(bytes.data(), static_cast<int>(bytes.size()));
    zlxPhotoshopFileFormat reader(stream);
    ReadPixels(reader);
}

void FuzzBSPTree(const uint8_t* data, size_t size)
{
    // The first byte chooses the form; the rest is the tree's record.
    if (size == 0)
    {
        return;
    }
    const bool binary = (data[0] & 1) != 0;
    g_nuxDisplayFatalError = false;
    const std::unique_ptr<qlStream> stream =
        qlTestInput(binary, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    qlSerialiser serialiser(stream.get());
    zlxGBSPTree tree;
    if (serialiser.Good())
    {
        tree.SerialiseData(serialiser);
    }
    // Every ordered pair is tried, including a point with itself, so five of the 25 segments have
    // no length. Each goes once with radius 0 and once with radius 2, which makes 50 queries.
    const mlVector3D ends[] = {{-100, 0, 0}, {100, 0, 0}, {0, -100, 3}, {0, 100, -3}, {1, 1, 1}};
    for (const mlVector3D& start : ends)
    {
        for (const mlVector3D& end : ends)
        {
            tree.FindIntersection(start, end, 0.0f);
            tree.FindIntersection(start, end, 2.0f);
        }
    }
    // The leaf count comes from what was read, so the walk stops at 64 leaves.
    for (int index = 0; index < tree.GetLeafCount() && index < 64; ++index)
    {
        tree.FindStartOfChain(tree.GetLeaves()[index]);
    }
}

std::vector<std::vector<uint8_t>> BSPTreeSeeds()
{
    // A box of twelve triangles with a wall across it, which the wall's plane cuts, so that polygons are split
    // and chained.
    const mlVector3D corners[] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                  {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    // Two triangles a side, wound so that (b - a) x (c - a) points out of the box: {0, 2, 1} gives
    // (2, 2, 0) x (2, 0, 0) = (0, 0, -4), out of the side at z = -1. Keep that order when changing
    // a row, or the triangle faces inwards.
    const int faces[][3] = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                            {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
    std::vector<auBSPTriangle> triangles;
    for (const auto& face : faces)
    {
        auBSPTriangle triangle;
        for (int corner = 0; corner < 3; ++corner)
        {
            triangle.corners[corner].position = corners[face[corner]];
        }
        triangles.push_back(triangle);
    }
    // The wall lies in the plane y = -0.1z, so it crosses the box at a slight tilt and its plane
    // cuts the four sides at x = -1, x = 1, z = -1 and z = 1. It is element 1, apart from the
    // box's triangles, which keep the default element.
    triangles.push_back({{{{-2, 0.2f, -2}}, {{2, 0.2f, -2}}, {{0, -0.2f, 2}}}, 1});
    const std::unique_ptr<zlxGBSPTree> tree = MakeTree(auBuildBSPTree(triangles), 2);
    return FuzzRecordSeeds([&](qlSerialiser& serialiser) { tree->SerialiseData(serialiser); });
}

void FuzzEffectGroup(const uint8_t* data, size_t size)
{
    // The first byte chooses the form; the rest is the record.
    constexpr float c_frameTime = 1.0f / 30.0f;
    if (size == 0)
    {
        return;
    }
    const bool binary = (data[0] & 1) != 0;
    g_nuxDisplayFatalError = false;
    zlxEffectManager::Startup();
    {
        // This inner scope destroys the group, and the serialiser and stream with it, before the
        // manager is shut down.
        const std::unique_ptr<qlStream> stream =
            qlTestInput(binary, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
        qlSerialiser serialiser(stream.get());
        zlxEffectGroup group;
        if (serialiser.Good())
        {
            // SerialiseData handles only the block's contents, so the block is opened here under
            // the same name that EffectGroupSeeds writes.
            serialiser.BeginBlock("EffectGroup", nullptr);
            group.SerialiseData(serialiser);
        }
        // Whatever was read is safe to step and draw (the queues are built even without a device).
        const mlMatrix3x4 camera({1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {-5.0f, 0.0f, 0.0f});
        // The step goes through the manager, not the group, and comes before drawing, so effects
        // are drawn after one frame of 1/30 second.
        zlxEffectManager::Update(c_frameTime);
        for (zlxEffectBase* effect = group.GetFirstEffect(); effect != nullptr; effect = effect->GetNext())
        {
            effect->Render(camera);
            effect->GetBoundingVolume();
        }
    }
    zlxEffectManager::Shutdown();
}

std::vector<std::vector<uint8_t>> EffectGroupSeeds()
{
    // One effect of each of the five kinds, some fields away from their defaults.
    zlxEffectManager::Startup();
    // Declared outside the scope below so that the seeds outlive the group, which must be gone
    // before Shutdown.
    std::vector<std::vector<uint8_t>> seeds;
    {
        zlxEffectGroup group;
        auto* emitter = new zlxParticleEmitterBase(16, false);
        emitter->SetReleaseRate(4.0f);
        emitter->SetParticleLife(2.0f);
        emitter->SetReleaseVelocity({0.0f, 0.0f, 1.5f});
        emitter->SetRenderStyle(zlxParticleEmitterBase::RenderStyle_Strip);
        emitter->SetColorFunction(zlxParticleEmitterBase::ColorFunction_Rainbow);
        group.AddEffect(emitter);
        auto* ballistic = new zlxParticleEmitterBallistic;
        ballistic->SetAcceleration({0.0f, 0.0f, -9.5f});
        ballistic->SetDamping(0.125f);
        group.AddEffect(ballistic);
        auto* sprite = new zlxSprite;
        sprite->SetPosition({-1.0f, 0.0f, 2.0f});
        sprite->FrameTexture({0.25f, 0.0f}, {0.5f, 0.5f});
        group.AddEffect(sprite);
        auto* cylinder = new zlxSpriteCylinder;
        cylinder->SetAxis({0.0f, 0.0f, 2.0f});
        cylinder->SetTextureUVFunction(&zlxSprite::TextureUVFunction_Spinning);
        group.AddEffect(cylinder);
        auto* ellipse = new zlxSpriteEllipse;
        ellipse->SetScale({2.0f, 1.0f, 0.5f});
        group.AddEffect(ellipse);
        // The callback runs once for each form, so it must leave the group unchanged for both
        // seeds to hold the same record.
        seeds = FuzzRecordSeeds([&](qlSerialiser& serialiser) {
            serialiser.BeginBlock("EffectGroup", nullptr);
            group.SerialiseData(serialiser);
            serialiser.EndBlock(qlSerialiser::c_defaultComment);
        });
    }
    zlxEffectManager::Shutdown();
    return seeds;
}

std::vector<std::vector<uint8_t>> JaskarTextureSeeds()
{
    // An image of two pixels in each of the nine formats, the indexed ones with their palettes.
    using namespace jtfBytes;
    using Format = zlxJaskarTextureFormat::Format;
    // The data for two pixels depends on the format: two words at 32 bits, one word holding both
    // at 16 bits, one byte at 4 bits (0x5A holds the indices 5 and 10), two bytes at 8 bits and
    // six at 24. The palettes have 16 or 256 entries, so the indices used, up to 200, are in
    // range.
    const std::pair<uint32_t, Chunk> images[] = {
        {Format::Format_ARGBOpaque, Texture({0x12345678, 0x00ABCDEF})},
        {Format::Format_ARGB, Texture({0x12345678, 0x00ABCDEF})},
        {Format::Format_RGB555, Texture({0x7FFF801F})},
        {Format::Format_ARGB1555, Texture({0x7FFFFC00})},
        {Format::Format_Indexed4Opaque, Texture(Palette(16), {0x5A})},
        {Format::Format_Indexed4, Texture(Palette(16), {0x5A})},
        {Format::Format_Indexed8Opaque, Texture(Palette(256), {200, 7})},
        {Format::Format_Indexed8, Texture(Palette(256), {200, 7})},
        {Format::Format_BGR24, Texture({}, {0x10, 0x20, 0x30, 0xFF, 0x00, 0x80})},
    };
    std::vector<std::vector<uint8_t>> seeds;
    for (const auto& [format, texture] : images)
    {
        // The header's 2 by 1 must agree with the two pixels of data above.
        seeds.push_back(Container({Header(format, 2, 1), texture}));
    }
    return seeds;
}

std::vector<std::vector<uint8_t>> PhotoshopImageSeeds()
{
    // Raw planes of grey, RGB and RGBA; packed rows; and an indexed image with its colour table, the count of the
    // entries used and a transparent entry.
    using namespace psdBytes;
    constexpr unsigned c_indexedMode = 2;
    constexpr unsigned c_rgbMode = 3;
    constexpr unsigned c_paletteCount = 1046;  // image resource ids
    constexpr unsigned c_transparentIndex = 1047;
    // Photoshop files store numbers high byte first, so {0, 4} is a count of 4 and {0, 3} below is
    // index 3, the last entry counted. The indexed image's first pixel is 3 and so uses the
    // transparent entry.
    Bytes resources = Resource(c_paletteCount, {0, 4});
    const Bytes transparent = Resource(c_transparentIndex, {0, 3});
    resources.insert(resources.end(), transparent.begin(), transparent.end());
    Bytes packed;
    // Compression 1 means PackBits rows, and the packed length of each row comes next: 5 and 3
    // bytes. In the first row, 0x01 copies the two bytes 7 and 8, and 0xFF repeats 9 twice. In the
    // second, 0x80 does nothing and 0xFD repeats 5 four times. Both unpack to four pixels, as the
    // 4 by 2 image below needs; a changed row needs its length changed too.
    Half(packed, 1);
    Half(packed, 5);
    Half(packed, 3);
    packed.insert(packed.end(), {0x01, 7, 8, 0xFF, 9, 0x80, 0xFD, 5});
    // In the image of four planes, the last plane is alpha: 0x80 for the first pixel and 0 for the
    // second.
    return {
        File(1, 2, 1, c_rgbMode, {}, {}, Raw({{10, 20}})),
        File(3, 2, 1, c_rgbMode, {}, {}, Raw({{10, 20}, {30, 40}, {50, 60}})),
        File(4, 2, 1, c_rgbMode, {}, {}, Raw({{10, 20}, {30, 40}, {50, 60}, {0x80, 0}})),
        File(1, 4, 2, c_rgbMode, {}, {}, packed),
        File(1, 2, 1, c_indexedMode, ColourTable(), resources, Raw({{3, 1}})),
    };
}
