/*
 * Draws the tree from m_displayList, once for each enabled render pass. RenderPass takes the
 * listed leaves in order and gives each one either to its element's own render behaviour or, as a
 * strip, to a primitive stream. Both routes share that one stream and the pass's current state,
 * and the stream is executed before the pass ends.
 */
#include "ZLX_GBSPTree.h"

#include "ZLX_GBSPPrimitiveStream.h"
#include "ZLX_GBSPRenderBehaviour.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_RenderDevicePrimitive.h"

namespace
{
// A strip of n vertices makes n - 2 triangles, so a leaf with 2 vertices would draw nothing.
constexpr int c_minimumDrawnVertices = 3;
}  // namespace

void zlxGBSPTree::Render()
{
    for (int index = 0; index < m_passCount; ++index)
    {
        zlxGBSPRenderPassBehaviour* pass = m_passes[index].get();
        if (pass != nullptr && pass->IsEnabled())  // SetRenderPass may leave slots below the count empty
        {
            RenderPass(*pass, index);
        }
    }
}

void zlxGBSPTree::RenderPass(zlxGBSPRenderPassBehaviour& pass, int passIndex)
{
    zlxGBSPCurrentState& state = pass.GetCurrentState();
    state.StateChangedExternally();
    pass.BeginPass();
    zlRenderDeviceBase* device = zlGetRenderDevice();
    zlxGBSPPrimitiveStream stream(device != nullptr ? device->GetPrimitiveRenderer() : nullptr);

    for (int item = 0; item < m_displayList->GetCount(); ++item)
    {
        const zlxGBSPLeaf& leaf = *m_displayList->GetItem(item);
        zlxGBSPElement* element = GetElement(leaf.m_elementIndex);
        if (leaf.m_vertexCount < c_minimumDrawnVertices || element == nullptr)
        {
            continue;
        }
        if (element->m_renderBehaviour != nullptr)
        {
            element->m_renderBehaviour->RenderLeaf(leaf, *element, state, stream, passIndex);
            continue;
        }
        state.Apply(element->m_surface, &stream);
        stream.AddStrip(leaf.m_vertices, leaf.m_vertexCount);
    }

    stream.Execute();
    pass.EndPass();
}
