/*
 * Supplies an empty Attach, which ignores the database and tree passed in.
 */
#include "PLX_CollisionSceneGBSPIntersectionReaction.h"

void plxCollisionSceneGBSPIntersectionReaction::Attach(plxCollisionSceneGBSP& /*database*/, zlxGBSPTree& /*tree*/) {}
