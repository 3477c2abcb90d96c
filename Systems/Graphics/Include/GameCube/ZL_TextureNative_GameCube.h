#pragma once

#include "GX.h"
#include "NUX_MemoryAlignedBlock.h"
#include "ZL_RenderSurface.h"
#include "ZL_Texture.h"

#include <cstdint>
#include <memory>

/// The console's texture: a TPL file read whole and used in place (the GX objects point into the buffer), or
/// the colour buffer of a render surface. Named textures load at construction in loading mode 1, otherwise they
/// go on the deferred list. A file that is missing falls back to "/dummywhite.tpl"; a damaged one leaves the
/// texture unloaded (`Load` then reports nothing more and the texture samples as the processor's default).
class zlTextureNative_GameCube : public zlTexture
{
public:
    static constexpr int c_shortNameLength = 32;

    zlTextureNative_GameCube(const nuxString& name, const nuxString& fileName);
    /// A render target of `depth` bits: RGBA8 for 32, else RGB565; loaded at once, not mip-mapped.
    zlTextureNative_GameCube(int width, int height, int depth);
    ~zlTextureNative_GameCube() override;

    /// Point sampling (0x2000) also switches the texture object to nearest texels without levels.
    void SetOption(uint32_t options, bool on) override;
    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }
    int GetDepth() const override { return m_depth; }
    int GetMemorySize() const override { return m_memorySize; }
    void Load() override;
    void Unload() override;
    int GetPaletteCount() const override { return m_paletteCount; }
    void SetPaletteCount(int) override {}
    void SetActivePalette(int) override {}
    void SetPaletteEntryArray(const unsigned*) override {}
    void GetPaletteEntryArray(unsigned*) const override {}
    int GetPaletteEntryCount() const override { return 0; }
    int GetActivePalette() const override { return 0; }

    /// True when an image was read.
    bool LoadFile();
    /// Reads a TPL file (path as given, then the fallback); false when none could be read or it is damaged.
    bool LoadTPL(const nuxString& path);

    GXTexObj GetTextureObject() const { return m_textureObject; }
    GXTlutObj GetLUTObject() const { return m_paletteObject; }
    void* GetTexMem() const { return m_imageMemory; }
    uint32_t GetFormat() const { return m_format; }
    int32_t GetID() const { return m_id; }
    bool IsMipMapped() const { return m_mipMapped; }
    const char* GetShortName() const { return m_shortName; }

    /// Counts every texture ever made.
    static int32_t s_nextID;

private:
    void SetShortName(const nuxString& path);

    void* m_imageMemory = nullptr;
    GXTexObj m_textureObject;
    uint32_t m_format = 0;
    GXTlutObj m_paletteObject;
    bool m_mipMapped = false;
    const void* m_imageData = nullptr;  ///< also tells that an image was read
    std::unique_ptr<nuxMemoryAlignedBlock> m_imageBlock;
    int32_t m_id = 0;
    int32_t m_minimumLOD = 0;
    int32_t m_levelCount = 0;
    int32_t m_paletteCount = 0;
    int32_t m_paletteEntries = 0;
    bool m_hasPalette = false;
    int32_t m_width = -1;
    int32_t m_height = -1;
    int32_t m_memorySize = -1;
    char m_shortName[c_shortNameLength + 1] = {};
};

/// The texture readers of the graphics extensions, tried before TPL when their switches are on. A reader fills
/// in the image it read and its flags; the texture keeps the image (it samples white: this device does not
/// decode those formats).
struct zlTextureReaderImage
{
    std::unique_ptr<nuxMemoryAlignedBlock> image;
    bool indexed = false;
    bool opaque = false;
    bool alphaThreshold = false;
    int32_t paletteEntries = 0;
};

namespace zlTextureReaderBackEnd
{
/// True when `path` was read into `image`.
using Reader = bool (*)(const nuxString& path, zlTextureReaderImage& image);
extern Reader g_readJaskarTexture;
extern Reader g_readPhotoshopImage;
}  // namespace zlTextureReaderBackEnd

extern uint8_t g_enableTPLTextureLoading;
extern uint8_t g_enableJTFTextureLoading;
extern uint8_t g_enablePSDTextureLoading;

/// A surface drawn into and then read as a texture. Its colour buffer is always RGB565, whatever the depth.
class zlTextureRenderSurface_Gamecube : public zlTextureRenderSurface
{
public:
    zlTextureRenderSurface_Gamecube(int width, int height, int depth);
    ~zlTextureRenderSurface_Gamecube() override;

    const zlTexture* GetTexture() const override { return m_texture.get(); }
    void BeginFrame() override {}
    /// Copies the picture into the texture and clears the frame buffer to black.
    void EndFrame() override;

private:
    std::unique_ptr<zlTextureNative_GameCube> m_texture;
};
