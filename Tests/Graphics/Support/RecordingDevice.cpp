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
    return entry == m_transforms.end() ? mlMatrix4x4Identity : entry->second;
}

void RecordingDevice::Startup()
{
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
    std::string call = "RenderPrimitive(" + std::to_string(type) + ", " + std::to_string(count) + ")";
    for (int index = 0; index < count; ++index)
    {
        call += Describe(vertices[index]);
    }
    m_calls.push_back(call);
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
