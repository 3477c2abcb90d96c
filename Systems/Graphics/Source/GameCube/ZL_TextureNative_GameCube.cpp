/*
 * Loads textures from files into GX texture objects and provides the render target that a frame is
 * copied into. A texture built from a name loads at once or goes on the deferred list; Load calls
 * LoadFile, which tries the enabled formats in turn and ends with LoadTPL. The image memory
 * belongs to m_imageBlock and the GX objects point into it, so Unload clears both together. The
 * device state remembers the bound texture, which the destructor therefore has to take back. A
 * render surface owns one texture and fills it from the frame buffer in EndFrame.
 */
#include "ZL_TextureNative_GameCube.h"

#include "NUX_PlatformSupport_GameCube.h"
#include "OSCache.h"
#include "QL_File.h"
#include "ZL_GCNDeviceState.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_TPLFile_GameCube.h"

#include <algorithm>
#include <cstring>

// Constant initialisation gives the counter its 0 before the constructor of a static texture can
// take a number from it.
constinit int32_t zlTextureNative_GameCube::s_nextID = 0;
constinit uint8_t g_enableTPLTextureLoading = 1;
constinit uint8_t g_enableJTFTextureLoading = 0;
constinit uint8_t g_enablePSDTextureLoading = 0;
// While a reader is null, LoadFile skips its format even when the switch for it is on.
constinit zlTextureReaderBackEnd::Reader zlTextureReaderBackEnd::g_readJaskarTexture = nullptr;
constinit zlTextureReaderBackEnd::Reader zlTextureReaderBackEnd::g_readPhotoshopImage = nullptr;

namespace
{

// GX needs texel data on a 32-byte boundary, and the cache works in lines of 32 bytes.
constexpr int c_fileAlignment = 32;
constexpr uint8_t c_bufferLevels = 11;
constexpr const char* c_fallbackFile = "/dummywhite.tpl";
constexpr int c_renderTargetDepth = 32;
constexpr int c_surfaceTextureDepth = 16;

/// Bits a texel of each format; formats missing here leave the depth as it was.
int DepthOfFormat(uint32_t format, int depth)
{
    switch (format)
    {
    case GX_TF_I4:
        return 4;
    case GX_TF_I8:
    case GX_TF_IA4:
        return 8;
    case GX_TF_IA8:
    case GX_TF_RGB565:
    case GX_TF_RGB5A3:
        return 16;
    case GX_TF_RGBA8:
    case GX_TF_C4:
    case GX_TF_C8:
    case GX_TF_C14X2:
        return 32;  // the indexed formats report 32 bits, as games expect
    case GX_TF_CMPR:
        return 24;
    default:
        return depth;
    }
}

void SetNearestSampling(GXTexObj& object)
{
    // Both filters take the nearest texel and the LOD range is 0 to 0, so only the base level is
    // sampled.
    GXInitTexObjLOD(&object, GX_NEAR, GX_NEAR, 0.0f, 0.0f, 0.0f, GX_FALSE, GX_FALSE, GX_ANISO_1);
}

}  // namespace

zlTextureNative_GameCube::zlTextureNative_GameCube(const nuxString& name, const nuxString& fileName)
    : zlTexture(name, fileName), m_id(s_nextID++)
{
    if (GetLoadingMode() == c_loadImmediately)
    {
        Load();
    }
    else
    {
        AddToDeferredList(this);
    }
}

