#pragma once

#include "NUX_String.h"

#include <cstdint>
#include <vector>

class zlTexture;
class zlTextureGroupRegion;

/// Textures that are loaded into texture memory together. The group does not own its textures.
class zlTextureGroup
{
public:
    /// Named "Texture Group #n", n counting from 1 over the program.
    zlTextureGroup();

    /// Adds a texture once, unless it is a render target; its memory joins the total.
    void AddTexture(zlTexture* texture);
    int GetTextureCount() const { return static_cast<int>(m_textures.size()); }
    zlTexture* GetTexture(int index) const { return m_textures[index]; }
    int GetTotalMemorySize() const { return m_totalMemorySize; }

    const nuxString& GetName() const { return m_name; }
    void SetName(const nuxString& name) { m_name = name; }

    void Lock() { ++m_lockCount; }
    void Unlock() { --m_lockCount; }
    int GetLockCount() const { return m_lockCount; }

    /// Makes room in the region and marks the group loaded, once, while the group is enabled and texture-group
    /// transfers are switched on.
    void Load(zlTextureGroupRegion* region);
    bool IsLoaded() const { return m_isLoaded; }

    /// Nothing in the engine enables a group; the game does.
    void SetEnabled(bool enabled) { m_enabled = enabled ? 1 : 0; }

private:
    std::vector<zlTexture*> m_textures;
    int m_totalMemorySize = 0;
    uint32_t m_enabled = 0;
    int m_lockCount = 0;
    nuxString m_name;
    bool m_isLoaded = false;
};
