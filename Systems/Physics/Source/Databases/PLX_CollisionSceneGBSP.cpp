/*
 * Sweeps rays, cylinders and collision models through a zlxGBSPTree and turns the tree's
 * intersection into a scene result. Boxes and polytopes are tested point by point after a coarse
 * sweep of their centre, other models as one sweep with their radius. A reaction, if set, sees the
 * contact last and can withdraw it. On a miss the result stays as the caller passed it, while a
 * hit overwrites it without comparing times.
 */
#include "PLX_CollisionSceneGBSP.h"

#include "PLX_CollisionSceneGBSPIntersectionReaction.h"
#include "PL_CollisionModelPath.h"
#include "PL_SceneIntersectionResult.h"
#include "ZLX_GBSPTree.h"

#include <cmath>

namespace
{
/// What a withdrawn contact leaves: the scene's own no-contact values.
constexpr float c_noContactTime = 2.0f;
// Real contacts store an absolute value as depth, so a negative one cannot be mistaken for a
// contact.
constexpr float c_noContactDepth = -1.0f;
// SetResult stores this for real contacts too, so m_distance does not tell a hit from a miss.
constexpr float c_farDistance = 300000000.0f;
/// Larger than any squared distance between a point's start and its contact.
constexpr float c_noPointDistance = 3.4028235e37f;
}  // namespace

// Only the tree's address is kept, so the tree has to outlive this database.
plxCollisionSceneGBSP::plxCollisionSceneGBSP(zlxGBSPTree& tree, plCollisionMaterial* material)
    : plCollisionSceneDatabase(material), m_tree(&tree)
{
}

// Passing nullptr turns reactions off; otherwise the reaction is attached to the tree before any
// contact reaches it.
void plxCollisionSceneGBSP::SetReaction(plxCollisionSceneGBSPIntersectionReaction* reaction)
{
    m_reaction = reaction;
    if (reaction != nullptr)
    {
        reaction->Attach(*this, *m_tree);
    }
}

void plxCollisionSceneGBSP::TestRay(plSceneIntersectionResult& result, const mlVector3D& start, const mlVector3D& end)
{
    TestCylinder(result, start, end, 0.0f);
}

void plxCollisionSceneGBSP::TestCylinder(plSceneIntersectionResult& result, const mlVector3D& start,
                                         const mlVector3D& end, float radius)
{
    const zlxGBSPIntersection intersection = FindIntersection(start, end, radius);
    if (intersection.m_hit)
    {
        SetResult(result, intersection, start, end, radius);
    }
}

void plxCollisionSceneGBSP::GetFirstCollision(plSceneIntersectionResult& result, const plCollisionModelPath& path,
                                              plCollisionSceneCache* /*cache*/)
{
    const plCollisionModel& startModel = *path.GetStartModel();
    const plCollisionModel& endModel = *path.GetCurrentModel();
    const int modelType = path.GetSourceModel()->GetType();

    zlxGBSPIntersection contact;
    if (modelType == plCollisionModelType_Polytope || modelType == plCollisionModelType_Box)
    {
        if (!FindFirstPointContact(result, contact, startModel, endModel))
        {
            return;
        }
    }
    else
    {
        const float radius = path.GetSourceModel()->GetRadius();
        contact = FindIntersection(startModel.GetCenter(), endModel.GetCenter(), radius);
        if (!contact.m_hit)
        {
            return;
        }
        SetResult(result, contact, startModel.GetCenter(), endModel.GetCenter(), radius);
    }

    // React returns false to withdraw the contact. Only time, distance and depth are reset then;
    // normal, push, position, material and flags keep the withdrawn contact's values.
    if (m_reaction != nullptr && !m_reaction->React(path, contact, modelType, *m_tree))
    {
        result.m_time = c_noContactTime;
        result.m_distance = c_farDistance;
        result.m_depth = c_noContactDepth;
    }
}

bool plxCollisionSceneGBSP::FindFirstPointContact(plSceneIntersectionResult& result, zlxGBSPIntersection& contact,
                                                  const plCollisionModel& startModel,
                                                  const plCollisionModel& endModel) const
{
    // One sweep of the whole radius rules out most of the work: if it misses, no point is tested.
    if (!FindIntersection(startModel.GetCenter(), endModel.GetCenter(), startModel.GetRadius()).m_hit)
    {
        return false;
    }
    int bestPoint = -1;
    float bestDistance = c_noPointDistance;
    for (int point = 0; point < endModel.GetPointCount(); ++point)
    {
        const mlVector3D& from = startModel.GetPoint(point);
        const zlxGBSPIntersection pointContact = FindIntersection(from, endModel.GetPoint(point), 0.0f);
        if (!pointContact.m_hit)
        {
            continue;
        }
        // Contacts are ranked by squared distance from each point's own start, which saves a root.
        // On a tie the earlier point stays, because the comparison is strict.
        const float distance = (pointContact.m_contactPoint - from).MagnitudeSquared();
        if (distance < bestDistance)
        {
            bestDistance = distance;
            bestPoint = point;
            contact = pointContact;
        }
    }
    if (bestPoint < 0)
    {
        return false;
    }
    // The result is measured along the path of the winning point, not of the centre, hence the
    // radius of 0.
    SetResult(result, contact, startModel.GetPoint(bestPoint), endModel.GetPoint(bestPoint), 0.0f);
    return true;
}

zlxGBSPIntersection plxCollisionSceneGBSP::FindIntersection(const mlVector3D& start, const mlVector3D& end,
                                                            float radius) const
{
    zlxGBSPIntersection intersection = m_tree->FindIntersection(start, end, radius);
    if ((end - start).Magnitude() == 0.0f)
    {
        intersection.m_hit = false;  // the time along the movement would be 0 / 0
    }
    return intersection;
}

// Needs a movement of non-zero length, since it is divided by; FindIntersection ensures this by
// reporting no hit for a standstill.
void plxCollisionSceneGBSP::SetResult(plSceneIntersectionResult& result, const zlxGBSPIntersection& intersection,
                                      const mlVector3D& start, const mlVector3D& end, float radius) const
{
    const mlVector3D movement = end - start;
    mlVector3D normal = intersection.m_surfaceNormal;
    if (movement * normal > 0.0f)
    {
        normal = -normal;  // against the movement
    }
    const float length = movement.Magnitude();
    // The contact's share of the movement, 0 at the start and 1 at the end. From x 0 to 4 with the
    // contact at x 1 this is 4 / 4 / 4 = 0.25.
    result.m_time = (((intersection.m_contactPoint - start) * movement) / length) / length;
    // How far the end lies past the surface, radius included. In the same example, with surface
    // normal (-1, 0, 0) and radius 0.5, it is 0.5 + 3 = 3.5. It uses the tree's own normal, while
    // the push uses the one turned against the movement.
    result.m_depth = std::fabs(radius + (intersection.m_contactPoint - end) * intersection.m_surfaceNormal);
    result.m_push = normal * result.m_depth;
    result.m_normal = normal;
    result.m_position = intersection.m_contactPoint;
    result.m_material = m_material;
    result.m_flags = c_contactFlags;
    result.m_distance = c_farDistance;
}