// Depth 32 selects RGBA8 and any other depth RGB565, so a request for 24 gives a texture that
// reports 16 bits.
zlTextureNative_GameCube::zlTextureNative_GameCube(int width, int height, int depth)
    : zlTexture(nuxEmptyString, nuxEmptyString), m_id(s_nextID++)
{
    m_format = depth == c_renderTargetDepth ? GX_TF_RGBA8 : GX_TF_RGB565;
    m_width = width;
    m_height = height;
    m_depth = DepthOfFormat(m_format, m_depth);
    // GX takes 16-bit sizes; clamping turns 70000 into 65535, where a bare cast would give 4464.
    const auto sizeX = static_cast<uint16_t>(std::clamp(width, 0, 0xFFFF));
    const auto sizeY = static_cast<uint16_t>(std::clamp(height, 0, 0xFFFF));
    m_memorySize = static_cast<int32_t>(GXGetTexBufferSize(sizeX, sizeY, m_format, GX_FALSE, 1));
    m_imageBlock = std::make_unique<nuxMemoryAlignedBlock>();
    m_imageMemory = m_imageBlock->Allocate(m_memorySize, c_fileAlignment);
    GXInitTexObj(&m_textureObject, m_imageMemory, sizeX, sizeY, static_cast<GXTexFmt>(m_format), GX_CLAMP, GX_CLAMP,
                 GX_FALSE);
    SetNearestSampling(m_textureObject);
    // There is no file to read here, so having memory is what counts as loaded, and Load then
    // returns at once.
    m_isLoaded = m_imageMemory != nullptr;
}

zlTextureNative_GameCube::~zlTextureNative_GameCube()
{
    Unload();
    // A texture deleted while bound must not stay the device's.
    if (g_GCNDeviceState.texture == this)
    {
        g_GCNDeviceState.texture = nullptr;
        g_textureStateSource_texture.MarkChanged();
    }
    if (zlRenderDeviceBase* device = zlGetRenderDevice(); device != nullptr && device->GetTexture(0) == this)
    {
        device->SetTexture(0, nullptr);
        // Tested again after SetTexture, so the device state cannot go on naming this texture
        // whatever that call did to it.
        if (g_GCNDeviceState.texture == this)
        {
            g_GCNDeviceState.texture = nullptr;
        }
    }
}

void zlTextureNative_GameCube::SetOption(uint32_t options, bool on)
{
    zlTexture::SetOption(options, on);
    // The filters live in the GX object, not in the option bits, so that object is rewritten too.
    if (on && (options & Option_PointSampling) != 0)
    {
        SetNearestSampling(m_textureObject);
    }
}

void zlTextureNative_GameCube::Load()
{
    // A failed read leaves m_isLoaded false, so a later Load tries again.
    if (m_isLoaded || !LoadFile())
    {
        return;
    }
    m_width = GXGetTexObjWidth(&m_textureObject);
    m_height = GXGetTexObjHeight(&m_textureObject);
    m_mipMapped = GXGetTexObjMipMap(&m_textureObject) != 0;
    m_format = GXGetTexObjFmt(&m_textureObject);
    m_depth = DepthOfFormat(m_format, m_depth);
    // Eleven levels are an upper limit: without mipmaps GX counts the base level alone.
    m_memorySize =
        static_cast<int32_t>(GXGetTexBufferSize(static_cast<uint16_t>(m_width), static_cast<uint16_t>(m_height),
                                                m_format, m_mipMapped ? GX_TRUE : GX_FALSE, c_bufferLevels));
    m_isLoaded = true;
}

void zlTextureNative_GameCube::Unload()
{
    const bool hadImage = m_imageMemory != nullptr;
    m_imageBlock.reset();
    if (hadImage)
    {
        // A reload reads the file again and sets the GX objects up afresh.
        m_imageMemory = nullptr;
        m_imageData = nullptr;
        m_textureObject = GXTexObj{};
        m_paletteObject = GXTlutObj{};
        m_hasPalette = false;
        m_paletteCount = 0;
        m_isLoaded = false;
        if (g_GCNDeviceState.texture == this)
        {
            // Still bound: without the mark the texture state would pass as unchanged although its
            // texels are gone.
            g_textureStateSource_texture.MarkChanged();
        }
    }
}

