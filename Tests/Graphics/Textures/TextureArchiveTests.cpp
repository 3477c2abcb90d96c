/*
 * Exercises the texture archive, single textures and texture groups without a real graphics
 * platform. The archive gets its textures through a creator hook in the platform back end, which a
 * scoped guard swaps for one that makes textures of a fixed size and counts them. The hook and the
 * deferred list are global, so tests put the hook back and compare the list with its earlier
 * length. Tests that need no creator build their textures directly as locals.
 */
#include "QL_Directory.h"
#include "ZL_PerformanceManager.h"
#include "ZL_PlatformBackEnd.h"
#include "ZL_Texture.h"
#include "ZL_TextureArchiveSimple.h"
#include "ZL_TextureGroup.h"
#include "ZL_TextureRegion.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
/// A texture that takes `memorySize` bytes and counts the textures made.
class SizedTexture : public zlTexture
{
public:
    SizedTexture(const nuxString& name, int memorySize) : zlTexture(name, name), m_memorySize(memorySize) {}
    int GetMemorySize() const override { return m_memorySize; }

private:
    int m_memorySize = 0;
};

// Global because the creator lambda captures nothing; each TextureBackEnd sets it back to zero.
int g_texturesMade = 0;

/// Stands in for the platform's texture while it lives.
class TextureBackEnd
{
public:
    // The old creator is saved in the initialiser list, before the body overwrites it.
    TextureBackEnd() : m_saved(zlPlatformBackEnd::g_createTexture)
    {
        g_texturesMade = 0;
        zlPlatformBackEnd::g_createTexture = [](const nuxString& name, const nuxString&) -> zlTexture* {
            ++g_texturesMade;
            return new SizedTexture(name, 100);
        };
    }
    ~TextureBackEnd() { zlPlatformBackEnd::g_createTexture = m_saved; }
    // A copy would restore the saved creator a second time, perhaps while another guard is still
    // in force.
    TextureBackEnd(const TextureBackEnd&) = delete;
    TextureBackEnd& operator=(const TextureBackEnd&) = delete;

private:
    zlPlatformBackEnd::TextureCreator m_saved;
};
}  // namespace

TEST(TextureArchive, NamesDifferingInCaseAreOneTexture)
{
    // Declared before the archive, so it is destroyed after it and the hook stays in place for the
    // archive's whole life.
    const TextureBackEnd backEnd;
    zlTextureArchiveSimple archive;
    EXPECT_EQ(zlTextureArchive::GetInstance(), &archive);
    zlTexture* brick = archive.GetTexture("brick");
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(archive.GetTexture("BRICK"), brick);
    EXPECT_EQ(g_texturesMade, 1);
    // The texture keeps the spelling of the first request; asking for BRICK did not rename it.
    EXPECT_STREQ(brick->GetFileName().c_str(), "brick");

    EXPECT_EQ(archive.GetTexture(""), nullptr);
    EXPECT_EQ(g_texturesMade, 1);
    EXPECT_EQ(archive.GetTotalMemorySize(), 100);

    // Deleting a name the archive does not hold leaves the others alone. GetNextTexture with null
    // answers the first texture, so it serves here as a test for emptiness.
    archive.DeleteTexture("stone");
    EXPECT_EQ(archive.GetNextTexture(nullptr), brick);
    archive.DeleteTexture("Brick");
    EXPECT_EQ(archive.GetNextTexture(nullptr), nullptr);
}

TEST(TextureArchive, WithoutAPlatformTextureNothingIsMade)
{
    // Saved and restored by hand, since the guard would install a working creator. The checks
    // between are EXPECT and not ASSERT: an ASSERT that failed would return before the restore and
    // leave later tests without a creator.
    const zlPlatformBackEnd::TextureCreator saved = zlPlatformBackEnd::g_createTexture;
    zlPlatformBackEnd::g_createTexture = nullptr;
    zlTextureArchiveSimple archive;
    EXPECT_EQ(archive.GetTexture("brick"), nullptr);
    EXPECT_EQ(archive.GetTotalMemorySize(), 0);
    zlPlatformBackEnd::g_createTexture = saved;
}

TEST(TextureArchive, BrowsingWrapsInNameOrder)
{
    const TextureBackEnd backEnd;
    zlTextureArchiveSimple archive;
    // Requested out of order, so that the neighbours found below come from the names and not from
    // the order of arrival.
    zlTexture* c = archive.GetTexture("c");
    zlTexture* a = archive.GetTexture("A");
    zlTexture* b = archive.GetTexture("b");
    EXPECT_EQ(archive.GetNextTexture(a), b);
    EXPECT_EQ(archive.GetNextTexture(c), a);
    EXPECT_EQ(archive.GetPreviousTexture(a), c);
    EXPECT_EQ(archive.GetPreviousTexture(b), a);
    // With null there is no place to step from, and both directions answer the first texture.
    EXPECT_EQ(archive.GetNextTexture(nullptr), a);
    EXPECT_EQ(archive.GetPreviousTexture(nullptr), a);
}

