/*
 * Collects textures into a numbered group with a running memory total, and marks the group loaded
 * once a region has been asked to unload overlapping groups.
 */
#include "ZL_TextureGroup.h"

#include "ZL_PerformanceManager.h"
#include "ZL_Texture.h"
#include "ZL_TextureRegion.h"

#include <algorithm>

namespace
{
constinit int s_nextGroupNumber = 1;
}

zlTextureGroup::zlTextureGroup() : m_name(nuxFormatString("Texture Group #%d", s_nextGroupNumber++)) {}

void zlTextureGroup::AddTexture(zlTexture* texture)
{
    // Render targets and textures already in the group are skipped, so a texture counts once. Its
    // size is taken now; later changes do not reach the total.
    if (texture->HasOption(zlTexture::Option_RenderTarget) ||
        std::find(m_textures.begin(), m_textures.end(), texture) != m_textures.end())
    {
        return;
    }
    m_textures.push_back(texture);
    m_totalMemorySize += texture->GetMemorySize();
}

void zlTextureGroup::Load(zlTextureGroupRegion* region)
{
    // The region is used only past this test, and must not be null then.
    if (m_isLoaded || m_enabled == 0 || !zlPerformanceManager::IsSwitchOn(zlPerformanceSwitch_TextureGroupTransfer))
    {
        return;
    }
    region->UnloadOverlappingGroups(this);
    m_isLoaded = true;
}