bool zlTextureNative_GameCube::LoadFile()
{
    const nuxString& fileName = GetFileName();
    if (fileName.empty())
    {
        return false;
    }
    // Leaves the texture untouched unless the reader exists, succeeds and returns memory, which
    // then passes to the texture.
    const auto readWith = [this](zlTextureReaderBackEnd::Reader reader, const nuxString& path) {
        zlTextureReaderImage image;
        if (reader == nullptr || !reader(path, image) || image.image == nullptr)
        {
            return;
        }
        zlTexture::SetOption(Option_FromFile, true);
        zlTexture::SetOption(Option_Palette, image.indexed || image.paletteEntries > 0);
        zlTexture::SetOption(Option_Opaque, image.opaque);
        zlTexture::SetOption(Option_OneBitAlpha, image.alphaThreshold);
        m_paletteEntries = image.paletteEntries;
        m_imageBlock = std::move(image.image);
        m_imageMemory = m_imageBlock->GetAlignedMemory();
        m_imageData = m_imageMemory;
    };
    if (g_enableJTFTextureLoading != 0)
    {
        readWith(zlTextureReaderBackEnd::g_readJaskarTexture, fileName + ".jtf");
    }
    // m_imageData is the sign of success: once one format has set it, the later ones are skipped.
    if (m_imageData == nullptr && g_enablePSDTextureLoading != 0)
    {
        readWith(zlTextureReaderBackEnd::g_readPhotoshopImage, fileName + ".psd");
    }
    if (m_imageData == nullptr && g_enableTPLTextureLoading != 0)
    {
        LoadTPL(fileName + ".tpl");
    }
    m_pixelFormat = zlPixelFormat{};
    return m_imageData != nullptr;
}

void zlTextureNative_GameCube::SetShortName(const nuxString& path)
{
    const size_t slash = path.rfind('/');
    // The slash stays in the name: "/maps/wall.tpl" gives "/wall.tpl". A path without a slash is
    // taken whole.
    const nuxString name = slash == nuxString::npos ? path : path.substr(slash);
    const size_t length = std::min<size_t>(name.size(), c_shortNameLength);
    std::memcpy(m_shortName, name.c_str(), length);
    m_shortName[length] = '\0';
}

bool zlTextureNative_GameCube::LoadTPL(const nuxString& path)
{
    qlFile file(path, "rb");
    if (!file.IsOpen())
    {
        file.Open(path, "rb");
    }
    // A path that will not open is replaced by the fallback file, so a missing texture need not
    // fail the load.
    if (!file.IsOpen())
    {
        file.Open(c_fallbackFile, "rb");
    }
    if (!file.IsOpen())
    {
        return false;
    }
    const int fileSize = file.Size();
    if (fileSize <= 0)
    {
        return false;
    }
    // Rounded up to whole cache lines: 33 bytes become 64, so the flush below touches no memory
    // outside the block.
    const int bufferSize = (fileSize + c_fileAlignment - 1) / c_fileAlignment * c_fileAlignment;
    auto block = std::make_unique<nuxMemoryAlignedBlock>();
    auto* buffer = static_cast<unsigned char*>(block->Allocate(bufferSize, c_fileAlignment));
    if (buffer == nullptr || file.Read(buffer, 1, fileSize) != fileSize)
    {
        return false;
    }
    file.Close();
    // The graphics processor reads main memory, not the CPU cache, so the file's bytes must be
    // written out before GX uses them.
    DCFlushRange(buffer, static_cast<uint32_t>(bufferSize));
    // The name comes from the path asked for, even if the fallback file was opened.
    SetShortName(path);

    zlTPLImage image;
    // On failure the local block frees the buffer, and the image members keep what they held
    // before.
    if (!image.Parse(buffer, static_cast<size_t>(fileSize)))
    {
        return false;
    }
    // Moving the block leaves the buffer at its address, so image.data and image.paletteData stay
    // valid.
    m_imageBlock = std::move(block);
    m_imageMemory = buffer;
    m_imageData = image.data;
    m_paletteCount += image.paletteCount;
    m_hasPalette = image.hasPalette;
    m_minimumLOD = image.minLOD;
    // A minLOD of 0 and a maxLOD of 3 give 3 here: the steps between the levels, with 0 meaning no
    // mipmaps.
    m_levelCount = image.maxLOD - image.minLOD;
    m_mipMapped = m_levelCount != 0;

    const uint32_t format = image.formatWord & zlTPLImage::c_formatMask;
    const GXBool mipMapped = m_mipMapped ? GX_TRUE : GX_FALSE;
    // An indexed texture object names a palette slot, GX_TLUT0, rather than the palette itself, so
    // m_paletteObject has to be loaded there before drawing.
    if (m_hasPalette && zlTPLImage::IsIndexedFormat(format))
    {
        zlTexture::SetOption(Option_Palette, true);
        GXInitTlutObj(&m_paletteObject, image.paletteData, image.paletteFormat, image.paletteEntryCount);
        GXInitTexObjCI(&m_textureObject, image.data, image.width, image.height, static_cast<GXCITexFmt>(format),
                       image.wrapS, image.wrapT, mipMapped, GX_TLUT0);
    }
    else
    {
        zlTexture::SetOption(Option_Palette, false);
        GXInitTexObj(&m_textureObject, image.data, image.width, image.height, static_cast<GXTexFmt>(format),
                     image.wrapS, image.wrapT, mipMapped);
    }
    GXInitTexObjLOD(&m_textureObject, image.minFilter, image.magFilter, image.minLOD, image.maxLOD, image.lodBias,
                    GX_FALSE, image.edgeLOD ? GX_TRUE : GX_FALSE, GX_ANISO_1);
    zlTexture::SetOption(Option_FromFile, true);

    const bool opaque = (image.formatWord & zlTPLImage::c_opaqueFlag) != 0;
    zlTexture::SetOption(Option_Opaque, opaque);
    zlTexture::SetOption(Option_OneBitAlpha, false);
    // One-bit alpha wins over the opaque bit when the file sets both.
    if ((image.formatWord & zlTPLImage::c_oneBitAlphaFlag) != 0)
    {
        zlTexture::SetOption(Option_Opaque, false);
        zlTexture::SetOption(Option_OneBitAlpha, true);
    }
    return true;
}