TEST(TextureArchive, AddingReplacesAndRemovingKeepsTheTexture)
{
    zlTextureArchiveSimple archive;
    // These locals are declared after the archive and so die before it. By then it holds neither:
    // the first was replaced and the second removed.
    SizedTexture first("grass", 1);
    SizedTexture second("GRASS", 2);
    archive.AddTexture(&first);
    archive.AddTexture(&second);
    // The second texture's 2 alone; keeping both would give 3.
    EXPECT_EQ(archive.GetTotalMemorySize(), 2);
    archive.RemoveTexture(&second);
    EXPECT_EQ(archive.GetNextTexture(nullptr), nullptr);
}

TEST(TextureArchive, LoadingFollowsEachTexturesState)
{
    const TextureBackEnd backEnd;
    zlTextureArchiveSimple archive;
    zlTexture* texture = archive.GetTexture("sky");
    archive.LoadTextures(0);
    EXPECT_TRUE(texture->IsLoaded());
    archive.UnloadTextures(0);
    EXPECT_FALSE(texture->IsLoaded());
    archive.SetOption(zlTextureArchive::Option_LoadTextures, false);
    EXPECT_FALSE(archive.GetOption(zlTextureArchive::Option_LoadTextures));
    archive.SetOption(zlTextureArchive::Option_LoadTextures, true);
}

TEST(Texture, APaletteHasAnEntryForEveryTexelValue)
{
    // A subclass, so that the constructor can set the depth without loading an image.
    class PalettedTexture : public zlTexture
    {
    public:
        explicit PalettedTexture(int depth) : zlTexture("palette", "palette")
        {
            m_depth = depth;
            SetOption(Option_Palette, true);
        }
    };
    // The count is 2 to the power of the depth, with the depth taken modulo 64 and the result cut
    // to 32 bits: 31 leaves just the sign bit, 32 leaves 0, and 72 counts as 8 and gives 256.
    const std::pair<int, int> cases[] = {{4, 16}, {8, 256}, {31, 1 << 31}, {32, 0}, {64 + 8, 256}};
    for (const auto& [depth, entries] : cases)
    {
        EXPECT_EQ(PalettedTexture(depth).GetPaletteEntryCount(), entries) << depth;
    }
    PalettedTexture texture(8);
    // One element more than the 256 entries, to show that the fill stops at the palette's end.
    std::vector<unsigned> palette(257, 0);
    texture.GetPaletteEntryArray(palette.data());
    EXPECT_EQ(palette[255], 0xFFFFFFFFu);
    EXPECT_EQ(palette[256], 0u);
    EXPECT_EQ(texture.GetPaletteCount(), 1);
    texture.SetOption(zlTexture::Option_Palette, false);
    EXPECT_EQ(texture.GetPaletteEntryCount(), 0);
    EXPECT_EQ(zlTexture("plain", "plain").GetWidth(), -1);
}

TEST(Texture, ADeferredTextureIsRecordedWithTheCurrentDirectory)
{
    EXPECT_EQ(zlTexture::GetLoadingMode(), zlTexture::c_loadImmediately);
    // Only the growth is checked, as the list is shared and may already hold entries.
    const size_t before = zlTextureGetDeferredList().size();
    qlDirectory::Push("Levels/Harbour");
    SizedTexture texture("dock", 0);
    zlTexture::AddToDeferredList(&texture);
    // Read before the Pop, which takes the pushed directory away again.
    const nuxString directory = qlDirectory::Get();
    EXPECT_NE(directory.find("Harbour"), nuxString::npos);
    qlDirectory::Pop();
    // Must hold before back() is used, which is undefined on an empty list.
    ASSERT_EQ(zlTextureGetDeferredList().size(), before + 1);
    EXPECT_EQ(zlTextureGetDeferredList().back().texture, &texture);
    EXPECT_EQ(zlTextureGetDeferredList().back().directory, directory);
}

TEST(TextureGroup, MembersCountOnceAndRenderTargetsNever)
{
    zlTextureGroup group;
    zlTextureGroup second;
    EXPECT_NE(group.GetName(), second.GetName());
    EXPECT_EQ(group.GetName().rfind("Texture Group #", 0), 0u);

    SizedTexture wall("wall", 64);
    SizedTexture target("target", 32);
    target.SetOption(zlTexture::Option_RenderTarget, true);
    group.AddTexture(&wall);
    group.AddTexture(&wall);
    group.AddTexture(&target);
    EXPECT_EQ(group.GetTextureCount(), 1);
    // The wall's 64 once: counting it twice would give 128, and the render target would add 32.
    EXPECT_EQ(group.GetTotalMemorySize(), 64);

    zlPerformanceManager::Startup();
    zlTextureGroupRegion region;
    group.Load(&region);
    EXPECT_FALSE(group.IsLoaded());  // not enabled
    group.SetEnabled(true);
    group.Load(&region);
    EXPECT_TRUE(group.IsLoaded());
}
