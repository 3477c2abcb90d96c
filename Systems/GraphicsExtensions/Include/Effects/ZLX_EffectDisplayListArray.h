#pragma once

#include "ML_Matrix3x4.h"
#include "ZLX_EffectDisplayList.h"

#include <cstdint>
#include <memory>

/// A display list of fixed capacity, allocated once, drawn in the order the effects were added. An effect added
/// to a full list is dropped silently.
class zlxEffectDisplayListArray : public zlxEffectDisplayList
{
public:
    zlxEffectDisplayListArray(int capacity, const nuxString& name);
    ~zlxEffectDisplayListArray() override;

    /// Copies both matrices; allocates nothing.
    void Add(zlxSortableEffect& effect, const mlMatrix3x4& cameraMatrix, const mlMatrix3x4& modelMatrix, bool rootLevel,
             bool defaultState) override;
    void Render() override;
    void Clear() override { m_used = 0; }
    int GetEffectCount() override { return m_used; }

    int32_t GetCapacity() const { return m_capacity; }

protected:
    struct BinEntry
    {
        zlxSortableEffect* effect = nullptr;
        mlMatrix3x4 cameraMatrix;
        mlMatrix3x4 modelMatrix;
        bool rootLevel = false;
        bool defaultState = false;
        float depth = 0.0f;  ///< view depth of the sorting point; larger is further
    };

    /// The next free bin, or null when the list is full.
    BinEntry* TakeBin();
    /// Draws the used bins in the order of the pointer array.
    void RenderBins();
    BinEntry** GetUsedBegin() const { return m_binPointers.get(); }
    BinEntry** GetUsedEnd() const { return m_binPointers.get() + m_used; }

private:
    std::unique_ptr<BinEntry[]> m_bins;
    std::unique_ptr<BinEntry*[]> m_binPointers;
    int32_t m_capacity = 0;
    int32_t m_used = 0;
};