// The requested depth goes to the base class only; the texture is given 16, which its constructor
// turns into RGB565.
zlTextureRenderSurface_Gamecube::zlTextureRenderSurface_Gamecube(int width, int height, int depth)
    : zlTextureRenderSurface(width, height, depth),
      m_texture(std::make_unique<zlTextureNative_GameCube>(width, height, c_surfaceTextureDepth))
{
    m_texture->SetOption(zlTexture::Option_RenderTarget, true);
}

zlTextureRenderSurface_Gamecube::~zlTextureRenderSurface_Gamecube() = default;

void zlTextureRenderSurface_Gamecube::EndFrame()
{
    const zlTextureNative_GameCube& texture = *m_texture;
    const auto width = static_cast<uint16_t>(texture.GetWidth());
    const auto height = static_cast<uint16_t>(texture.GetHeight());
    GXSetCopyClear(c_Black, c_clearDepth);
    // The clear done by the copy resets depth only while Z updates are enabled.
    GXSetZMode(GX_TRUE, GX_LEQUAL, GX_TRUE);
    GXSetTexCopySrc(0, 0, width, height);
    GXSetTexCopyDst(width, height, texture.GetFormat(), GX_FALSE);
    // The display's vertical filter would blend neighbouring lines, so it is off for this copy and
    // put back from the prestart mode afterwards.
    const uint8_t noFilter[7] = {};
    GXRenderModeObj mode;
    void* unused = nullptr;
    nuxGetPrestartOptions(&mode, &unused, &unused, &unused);
    GXSetCopyFilter(GX_FALSE, mode.sample_pattern, GX_FALSE, noFilter);
    GXCopyTex(texture.GetTexMem(), GX_TRUE);
    // Holds back later drawing until the copy has finished, so that reading the texture cannot
    // overtake it.
    GXPixModeSync();
    GXSetCopyFilter(mode.aa, mode.sample_pattern, GX_TRUE, mode.vfilter);
}
