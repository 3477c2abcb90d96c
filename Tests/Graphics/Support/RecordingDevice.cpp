/*
 * Writes device calls down as lines of text and gathers the triangles they draw, so that a test
 * can read both afterwards. Immediate primitives, vertex sets with face sets, and geometry sets
 * all add to one list of triangles, in drawing order, with strips unpacked and positions as
 * submitted, untransformed. The last viewport and the last matrix of each transform state are kept
 * for reading back. Vertex sets and geometry sets share one live count, raised on creation and
 * lowered on deletion, so it returns to its starting value once all of them are deleted.
 */
#include "RecordingDevice.h"

#include "ZL_DeviceLight.h"
#include "ZL_Texture.h"

#include <cstdarg>
#include <cstdio>

namespace
{
std::string Format(const char* format, va_list arguments)
{
    char text[512];
    // Cuts the text at 511 characters and still terminates it. Three described vertices of at most
    // 127 characters each fit: with the 16 of "RenderTriangle2D" that makes 397.
    std::vsnprintf(text, sizeof text, format, arguments);
    return text;
}

std::string Describe(const zlPrimitiveVertex& vertex)
{
    char text[128];
    std::snprintf(text, sizeof text, "(%g %g %g #%08x)", vertex.x, vertex.y, vertex.z, vertex.color);
    return text;
}
}  // namespace

std::string DescribeVertex(const zlScreenVertex& vertex)
{
    char text[128];
    std::snprintf(text, sizeof text, "(%g %g #%08x %g %g)", vertex.x, vertex.y, vertex.color, vertex.u, vertex.v);
    return text;
}

RecordingDevice::RecordingDevice(int displayWidth, int displayHeight)
    : m_displayWidth(displayWidth), m_displayHeight(displayHeight)
{
}

void RecordingDevice::Record(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    m_calls.push_back(Format(format, arguments));
    va_end(arguments);
}

// Matches the start of the line only, so "Render" also finds "RenderRect" and "RenderGeometrySet",
// while "Render(" finds just the draws of a vertex set with a face set. An empty prefix gives
// every call.
std::vector<std::string> RecordingDevice::GetCalls(const std::string& prefix) const
{
    std::vector<std::string> calls;
    for (const std::string& call : m_calls)
    {
        if (call.compare(0, prefix.size(), prefix) == 0)
        {
            calls.push_back(call);
        }
    }
    return calls;
}

mlMatrix4x4 RecordingDevice::GetLastTransform(zlRenderTransformState state) const
{
    const auto entry = m_transforms.find(state);
    // A state that was never set reads as identity, and asking for it adds no entry to the map.
    return entry == m_transforms.end() ? mlMatrix4x4Identity : entry->second;
}

void RecordingDevice::Startup()
{
    // Written before the base class runs, here and in the three methods below, so whatever the
    // base calls on the device is listed after it.
    Record("Startup");
    zlRenderDeviceBase::Startup();
}

void RecordingDevice::Shutdown()
{
    Record("Shutdown");
    zlRenderDeviceBase::Shutdown();
}

void RecordingDevice::BeginFrame()
{
    Record("BeginFrame");
    zlRenderDeviceBase::BeginFrame();
}

void RecordingDevice::EndFrame()
{
    Record("EndFrame");
    zlRenderDeviceBase::EndFrame();
}

void RecordingDevice::RenderLine2D(const zlScreenVertex& start, const zlScreenVertex& end)
{
    Record("RenderLine2D%s%s", DescribeVertex(start).c_str(), DescribeVertex(end).c_str());
}

void RecordingDevice::RenderTriangle2D(const zlScreenVertex& a, const zlScreenVertex& b, const zlScreenVertex& c)
{
    Record("RenderTriangle2D%s%s%s", DescribeVertex(a).c_str(), DescribeVertex(b).c_str(), DescribeVertex(c).c_str());
}

void RecordingDevice::RenderRect(const zlScreenVertex& a, const zlScreenVertex& b)
{
    Record("RenderRect%s%s", DescribeVertex(a).c_str(), DescribeVertex(b).c_str());
}

