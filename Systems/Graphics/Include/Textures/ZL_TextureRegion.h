#pragma once

#include "ZL_VideoMemory.h"

#include <cstdint>

class zlTextureGroup;
class zlTextureNative_GameCube;

/// A range of video memory that textures are loaded into.
class zlTextureRegion : public zlVideoMemoryObject
{
public:
    using zlVideoMemoryObject::zlVideoMemoryObject;

    virtual void Flush();
    virtual void LoadTexture(zlTextureNative_GameCube* texture);
    virtual uint32_t GetBaseAddress() const;
    virtual int GetSizeBlocks() const;

    /// Counts over every texture region of the program.
    struct CachingStats
    {
        int sizeBlocks = 0;  ///< the blocks of all group regions made
        int regionCount = 0;
        int loadCount = 0;
        int hitCount = 0;
    };
    static CachingStats s_cachingStats;
};

/// A texture region that holds whole texture groups.
class zlTextureGroupRegion : public zlTextureRegion
{
public:
    /// Placed in the device's video partition and named "Texture Region #n", n counting from 1.
    zlTextureGroupRegion();

    void HandleResize() override;
    void Flush() override;
    void LoadTexture(zlTextureNative_GameCube* texture) override;

    bool UnloadOverlappingGroups(zlTextureGroup* group) const;
    bool CaptureTextureGroup(zlTextureGroup* group);
    void AddTextureGroup(zlTextureGroup* group);
    void SetCapturePointer(int position);
};
