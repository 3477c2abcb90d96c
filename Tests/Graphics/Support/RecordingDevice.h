#pragma once

#include "ML_Matrix4x4.h"
#include "MemoryVertexSet.h"
#include "ZL_Material.h"
#include "ZL_RenderDeviceBase.h"

#include <map>
#include <string>
#include <vector>

/// A render device that draws nothing and writes down every call a test may care about, in order, as text
/// such as "SetRenderState(8, 2)". Matrices are kept apart, the last one of each transform state. It answers
/// a display of the given size and the viewport last set.
///
/// It makes vertex sets in host memory and geometry sets that keep their triangles, and keeps every triangle
/// that reaches it (directly, compiled, or as primitive triangle lists and strips) as the picture it drew.
/// State blocks are numbered from 1 in the order they are made.
class RecordingDevice : public zlRenderDeviceBase
{
public:
    explicit RecordingDevice(int displayWidth = 640, int displayHeight = 480);

    const std::vector<std::string>& GetCalls() const { return m_calls; }
    /// The calls whose text starts with `prefix`, in order.
    std::vector<std::string> GetCalls(const std::string& prefix) const;
    void ClearCalls() { m_calls.clear(); }
    /// Writes a line of the test's own into the record, to show where it stands.
    void Mark(const std::string& text) { m_calls.push_back(text); }

    /// The last matrix set for `state`; the identity when none was.
    mlMatrix4x4 GetLastTransform(zlRenderTransformState state) const;
    const zlDeviceViewport& GetLastViewport() const { return m_viewport; }
    void SetCurrentMaterial(const zlMaterial* material) { m_material = material; }

    void Startup() override;
    void Shutdown() override;
    void BeginFrame() override;
    void EndFrame() override;
    void RenderLine2D(const zlScreenVertex& start, const zlScreenVertex& end) override;
    void RenderTriangle2D(const zlScreenVertex& a, const zlScreenVertex& b, const zlScreenVertex& c) override;
    void RenderRect(const zlScreenVertex& a, const zlScreenVertex& b) override;
    void RenderPrimitive(zlRenderPrimitiveType type, const zlPrimitiveVertex* vertices, int count) override;
    void SetLight(int index, const zlDeviceLight& light) override;
    void SetLightEnabled(int index, bool enabled) override;
    void SetViewport(const zlDeviceViewport& viewport) override;
    void ClearViewport(unsigned flags, unsigned color, float depth, int stencil) override;
    void SetMaterial(const zlMaterial& material) override;
    void SetTexture(int stage, const zlTexture* texture) override;
    void SetRenderState(zlRenderState state, int value) override;
    void SetRenderOption(zlRenderOption option, bool on) override;
    void SetRenderValue(zlRenderValue value, float amount) override;
    void SetTransform(zlRenderTransformState state, const mlMatrix4x4& matrix) override;
    void GetViewport(zlDeviceViewport& viewport) const override;
    const zlMaterial* GetMaterial() const override;
    zlDisplayModeInfo GetDisplayModeInfo(int mode) const override;

    zlVertexSet* CreateVertexSet(int vertexCount, unsigned format) override;
    void DeleteVertexSet(zlVertexSet* vertexSet) override;
    zlGeometrySet* CreateGeometrySet(zlVertexSet& vertexSet, zlFaceSet& faceSet,
                                     const zlGeometrySetInfo& info) override;
    void DeleteGeometrySet(zlGeometrySet* geometrySet) override;
    void* CreateStateBlock() override;
    void DeleteStateBlock(void* stateBlock) override;
    void GetStateBlock(void* stateBlock) override;
    void SetStateBlock(void* stateBlock) override;
    void ApplyGeometrySetToStateBlock(void* stateBlock, zlGeometrySet* geometrySet) override;
    /// Answers `stateBlock`: blocks are never merged.
    void* OptimiseStateBlock(void* stateBlock, void* previous) override;
    void Render(zlVertexSet& vertexSet, zlFaceSet& faceSet) override;
    void RenderGeometrySet(zlGeometrySet& geometrySet, void* stateBlock) override;

    /// Every triangle drawn so far, in drawing order; degenerate strip triangles are left out.
    const std::vector<DrawnTriangle>& GetDrawnTriangles() const { return m_drawn; }
    void ClearDrawnTriangles() { m_drawn.clear(); }
    /// Vertex and geometry sets this device made that are not deleted yet.
    int GetLiveSetCount() const { return m_liveSets; }

private:
    void Record(const char* format, ...) __attribute__((format(printf, 2, 3)));

    std::vector<std::string> m_calls;
    std::vector<DrawnTriangle> m_drawn;
    int m_liveSets = 0;
    int m_stateBlocks = 0;
    std::map<int, mlMatrix4x4> m_transforms;
    zlDeviceViewport m_viewport;
    const zlMaterial* m_material = nullptr;
    int m_displayWidth = 0;
    int m_displayHeight = 0;
};

/// The text a screen vertex is recorded as: "(x y #colour u v)".
std::string DescribeVertex(const zlScreenVertex& vertex);