void RecordingDevice::RenderPrimitive(zlRenderPrimitiveType type, const zlPrimitiveVertex* vertices, int count)
{
    // Built as a string and not through Record, whose fixed buffer would cut off a long vertex
    // list.
    std::string call = "RenderPrimitive(" + std::to_string(type) + ", " + std::to_string(count) + ")";
    for (int index = 0; index < count; ++index)
    {
        call += Describe(vertices[index]);
    }
    m_calls.push_back(call);
    const auto position = [vertices](int index) {
        return mlVector3D(vertices[index].x, vertices[index].y, vertices[index].z);
    };
    // Lists and strips are the types resolved to triangles; another type leaves only its line in
    // the call log.
    if (type == zlRenderPrimitive_TriangleList)
    {
        for (int index = 0; index + 2 < count; index += 3)
        {
            m_drawn.push_back({position(index), position(index + 1), position(index + 2)});
        }
    }
    else if (type == zlRenderPrimitive_TriangleStrip)
    {
        for (int k = 0; k + 2 < count; ++k)
        {
            // Odd triangles swap their first two corners so that the whole strip turns one way:
            // five vertices give (0, 1, 2), (2, 1, 3) and (2, 3, 4).
            const bool odd = (k & 1) != 0;
            const DrawnTriangle triangle = {position(odd ? k + 1 : k), position(odd ? k : k + 1), position(k + 2)};
            // There are no indices here, so triangles without area are found by equal positions,
            // where ResolveTriangles compares indices.
            if (!(triangle[0] == triangle[1] || triangle[1] == triangle[2] || triangle[0] == triangle[2]))
            {
                m_drawn.push_back(triangle);
            }
        }
    }
}

void RecordingDevice::SetLight(int index, const zlDeviceLight& light)
{
    Record("SetLight(%d, type %d, direction %g %g %g, color %g %g %g %g)", index, light.type, light.direction.x,
           light.direction.y, light.direction.z, light.color.a, light.color.r, light.color.g, light.color.b);
}

void RecordingDevice::SetLightEnabled(int index, bool enabled)
{
    Record("SetLightEnabled(%d, %d)", index, enabled ? 1 : 0);
}

void RecordingDevice::SetViewport(const zlDeviceViewport& viewport)
{
    m_viewport = viewport;
    Record("SetViewport(%d, %d, %d, %d, #%08x, %u, %g, %g)", viewport.x, viewport.y, viewport.width, viewport.height,
           viewport.clearColor, viewport.displayWord, viewport.minDepth, viewport.maxDepth);
}

void RecordingDevice::ClearViewport(unsigned flags, unsigned color, float depth, int stencil)
{
    Record("ClearViewport(%u, #%08x, %g, %d)", flags, color, depth, stencil);
}

void RecordingDevice::SetMaterial(const zlMaterial& material)
{
    Record("SetMaterial(opacity %g)", material.opacity);
}

void RecordingDevice::SetTexture(int stage, const zlTexture* texture)
{
    Record("SetTexture(%d, %s)", stage, texture ? texture->GetName().c_str() : "null");
    zlRenderDeviceBase::SetTexture(stage, texture);
}

void RecordingDevice::SetRenderState(zlRenderState state, int value)
{
    Record("SetRenderState(%d, %d)", state, value);
}

void RecordingDevice::SetRenderOption(zlRenderOption option, bool on)
{
    Record("SetRenderOption(%d, %d)", option, on ? 1 : 0);
}

void RecordingDevice::SetRenderValue(zlRenderValue value, float amount)
{
    Record("SetRenderValue(%d, %g)", value, amount);
}

void RecordingDevice::SetTransform(zlRenderTransformState state, const mlMatrix4x4& matrix)
{
    // The log line names the state but not the matrix, so a test that needs the values takes them
    // from GetLastTransform.
    m_transforms[state] = matrix;
    Record("SetTransform(%d)", state);
}

void RecordingDevice::GetViewport(zlDeviceViewport& viewport) const
{
    viewport = m_viewport;
}

