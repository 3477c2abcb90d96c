/*
 * Supplies a base texture archive that holds nothing: lookups return null, the memory size is zero
 * and the setters have no effect. Constructing an archive makes it the one s_instance points to.
 */
#include "ZL_TextureArchive.h"

zlTextureArchive* zlTextureArchive::s_instance = nullptr;

zlTextureArchive::zlTextureArchive()
{
    // An archive built later takes the place of an earlier one.
    s_instance = this;
}

zlTextureArchive::~zlTextureArchive()
{
    s_instance = nullptr;
}

zlTexture* zlTextureArchive::GetTexture(const char*)
{
    return nullptr;
}

void zlTextureArchive::SetCategory(int) {}

void zlTextureArchive::SetOption(Option, bool) {}

bool zlTextureArchive::GetOption(Option) const
{
    return false;
}

void zlTextureArchive::LoadTextures(int) {}

void zlTextureArchive::UnloadTextures(int) {}

void zlTextureArchive::TraceDetails() const {}

zlTexture* zlTextureArchive::GetNextTexture(const zlTexture*)
{
    return nullptr;
}

zlTexture* zlTextureArchive::GetPreviousTexture(const zlTexture*)
{
    return nullptr;
}

int zlTextureArchive::GetTotalMemorySize() const
{
    return 0;
}
