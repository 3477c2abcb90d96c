#pragma once

#include "PL_CollisionManager.h"
#include "PL_CollisionMaterial.h"

#include <memory>

struct plCollisionManager::Data
{
    int m_materialCount = 0;
    int m_maxMaterials = 0;
    int m_highestUsedMaterialIndex = -1;
    std::unique_ptr<plCollisionMaterial[]> m_materials;
    plCollisionMaterial* m_usedMaterials = nullptr;  ///< newest first
    plCollisionMaterial* m_freeMaterials = nullptr;  ///< lowest slot first
};
