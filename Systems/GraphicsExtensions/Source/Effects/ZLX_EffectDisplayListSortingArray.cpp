/*
 * Draws its effects from the furthest to the closest, so that nearer ones blend over those behind.
 * The depth is fixed when an effect is added, as the z of its sorting point under the model
 * matrix, and Render sorts the bin pointers by it before drawing.
 */
#include "ZLX_EffectDisplayListSortingArray.h"

#include "NUX_FatalError.h"
#include "ZLX_SortableEffect.h"

#include <algorithm>
#include <cmath>

zlxEffectDisplayListSortingArray::~zlxEffectDisplayListSortingArray() = default;

void zlxEffectDisplayListSortingArray::Add(zlxSortableEffect& effect, const mlMatrix3x4& cameraMatrix,
                                           const mlMatrix3x4& modelMatrix, bool rootLevel, bool defaultState)
{
    BinEntry* bin = TakeBin();
    if (bin == nullptr)
    {
        nuxInternal::FatalErrorStream::s_instance << nuxInternal::FormatDebugString(
            "zlxEffectDisplayListSortingArray::Add -- display list (%s) over-allocated", GetName().c_str());
        return;
    }
    const float depth = modelMatrix.TransformPoint(effect.GetSortingParameter()).z;
    *bin = {&effect, cameraMatrix, modelMatrix, rootLevel, defaultState, depth};
}

void zlxEffectDisplayListSortingArray::Render()
{
    SortFurthestToClosest();
    RenderBins();
}

void zlxEffectDisplayListSortingArray::SortFurthestToClosest()
{
    // A depth that is not a number sorts as the closest, so that the order stays strict.
    const auto key = [](const BinEntry* bin) { return bin->depth == bin->depth ? bin->depth : -HUGE_VALF; };
    // Depths 5, NaN and 12 come out as 12, 5, NaN. Effects of equal depth may end up in either
    // order, as std::sort is not stable.
    std::sort(GetUsedBegin(), GetUsedEnd(), [&key](const BinEntry* a, const BinEntry* b) { return key(a) > key(b); });
}
