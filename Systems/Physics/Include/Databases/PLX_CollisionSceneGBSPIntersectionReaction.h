#pragma once

class plCollisionModelPath;
class plxCollisionSceneGBSP;
class zlxGBSPTree;
struct zlxGBSPIntersection;

/// The game's say over the first-collision contacts of a BSP database: it sees each one and may withdraw it.
/// Not owned by the database.
class plxCollisionSceneGBSPIntersectionReaction
{
public:
    plxCollisionSceneGBSPIntersectionReaction() = default;
    plxCollisionSceneGBSPIntersectionReaction(const plxCollisionSceneGBSPIntersectionReaction&) = delete;
    plxCollisionSceneGBSPIntersectionReaction& operator=(const plxCollisionSceneGBSPIntersectionReaction&) = delete;
    virtual ~plxCollisionSceneGBSPIntersectionReaction() = default;

    /// Told when the reaction is set on a database; does nothing here.
    virtual void Attach(plxCollisionSceneGBSP& database, zlxGBSPTree& tree);
    /// True keeps the contact that `intersection` gave for a model of `modelType` moving along `path`.
    virtual bool React(const plCollisionModelPath& path, const zlxGBSPIntersection& intersection, int modelType,
                       zlxGBSPTree& tree) = 0;
};
