/*
 * Keeps textures in a map ordered by name and creates missing ones through the platform's factory
 * on first request. Stored textures belong to the archive, whose destructor deletes them;
 * RemoveTexture takes one out without deleting it. Stepping to the next or previous texture
 * follows the name order and wraps round at the ends. GetTexture and the methods that create, add,
 * remove or delete textures raise a performance warning on each call.
 */
#include "ZL_TextureArchiveSimple.h"

#include "NUX_PerformanceManager.h"
#include "ZL_PlatformBackEnd.h"
#include "ZL_Texture.h"

#include <cstdint>

constinit bool g_hackLoadTextures = true;

namespace
{
/// The warnings name a texture by the low 32 bits of its address, as the console prints a pointer.
uint32_t AddressWord(const void* address)
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address));
}
}  // namespace

zlTextureArchiveSimple::~zlTextureArchiveSimple()
{
    for (auto& [name, texture] : m_textures)
    {
        delete texture;
    }
}

zlTexture* zlTextureArchiveSimple::GetTexture(const char* name)
{
    // A null name becomes an empty one, since both the warning's %s and the key need a real
    // string.
    name = name != nullptr ? name : "";
    nuxPerformanceManagerWarning("zlTextureArchiveSimple::GetTexture(%s) not for realtime\n", name);
    const nuxString key(name);
    if (const auto entry = m_textures.find(key); entry != m_textures.end())
    {
        return entry->second;
    }
    zlTexture* texture = CreateTexture(name);
    // A failed creation is not stored, so the next request for that name tries again.
    if (texture != nullptr)
    {
        m_textures[key] = texture;
    }
    return texture;
}

zlTexture* zlTextureArchiveSimple::CreateTexture(const char* name)
{
    name = name != nullptr ? name : "";
    nuxPerformanceManagerWarning("zlTextureArchiveSimple::CreateTexture(%s) not for realtime\n", name);
    // Without a name or a factory the caller gets null. A created texture is only returned here;
    // GetTexture enters it in the map.
    if (name[0] == '\0' || zlPlatformBackEnd::g_createTexture == nullptr)
    {
        return nullptr;
    }
    const nuxString textureName(name);
    return zlPlatformBackEnd::g_createTexture(textureName, textureName);
}

void zlTextureArchiveSimple::AddTexture(zlTexture* texture)
{
    nuxPerformanceManagerWarning("zlTextureArchiveSimple::AddTexture(\"%s\", zlTexture * %08x) not for realtime\n",
                                 texture->GetName().c_str(), AddressWord(texture));
    // The key is the texture's name at this moment. The name must stay the same while the texture
    // is stored, because removal and stepping look it up again.
    m_textures[texture->GetName()] = texture;
}

void zlTextureArchiveSimple::RemoveTexture(zlTexture* texture)
{
    nuxPerformanceManagerWarning("zlTextureArchiveSimple::RemoveTexture(zlTexture * %08x) not for realtime\n",
                                 AddressWord(texture));
    if (texture != nullptr)
    {
        // The entry is matched by name, not by pointer. The texture stays alive and is the
        // caller's to delete.
        m_textures.erase(texture->GetName());
    }
}

void zlTextureArchiveSimple::DeleteTexture(const char* name)
{
    name = name != nullptr ? name : "";
    nuxPerformanceManagerWarning("zlTextureArchiveSimple::DeleteTexture(%s) not for realtime\n", name);
    if (const auto entry = m_textures.find(nuxString(name)); entry != m_textures.end())
    {
        delete entry->second;
        m_textures.erase(entry);
    }
}

void zlTextureArchiveSimple::DeleteTexture(zlTexture* texture)
{
    nuxPerformanceManagerWarning("zlTextureArchiveSimple::DeleteTexture(zlTexture * %08x) not for realtime\n",
                                 AddressWord(texture));
    if (texture == nullptr)
    {
        return;
    }
    // The entry must go before the texture is deleted, because the key is read from the texture
    // itself.
    m_textures.erase(texture->GetName());
    delete texture;
}

void zlTextureArchiveSimple::LoadTextures(int)
{
    for (auto& [name, texture] : m_textures)
    {
        // Textures already loaded are passed over, so a repeated call does not load them again.
        if (!texture->IsLoaded())
        {
            texture->Load();
        }
    }
}

void zlTextureArchiveSimple::UnloadTextures(int)
{
    for (auto& [name, texture] : m_textures)
    {
        if (texture->IsLoaded())
        {
            texture->Unload();
        }
    }
}

void zlTextureArchiveSimple::TraceDetails() const {}

int zlTextureArchiveSimple::GetTotalMemorySize() const
{
    int total = 0;
    for (const auto& [name, texture] : m_textures)
    {
        total += texture->GetMemorySize();
    }
    return total;
}

zlTexture* zlTextureArchiveSimple::GetNextTexture(const zlTexture* texture)
{
    if (m_textures.empty())
    {
        return nullptr;
    }
    if (texture == nullptr)
    {
        return m_textures.begin()->second;
    }
    // With a, c and e stored, c leads to e, and e wraps to a. The name need not be stored: b leads
    // to c.
    auto next = m_textures.upper_bound(texture->GetName());
    return next == m_textures.end() ? m_textures.begin()->second : next->second;
}

zlTexture* zlTextureArchiveSimple::GetPreviousTexture(const zlTexture* texture)
{
    if (m_textures.empty())
    {
        return nullptr;
    }
    // A null start gives the first texture, just as in GetNextTexture, and not the last.
    if (texture == nullptr)
    {
        return m_textures.begin()->second;
    }
    // With a, c and e stored, both b and c find c here, and the step back gives a. For a the
    // search lands on the first entry, so the result wraps to e.
    auto previous = m_textures.lower_bound(texture->GetName());
    return previous == m_textures.begin() ? m_textures.rbegin()->second : std::prev(previous)->second;
}

void zlTextureArchiveSimple::SetOption(Option, bool on)
{
    // The option argument is ignored: every option reads and writes this one global flag, which
    // all archives of this type share.
    g_hackLoadTextures = on;
}

bool zlTextureArchiveSimple::GetOption(Option) const
{
    return g_hackLoadTextures;
}
