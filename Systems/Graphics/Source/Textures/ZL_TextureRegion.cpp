/*
 * Provides texture regions whose flush, load and capture steps do nothing, while the group region
 * answers capture and unload requests with true. Building a group region attaches it to the
 * device's video partition, gives it a numbered name and adds it to the shared caching statistics.
 */
#include "ZL_TextureRegion.h"

#include "ZL_RenderDeviceBase.h"

constinit zlTextureRegion::CachingStats zlTextureRegion::s_cachingStats;

namespace
{
// Only counts up, so the number of a destroyed region is not used again.
constinit int s_nextRegionNumber = 1;

zlVideoMemoryPartition* DevicePartition()
{
    const zlRenderDeviceBase* device = zlGetRenderDevice();
    return device ? device->GetVideoPartition() : nullptr;
}
}  // namespace

void zlTextureRegion::Flush() {}

void zlTextureRegion::LoadTexture(zlTextureNative_GameCube*) {}

uint32_t zlTextureRegion::GetBaseAddress() const
{
    return 0;
}

int zlTextureRegion::GetSizeBlocks() const
{
    return 0;
}

zlTextureGroupRegion::zlTextureGroupRegion() : zlTextureRegion(DevicePartition())
{
    SetName(nuxFormatString("Texture Region #%d", s_nextRegionNumber++));
    // A call made during construction cannot reach an override in a derived class, so a size
    // defined there is not counted.
    s_cachingStats.sizeBlocks += GetSizeBlocks();
    ++s_cachingStats.regionCount;
}

void zlTextureGroupRegion::HandleResize() {}

void zlTextureGroupRegion::Flush() {}

void zlTextureGroupRegion::LoadTexture(zlTextureNative_GameCube*) {}

bool zlTextureGroupRegion::UnloadOverlappingGroups(zlTextureGroup*) const
{
    return true;
}

bool zlTextureGroupRegion::CaptureTextureGroup(zlTextureGroup*)
{
    return true;
}

void zlTextureGroupRegion::AddTextureGroup(zlTextureGroup*) {}

void zlTextureGroupRegion::SetCapturePointer(int) {}
