#include "PL_CollisionManager.h"

#include "PL_CollisionManagerData.h"

constinit plCollisionManager::Data* plCollisionManager::s_data = nullptr;

void plCollisionManager::Startup(int /*maxEntities*/, int /*maxPairs*/, int /*maxEvents*/, int maxMaterials)
{
    if (s_data != nullptr)
    {
        return;
    }
    s_data = new Data;
    s_data->m_maxMaterials = maxMaterials > 0 ? maxMaterials : 0;
    s_data->m_materials = std::make_unique<plCollisionMaterial[]>(s_data->m_maxMaterials);
    // Pushed from the last slot down, so that slot 0 is handed out first.
    for (int slot = s_data->m_maxMaterials - 1; slot >= 0; --slot)
    {
        plCollisionMaterial& material = s_data->m_materials[slot];
        material.m_index = slot;
        material.AddToList(s_data->m_freeMaterials);
    }
}

void plCollisionManager::Shutdown()
{
    delete s_data;
    s_data = nullptr;
}
