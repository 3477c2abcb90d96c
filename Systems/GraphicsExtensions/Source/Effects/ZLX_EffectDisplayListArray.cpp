/*
 * Collects effects to draw in an array of fixed capacity and draws them later in one go. Add
 * stores the effect's address with its matrices and flags, and RenderBins walks the pointer array,
 * which can be reordered without moving the bins themselves. The effects must stay alive until
 * they have been drawn.
 */
#include "ZLX_EffectDisplayListArray.h"

#include "ML_Matrix4x4.h"
#include "ZLX_EffectBase.h"
#include "ZLX_EffectState.h"
#include "ZL_CameraSpaceFrustum.h"
#include "ZL_RenderDeviceBase.h"

// A negative capacity is taken as 0, which gives a list that accepts nothing.
zlxEffectDisplayListArray::zlxEffectDisplayListArray(int capacity, const nuxString& name)
    : zlxEffectDisplayList(name), m_capacity(capacity > 0 ? capacity : 0)
{
    m_bins = std::make_unique<BinEntry[]>(static_cast<size_t>(m_capacity));
    m_binPointers = std::make_unique<BinEntry*[]>(static_cast<size_t>(m_capacity));
}

zlxEffectDisplayListArray::~zlxEffectDisplayListArray() = default;

zlxEffectDisplayListArray::BinEntry* zlxEffectDisplayListArray::TakeBin()
{
    if (m_used >= m_capacity)
    {
        return nullptr;
    }
    BinEntry* bin = &m_bins[static_cast<size_t>(m_used)];
    m_binPointers[static_cast<size_t>(m_used)] = bin;
    ++m_used;
    return bin;
}

void zlxEffectDisplayListArray::Add(zlxSortableEffect& effect, const mlMatrix3x4& cameraMatrix,
                                    const mlMatrix3x4& modelMatrix, bool rootLevel, bool defaultState)
{
    // When the list is full, the effect is left out and the list stays as it is.
    if (BinEntry* bin = TakeBin())
    {
        *bin = {&effect, cameraMatrix, modelMatrix, rootLevel, defaultState, 0.0f};
    }
}

void zlxEffectDisplayListArray::Render()
{
    RenderBins();
}

void zlxEffectDisplayListArray::RenderBins()
{
    zlRenderDeviceBase* device = zlGetRenderDevice();
    if (device == nullptr)
    {
        return;
    }
    const int savedZBias = device->GetRenderState(zlRenderState_ZBias);
    zlxEffectState::ApplyDefault(*device);
    device->SetRenderState(zlRenderState_ZBias, 0);
    device->SetRenderState(zlRenderState_Clipping, static_cast<int>(c_clipUntested));

    // Starts as true because the defaults were applied just above. For bins flagged true, false,
    // true, they are applied again only before the third, to undo what the second may have left.
    bool previousDefaultState = true;
    for (BinEntry* const* entry = GetUsedBegin(); entry != GetUsedEnd(); ++entry)
    {
        const BinEntry& bin = **entry;
        // Set again for each bin, since the flag is shared by all effects and may differ between
        // entries.
        zlxEffectBase::s_isRootLevel = bin.rootLevel;
        if (bin.defaultState && !previousDefaultState)
        {
            zlxEffectState::ApplyDefault(*device);
            device->SetRenderState(zlRenderState_ZBias, 0);
        }
        previousDefaultState = bin.defaultState;
        device->SetTransform(zlRenderTransform_Model, mlMatrix4x4(bin.modelMatrix));
        bin.effect->RenderFromDisplayList(bin.cameraMatrix);
    }

    if (savedZBias != 0)
    {
        device->SetRenderState(zlRenderState_ZBias, savedZBias);
    }
}
