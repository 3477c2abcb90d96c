/*
 * Keeps the x and y bounds of an entity's movement, from its start to its current position, for
 * the sorted lists of plxSPManager. The lowest bit of each bound's float tells a minimum from a
 * maximum, so a list entry needs no separate flag. Enable computes the bounds before it inserts
 * the box, while later updates only change the bounds here and wait for plxSPManager::Update to
 * read them.
 */
#include "PLX_SPAABB.h"

#include "PLX_SPManager.h"
#include "PL_CollisionEntity.h"
#include "PL_CollisionMaterial.h"
#include "PL_CollisionModelBox.h"
#include "PL_CollisionModelPath.h"

#include <algorithm>
#include <bit>

namespace
{

constexpr uint32_t c_markerBit = 1u;

}  // namespace

// Clears the lowest bit, which moves the value by at most one step of float precision. 1.0f is
// 0x3F800000 and stays as it is, while MarkMaximum turns it into 0x3F800001.
float plxSPAABB::MarkMinimum(float value)
{
    return std::bit_cast<float>(std::bit_cast<uint32_t>(value) & ~c_markerBit);
}

float plxSPAABB::MarkMaximum(float value)
{
    return std::bit_cast<float>(std::bit_cast<uint32_t>(value) | c_markerBit);
}

bool plxSPAABB::IsMaximum(float value)
{
    return (std::bit_cast<uint32_t>(value) & c_markerBit) != 0;
}

void plxSPAABB::Enable()
{
    if (m_enabled)
    {
        return;
    }
    m_enabled = true;
    m_pairList = nullptr;
    m_overlappingPairCount = 0;
    const plCollisionMaterial* const material = m_entity->GetMaterial();
    // Type and mask are copied before the insertion, because sorting the new ends already uses
    // them to decide which boxes may pair.
    m_type = material->m_type;
    m_testMask = material->m_testMask;
    UpdateMoreAccurate();
    plxSPManager::InsertSpaabbExtents(this);
}

void plxSPAABB::Disable()
{
    if (!m_enabled)
    {
        return;
    }
    m_enabled = false;
    plxSPManager::ReleaseSpaabbExtents(this);
}

void plxSPAABB::Update()
{
    const plCollisionModelPath* const path = m_entity->GetPath();
    if (path == nullptr)
    {
        return;
    }
    const float radius = path->GetSourceModel()->GetRadius();
    const mlVector3D& start = path->GetStartModel()->GetCenter();
    const mlVector3D& current = path->GetCurrentModel()->GetCenter();
    // Covers both ends of the movement: centres at x 2 and 5 with radius 1 give 1 to 6.
    SetBounds(std::min(start.x, current.x) - radius, std::min(start.y, current.y) - radius,
              std::max(start.x, current.x) + radius, std::max(start.y, current.y) + radius);
}

void plxSPAABB::UpdateMoreAccurate()
{
    const plCollisionModelPath* const path = m_entity->GetPath();
    if (path == nullptr)
    {
        return;
    }
    switch (path->GetSourceModel()->GetType())
    {
    case plCollisionModelType_Sphere:
    case plCollisionModelType_Cylinder:
        Update();
        return;
    case plCollisionModelType_Box:
        break;
    default:
        // Other model types keep their bounds; this only sets the marker bits again.
        SetBounds(m_minimum.x, m_minimum.y, m_maximum.x, m_maximum.y);
        return;
    }
    // Starting from a real corner avoids a made-up initial range. The loop then takes in the
    // corners of both models, which fits a box more tightly than its radius does.
    mlVector3D minimum = path->GetStartModel()->GetPoint(0);
    mlVector3D maximum = minimum;
    for (const plCollisionModel* model : {path->GetStartModel(), path->GetCurrentModel()})
    {
        for (int corner = 0; corner < plCollisionModelBox::c_pointCount; ++corner)
        {
            const mlVector3D& point = model->GetPoint(corner);
            minimum.x = std::min(minimum.x, point.x);
            minimum.y = std::min(minimum.y, point.y);
            maximum.x = std::max(maximum.x, point.x);
            maximum.y = std::max(maximum.y, point.y);
        }
    }
    SetBounds(minimum.x, minimum.y, maximum.x, maximum.y);
}

// All bounds written in this file pass through here, so none loses its marker bit.
void plxSPAABB::SetBounds(float minimumX, float minimumY, float maximumX, float maximumY)
{
    m_minimum.x = MarkMinimum(minimumX);
    m_minimum.y = MarkMinimum(minimumY);
    m_maximum.x = MarkMaximum(maximumX);
    m_maximum.y = MarkMaximum(maximumY);
}
