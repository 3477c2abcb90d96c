#pragma once

#include "ZL_RenderDeviceTypes.h"

#include <cstdint>

class zlRenderDevicePrimitive;

/// The device's triangle-strip batcher as a tree's pass draws through it: one set stays open across polygons
/// until a surface changes or the pass ends. A set is closed and a new one opened before a strip that would take
/// it past the batcher's limit of strips or vertices.
class zlxGBSPPrimitiveStream
{
public:
    explicit zlxGBSPPrimitiveStream(zlRenderDevicePrimitive* renderer) : m_renderer(renderer) {}

    /// Opens a set when none is open, starts a strip and adds the vertices. Nothing without a renderer.
    void AddStrip(const zlPrimitiveVertex* vertices, int count);
    /// Closes an open set, which draws it.
    void Execute();
    /// Does nothing.
    void Clear() {}

    bool IsOpen() const { return m_open; }
    zlRenderDevicePrimitive* GetRenderer() const { return m_renderer; }

private:
    zlRenderDevicePrimitive* m_renderer = nullptr;
    bool m_open = false;
    int32_t m_stripCount = 0;
    int32_t m_vertexCount = 0;
};
