/*
 * Creates materials from the fixed pool and finds them by name. A material moves from the free
 * list to the used list, and that used list is what ticks, pair building and ray tests walk to
 * reach entities.
 */
#include "NUX_FatalError.h"
#include "PL_CollisionManager.h"
#include "PL_CollisionManagerData.h"

#include <algorithm>

plCollisionMaterial* plCollisionManager::CreateMaterial(const nuxString& name)
{
    if (s_data == nullptr)
    {
        return nullptr;
    }
    // With 16 slots the report starts at the sixteenth creation, when 15 are in use; that one
    // still has a slot to take.
    if (s_data->m_materialCount >= s_data->m_maxMaterials - 1)
    {
        // The report comes one material before the pool runs out; games have always seen it so.
        nuxInternal::FatalErrorStream::s_instance << nuxInternal::FormatDebugString(
            "plCollisionManager::CreateMaterial(materialName), material count exceded");
    }
    for (plCollisionMaterial* used = s_data->m_usedMaterials; used != nullptr; used = used->m_next)
    {
        if (used->m_name == name)
        {
            nuxInternal::FatalErrorStream::s_instance << nuxInternal::FormatDebugString(
                "plCollisionManager::CreateMaterial(materialName), material already exists");
        }
    }
    plCollisionMaterial* const material = s_data->m_freeMaterials;
    if (material == nullptr)
    {
        return nullptr;
    }
    material->RemoveFromList(s_data->m_freeMaterials);
    material->AddToList(s_data->m_usedMaterials);
    ++s_data->m_materialCount;
    material->Initialise();
    // Set after Initialise, which would otherwise wipe it.
    material->m_name = name;
    // Worked out afresh from the used list. The pair code stops its cell loops at this index, so a
    // value too low would hide pairs.
    s_data->m_highestUsedMaterialIndex = -1;
    for (const plCollisionMaterial* used = s_data->m_usedMaterials; used != nullptr; used = used->m_next)
    {
        s_data->m_highestUsedMaterialIndex = std::max(s_data->m_highestUsedMaterialIndex, used->m_index);
    }
    return material;
}

plCollisionMaterial* plCollisionManager::GetMaterial(const nuxString& name)
{
    if (s_data == nullptr)
    {
        return nullptr;
    }
    for (plCollisionMaterial* used = s_data->m_usedMaterials; used != nullptr; used = used->m_next)
    {
        if (used->m_name == name)
        {
            return used;
        }
    }
    return nullptr;
}
