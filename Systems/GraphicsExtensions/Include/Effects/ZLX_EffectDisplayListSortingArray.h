#pragma once

#include "ZLX_EffectDisplayListArray.h"

/// A fixed-capacity display list drawn furthest first, by the view depth of each effect's sorting point. Equal
/// depths come in no set order. An effect added to a full list is reported and dropped.
class zlxEffectDisplayListSortingArray : public zlxEffectDisplayListArray
{
public:
    zlxEffectDisplayListSortingArray(int capacity, const nuxString& name) : zlxEffectDisplayListArray(capacity, name) {}
    ~zlxEffectDisplayListSortingArray() override;

    void Add(zlxSortableEffect& effect, const mlMatrix3x4& cameraMatrix, const mlMatrix3x4& modelMatrix, bool rootLevel,
             bool defaultState) override;
    void Render() override;

private:
    void SortFurthestToClosest();
};
