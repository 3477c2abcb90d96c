/*
 * Supplies the default answers for queries that a database does not support. The tests leave the
 * result untouched, so whatever the scene or an earlier database put there survives.
 */
#include "PL_CollisionSceneDatabase.h"

void plCollisionSceneDatabase::TestRay(plSceneIntersectionResult& /*result*/, const mlVector3D& /*start*/,
                                       const mlVector3D& /*end*/)
{
}

void plCollisionSceneDatabase::TestCylinder(plSceneIntersectionResult& /*result*/, const mlVector3D& /*start*/,
                                            const mlVector3D& /*end*/, float /*radius*/)
{
}

void plCollisionSceneDatabase::GetFirstCollision(plSceneIntersectionResult& /*result*/,
                                                 const plCollisionModelPath& /*path*/, plCollisionSceneCache* /*cache*/)
{
}

void plCollisionSceneDatabase::GetIntersection(plSceneIntersectionResult& /*result*/, const plCollisionModel& /*model*/,
                                               plCollisionSceneCache* /*cache*/)
{
}

bool plCollisionSceneDatabase::GetHeightAboveGround(plHeightMapResult& /*result*/, const mlVector3D& /*point*/,
                                                    plHeightMapHint /*hint*/)
{
    // False adds nothing to the scene's combined answer, which is true as soon as one database
    // finds a height.
    return false;
}

plCollisionSceneCache* plCollisionSceneDatabase::GetCache(const plCollisionModel* /*model*/)
{
    // Null becomes an empty slot in the model's cache set.
    return nullptr;
}
