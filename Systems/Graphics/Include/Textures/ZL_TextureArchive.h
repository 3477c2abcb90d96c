#pragma once

#include <cstdint>

class zlTexture;

/// Where every library finds a texture by name. The game installs one archive: constructing it makes it the
/// singleton. Looking up and changing the archive are not meant for a running frame.
class zlTextureArchive
{
public:
    enum Option : int32_t
    {
        Option_LoadTextures = 0,
    };

    zlTextureArchive();
    zlTextureArchive(const zlTextureArchive&) = delete;
    zlTextureArchive& operator=(const zlTextureArchive&) = delete;
    virtual ~zlTextureArchive();

    /// The texture of that name, created on first request; null when it cannot be made.
    virtual zlTexture* GetTexture(const char* name);
    virtual void SetCategory(int category);
    virtual void SetOption(Option option, bool on);
    virtual bool GetOption(Option option) const;
    virtual void LoadTextures(int category);
    virtual void UnloadTextures(int category);
    virtual void TraceDetails() const;
    virtual zlTexture* GetNextTexture(const zlTexture* texture);
    virtual zlTexture* GetPreviousTexture(const zlTexture* texture);
    virtual int GetTotalMemorySize() const;
    virtual void DeleteTexture(zlTexture* texture) = 0;
    virtual void DeleteTexture(const char* name) = 0;
    virtual void AddTexture(zlTexture* texture) = 0;
    virtual void RemoveTexture(zlTexture* texture) = 0;
    virtual zlTexture* CreateTexture(const char* name) = 0;

    /// Null until the game creates an archive.
    static zlTextureArchive* GetInstance() { return s_instance; }
    static zlTextureArchive* s_instance;
};