const zlMaterial* RecordingDevice::GetMaterial() const
{
    return m_material;
}

zlDisplayModeInfo RecordingDevice::GetDisplayModeInfo(int) const
{
    zlDisplayModeInfo info;
    info.width = m_displayWidth;
    info.height = m_displayHeight;
    info.bitsPerPixel = 32;
    return info;
}

zlVertexSet* RecordingDevice::CreateVertexSet(int vertexCount, unsigned format)
{
    Record("CreateVertexSet(%d, %08x)", vertexCount, format);
    auto* vertexSet = new MemoryVertexSet(vertexCount, format);
    // The one reference belongs to the caller. MemoryVertexSet::Clone comes through here too, so
    // clones are logged and counted like other sets.
    vertexSet->SetReferenceCount(1);
    ++m_liveSets;
    return vertexSet;
}

void RecordingDevice::DeleteVertexSet(zlVertexSet* vertexSet)
{
    Record("DeleteVertexSet");
    --m_liveSets;
    delete vertexSet;
}

zlGeometrySet* RecordingDevice::CreateGeometrySet(zlVertexSet& vertexSet, zlFaceSet& faceSet,
                                                  const zlGeometrySetInfo& info)
{
    Record("CreateGeometrySet(%u)", info.flags);
    ++m_liveSets;
    // The constructor sets the first reference itself, takes one on the vertex set and copies out
    // the triangles, so the positions must be filled in before this call.
    return new RecordedGeometrySet(vertexSet, faceSet, info);
}

void RecordingDevice::DeleteGeometrySet(zlGeometrySet* geometrySet)
{
    // Logged ahead of the delete, because the destructor releases the vertex set and anything that
    // sets off belongs after this line.
    Record("DeleteGeometrySet");
    --m_liveSets;
    delete geometrySet;
}

void* RecordingDevice::CreateStateBlock()
{
    Record("CreateStateBlock(%d)", m_stateBlocks + 1);
    // The handle is a heap int holding the block's number, counted from 1. The other state block
    // methods read the number back through it for their log lines, so they need a handle made here
    // and not yet deleted.
    return new int(++m_stateBlocks);
}

void RecordingDevice::DeleteStateBlock(void* stateBlock)
{
    Record("DeleteStateBlock(%d)", *static_cast<int*>(stateBlock));
    delete static_cast<int*>(stateBlock);
}

void RecordingDevice::GetStateBlock(void* stateBlock)
{
    Record("GetStateBlock(%d)", *static_cast<int*>(stateBlock));
}

void RecordingDevice::SetStateBlock(void* stateBlock)
{
    Record("SetStateBlock(%d)", *static_cast<int*>(stateBlock));
}

void RecordingDevice::ApplyGeometrySetToStateBlock(void* stateBlock, zlGeometrySet*)
{
    Record("ApplyGeometrySetToStateBlock(%d)", *static_cast<int*>(stateBlock));
}

void* RecordingDevice::OptimiseStateBlock(void* stateBlock, void*)
{
    // The same handle comes back, so there is still one block to delete, and the call leaves no
    // line in the log.
    return stateBlock;
}

void RecordingDevice::Render(zlVertexSet& vertexSet, zlFaceSet& faceSet)
{
    // Resolved at the time of the call, so positions changed since the last draw do show. The
    // logged count leaves out triangles with a repeated index.
    const std::vector<DrawnTriangle> triangles = ResolveTriangles(vertexSet, faceSet);
    Record("Render(%zu triangles)", triangles.size());
    m_drawn.insert(m_drawn.end(), triangles.begin(), triangles.end());
}

void RecordingDevice::RenderGeometrySet(zlGeometrySet& geometrySet, void*)
{
    Record("RenderGeometrySet");
    // Draws the triangles stored when the set was created. A geometry set of another class is
    // logged but adds none.
    if (const auto* recorded = dynamic_cast<const RecordedGeometrySet*>(&geometrySet))
    {
        m_drawn.insert(m_drawn.end(), recorded->GetTriangles().begin(), recorded->GetTriangles().end());
    }
}
