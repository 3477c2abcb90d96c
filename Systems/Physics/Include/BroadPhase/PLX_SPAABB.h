#pragma once

#include "ML_Vector3D.h"

#include <cstdint>

class plCollisionEntity;
class plxSPAABBPair;

/// An entity's box in the horizontal plane for the sweep-and-prune broad phase: it encloses the entity's model
/// over the tick's sweep, on x and y only (z is never written).
///
/// The stored ends carry a marker in the lowest bit of their float: clear in minimum values, set in maximum
/// values, so that an entry of the sorted lists is a pointer and a float. The type and test mask are copies of the
/// material's taken when the box is enabled; later changes of the material do not reach the box (games rely on
/// it). The box owns the list of the broad-phase pairs it heads.
class plxSPAABB
{
public:
    explicit plxSPAABB(plCollisionEntity* entity) : m_entity(entity) {}

    /// Enters the broad phase's lists with accurate bounds; nothing when enabled.
    void Enable();
    /// Leaves the lists, releasing its pairs and those of other boxes with it; nothing when disabled.
    void Disable();
    /// The cheap bounds: both centres of the path widened by the source model's radius.
    void Update();
    /// The bounds over a box model's corners at both ends of the path; other models as Update.
    void UpdateMoreAccurate();

    /// The value of an end with its marker: clear for a minimum, set for a maximum.
    static float MarkMinimum(float value);
    static float MarkMaximum(float value);
    static bool IsMaximum(float value);

    plxSPAABBPair* m_pairList = nullptr;
    mlVector3D m_minimum;
    mlVector3D m_maximum;
    int32_t m_type = 0;
    int32_t m_testMask = 0;
    plCollisionEntity* m_entity = nullptr;
    bool m_enabled = false;
    /// Pairs of its list that overlap on both axes: the pair phase passes by a box that has none.
    int32_t m_overlappingPairCount = 0;

private:
    void SetBounds(float minimumX, float minimumY, float maximumX, float maximumY);
};
