/*
 * Gathers triangle strips into sets for the renderer, opening a set at the first strip and ending
 * it when full or on Execute.
 */
#include "ZLX_GBSPPrimitiveStream.h"

#include "ZL_RenderDevicePrimitive.h"
#include "ZL_RenderDevicePrimitive_GameCube.h"

void zlxGBSPPrimitiveStream::AddStrip(const zlPrimitiveVertex* vertices, int count)
{
    if (m_renderer == nullptr || count <= 0)
    {
        return;
    }
    // The console's batcher reports a fatal error past these; a new set starts before a strip would pass them.
    constexpr int maxStrips = zlRenderDevicePrimitive_GameCube::c_maxStrips;
    constexpr int maxVertices = zlRenderDevicePrimitive_GameCube::c_maxVertices;
    // With maxVertices - 2 vertices held, a strip of 2 still fits and one of 3 ends the set first.
    // Strips are not split, so count itself must stay within maxVertices.
    if (m_open && (m_stripCount + 1 > maxStrips || m_vertexCount + count > maxVertices))
    {
        Execute();
    }
    if (!m_open)
    {
        m_renderer->PrimitiveStartTriStripSet();
        m_open = true;
        m_stripCount = 0;
        m_vertexCount = 0;
    }
    m_renderer->PrimitiveStartTriStrip();
    for (int index = 0; index < count; ++index)
    {
        const zlPrimitiveVertex& vertex = vertices[index];
        m_renderer->PrimitiveAddTriStripVertex(vertex.x, vertex.y, vertex.z, vertex.color, vertex.u, vertex.v);
    }
    ++m_stripCount;
    m_vertexCount += count;
}

void zlxGBSPPrimitiveStream::Execute()
{
    // With no set open there is nothing to end, so a second call in a row has no effect.
    if (m_open)
    {
        m_renderer->PrimitiveEndTriStripSet();
        m_open = false;
    }
}
