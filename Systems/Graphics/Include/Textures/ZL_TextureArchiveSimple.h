#pragma once

#include "NUX_String.h"
#include "ZL_TextureArchive.h"

#include <map>

/// An archive of textures by name, names compared without regard to letter case. It owns its textures and
/// deletes them whatever their reference count.
class zlTextureArchiveSimple : public zlTextureArchive
{
public:
    zlTextureArchiveSimple() = default;
    ~zlTextureArchiveSimple() override;

    zlTexture* GetTexture(const char* name) override;
    void SetOption(Option option, bool on) override;
    bool GetOption(Option option) const override;
    void LoadTextures(int category) override;
    void UnloadTextures(int category) override;
    void TraceDetails() const override;
    /// In name order, wrapping from the last to the first; null gives the first.
    zlTexture* GetNextTexture(const zlTexture* texture) override;
    /// In name order, wrapping from the first to the last; null gives the first.
    zlTexture* GetPreviousTexture(const zlTexture* texture) override;
    int GetTotalMemorySize() const override;
    /// Takes the texture out and deletes it; null is ignored.
    void DeleteTexture(zlTexture* texture) override;
    void DeleteTexture(const char* name) override;
    /// Stores the texture under its name; one stored there before is replaced, not deleted.
    void AddTexture(zlTexture* texture) override;
    /// Takes the texture out without deleting it.
    void RemoveTexture(zlTexture* texture) override;
    /// A new platform texture whose name and file name are `name`; not stored. Null for an empty name.
    zlTexture* CreateTexture(const char* name) override;

private:
    std::map<nuxString, zlTexture*, nuxCaseInsensitiveStringPreceeds> m_textures;
};

/// The one flag that the simple archive's options store; nothing else reads it.
extern bool g_hackLoadTextures;
