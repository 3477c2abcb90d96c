#pragma once

#include "NUX_String.h"
#include "ZL_ResourceManager.h"
#include "ZL_SharedObject.h"

#include <cstdint>
#include <vector>

/// One channel of a texel: how many bits it has and where they start.
struct zlPixelChannelFormat
{
    uint8_t bitCount = 0;
    uint8_t shift = 0;
};

/// The colour and alpha channels of a texture's texels; all zero until the platform texture loads.
struct zlPixelFormat
{
    zlPixelChannelFormat color;
    zlPixelChannelFormat alpha;
};

/// A named, counted image that the device can bind. The texture archive creates and deletes textures; the
/// platform texture loads them. The base has no image: its sizes read -1 and it takes no memory.
class zlTexture : public zlSharedResource<zlResourceType_Texture>
{
public:
    /// Bits of the option set. 0x10 and 0x1000 are read here; the others belong to the platform texture.
    enum Option : uint32_t
    {
        Option_Palette = 0x10,
        Option_FromFile = 0x40,  ///< an image was read from a file
        Option_Opaque = 0x80,
        Option_OneBitAlpha = 0x100,    ///< alpha is either on or off
        Option_RenderTarget = 0x1000,  ///< drawn into; never a member of a texture group
        Option_PointSampling = 0x2000,
        Option_Projected = 0x4000,
    };

    /// When the platform texture loads its image: 1 at once, anything else later (see AddToDeferredList).
    static constexpr int c_loadImmediately = 1;

    zlTexture(const nuxString& name, const nuxString& fileName);

    /// Sets or clears the given bits.
    virtual void SetOption(uint32_t options, bool on);
    virtual int GetWidth() const;
    virtual int GetHeight() const;
    /// Bits per texel, -1 until known.
    virtual int GetDepth() const;
    /// Bytes of device memory.
    virtual int GetMemorySize() const;
    virtual void Load();
    virtual void Unload();
    /// 1 with a palette, else 0.
    virtual int GetPaletteCount() const;
    virtual void SetPaletteCount(int count);
    /// 2 to the power of the depth with a palette (0 for a depth of 32 or more), else 0.
    virtual int GetPaletteEntryCount() const;
    virtual int GetActivePalette() const;
    virtual void SetActivePalette(int palette);
    virtual void SetPaletteEntryArray(const unsigned* entries);
    /// Fills GetPaletteEntryCount() entries of `entries`; the base gives opaque white.
    virtual void GetPaletteEntryArray(unsigned* entries) const;

    bool IsLoaded() const { return m_isLoaded; }
    const nuxString& GetName() const { return m_name; }
    const nuxString& GetFileName() const { return m_fileName; }
    const zlPixelFormat& GetPixelFormat() const { return m_pixelFormat; }
    uint32_t GetOptions() const { return m_options; }
    bool HasOption(Option option) const { return (m_options & option) != 0; }

    static int GetLoadingMode() { return s_loadingMode; }
    static void SetLoadingMode(int mode) { s_loadingMode = mode; }
    /// Records a texture to load later, with the directory current now. Nothing in the engine reads the list.
    static void AddToDeferredList(zlTexture* texture);

    static int s_loadingMode;

protected:
    zlPixelFormat m_pixelFormat;
    int m_depth = -1;
    bool m_isLoaded = false;

private:
    nuxString m_name;
    nuxString m_fileName;
    uint32_t m_options = 0;
};

/// A texture waiting to be loaded, and the directory to load it from.
struct zlTextureDeferredItem
{
    nuxString directory;
    zlTexture* texture = nullptr;
};

/// The textures recorded by AddToDeferredList, oldest first.
const std::vector<zlTextureDeferredItem>& zlTextureGetDeferredList();
