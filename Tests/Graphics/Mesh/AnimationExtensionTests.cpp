/*
 * Runs the mesh code's hardware path against a device that hands out a fake animation extension.
 * The fake builds ordinary recorded geometry sets, so patches made by an envelope and key geometry
 * made by a vertex tween can be read back as triangles, while counters follow what is created and
 * deleted. Each test declares its device first, because the vertex sets come from the current
 * device instance, and lets the mesh go out of scope in an inner block before it looks at the
 * final counts. The hardware switches are static members, so each test that turns one on turns it
 * off again.
 */
#include "MemoryVertexSet.h"
#include "RecordingDevice.h"
#include "ZL_AnimationDeviceExtension.h"
#include "ZL_FaceSet.h"
#include "ZL_MeshEnvelope.h"
#include "ZL_MeshVertexTween.h"
#include "ZL_SceneOptimiser.h"
#include "ZL_VertexIteratorGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

namespace
{
/// An animation extension whose geometries keep their triangles; it writes down what it is asked.
class FakeAnimationExtension : public zlAnimationDeviceExtension
{
public:
    zlGeometrySet* CreateGeometryPatch(zlVertexSet& vertexSet, zlFaceSet& faceSet, const PatchRecord& patch,
                                       const int32_t*, int) override
    {
        // The palette size and the vertices are copied out of the record here, so the test can
        // look at them after Optimise has returned.
        m_palettes.push_back(patch.paletteSize);
        for (int index = 0; index < patch.vertexCount; ++index)
        {
            m_patchVertices.push_back(patch.vertices[index]);
        }
        // Patches and tween geometries share this one count, which rises on creation and falls on
        // deletion. Zero at the end of a test means that as many were given back as were handed
        // out.
        ++m_live;
        return new RecordedGeometrySet(vertexSet, faceSet, zlGeometrySetInfo());
    }
    void DeleteGeometryPatch(zlGeometrySet* patch) override
    {
        --m_live;
        delete patch;
    }
    zlGeometrySet* CreateTweenGeometry(zlVertexSet& vertexSet, zlFaceSet& faceSet, const TweenKeyRecord&) override
    {
        ++m_live;
        return new RecordedGeometrySet(vertexSet, faceSet, zlGeometrySetInfo());
    }
    void RenderTweenGeometry(zlGeometrySet*, float fraction) override { m_drawnFractions.push_back(fraction); }
    void DeleteTweenGeometry(zlGeometrySet* geometry) override
    {
        --m_live;
        delete geometry;
    }

    std::vector<int> m_palettes;
    std::vector<PatchVertex> m_patchVertices;
    std::vector<float> m_drawnFractions;
    int m_live = 0;
};

/// A recording device that has the animation extension.
class AnimationDevice : public RecordingDevice
{
public:
    zlRenderDeviceExtension* CreateExtension(const char* id) override
    {
        // Any other extension ID gets null, so code asking for a different extension sees a device
        // without it and m_extensionsMade stays as it was.
        if (!zlRenderDeviceExtension::CompareExtensionID(id, zlAnimationDeviceExtensionID))
        {
            return nullptr;
        }
        ++m_extensionsMade;
        // The extension is a member of the device and not a heap object, which is why
        // DeleteExtension counts the call and must not delete the pointer.
        return &m_extension;
    }
    void DeleteExtension(zlRenderDeviceExtension*) override { ++m_extensionsDeleted; }

    FakeAnimationExtension m_extension;
    int m_extensionsMade = 0;
    int m_extensionsDeleted = 0;
};

/// The triangles as sets of three vertex positions, whatever their order.
std::multiset<std::array<float, 3>> Corners(const std::vector<DrawnTriangle>& triangles)
{
    // Line places vertex i at x = i, so x alone identifies a vertex. The triangle (2, 1, 3)
    // becomes {1, 2, 3}, which drops its winding and starting corner. A multiset keeps repeats, so
    // a triangle that turned up in two patches would make the comparison fail.
    std::multiset<std::array<float, 3>> corners;
    for (const DrawnTriangle& triangle : triangles)
    {
        std::array<float, 3> xs = {triangle[0].x, triangle[1].x, triangle[2].x};
        std::sort(xs.begin(), xs.end());
        corners.insert(xs);
    }
    return corners;
}

/// Vertex i at (i, 0, 0); a list of triangles over them.
zlVertexSet* Line(int count)
{
    // The set comes from the current device instance, so a device has to exist before this is
    // called.
    zlVertexSet* set = zlRenderDeviceBase::s_instance->CreateVertexSet(count, zlVertexSet::Attribute_Position |
                                                                                  zlVertexSet::Attribute_Normal);
    zlVertexIteratorGroup group(*set, zlVertexSet::AccessMode_Write);
    for (int index = 0; index < count; ++index)
    {
        group.m_position[index] = mlVector3D(static_cast<float>(index), 0.0f, 0.0f);
        group.m_normal[index] = mlVector3D(0.0f, 0.0f, 1.0f);
    }
    set->Unlock();
    return set;
}
}  // namespace

TEST(AnimationExtension, EnvelopePatchesCoverTheElementByBoneCombination)
{
    AnimationDevice device;
    // Five triangles over nine vertices: (0, 1, 2), (2, 1, 3), (3, 4, 5), (5, 4, 6) and (6, 7, 8).
    const std::vector<unsigned short> faces = {0, 1, 2, 2, 1, 3, 3, 4, 5, 5, 4, 6, 6, 7, 8};
    {
        zlSceneNode root;
        auto* envelope = new zlMeshEnvelope;
        envelope->SetParent(&root, 0);
        envelope->SetVertexSet(Line(9));
        envelope->CreateElement(
            new zlFaceSet(zlFaceSet::PrimitiveType_TriangleList, faces.data(), static_cast<int>(faces.size())),
            zlMaterialDefault, nullptr);
        envelope->SetBones({"a", "b", "c", "d", "e", "f", "g"});
        std::vector<zlMeshEnvelope::VertexWeightSet> weights(9);
        for (int vertex = 0; vertex < 9; ++vertex)
        {
            // Vertex 6 sits on bones 6 and 0, vertex 8 on bones 1 and 2. Each triangle therefore
            // touches four bones, (0, 1, 2) using bones 0 to 3, while the whole list needs all
            // seven, so one patch with a palette of at most five cannot hold it. The raw weights
            // add up to 4, so the patch vertices reach a total of 1 only if they are scaled, here
            // to 0.25 and 0.75.
            weights[static_cast<size_t>(vertex)] = {2, {vertex % 7, (vertex + 1) % 7}, {1.0f, 3.0f}};
        }
        envelope->SetVertexWeights(weights);
        zlSceneOptimiserInfo info(0x2);
        // The counters are static and keep running, so the test takes a copy first and checks
        // differences. A reference here would follow the later changes and make each difference
        // zero.
        const zlMeshEnvelope::PatchCounters before = zlMeshEnvelope::s_patchCounters;
        envelope->Optimise(info);
        EXPECT_EQ(device.m_extensionsMade, 1);
        ASSERT_EQ(envelope->GetPatchArrayCount(), 1);
        const zlMeshEnvelope::PatchCounters& after = zlMeshEnvelope::s_patchCounters;
        EXPECT_EQ(after.patches - before.patches, static_cast<int>(envelope->GetPatchArray(0).m_patches.size()));
        EXPECT_EQ(after.triangles - before.triangles, static_cast<int>(faces.size() / 3));
        EXPECT_EQ(after.patchVertices - before.patchVertices,
                  static_cast<int>(device.m_extension.m_patchVertices.size()));

        std::vector<DrawnTriangle> patched;
        for (const zlMeshEnvelope::Patch& patch : envelope->GetPatchArray(0).m_patches)
        {
            const auto* recorded = static_cast<const RecordedGeometrySet*>(patch.m_geometry);
            patched.insert(patched.end(), recorded->GetTriangles().begin(), recorded->GetTriangles().end());
            EXPECT_LE(patch.m_paletteSize, 5);
        }
        zlFaceSet original(zlFaceSet::PrimitiveType_TriangleList, faces.data(), static_cast<int>(faces.size()));
        // This has to come before the second Optimise, which drops the vertex set that is
        // dereferenced here.
        EXPECT_EQ(Corners(patched), Corners(ResolveTriangles(*envelope->GetVertexSet(), original)));
        for (const zlAnimationDeviceExtension::PatchVertex& vertex : device.m_extension.m_patchVertices)
        {
            float total = 0.0f;
            for (const float weight : vertex.weights)
            {
                total += weight;
            }
            EXPECT_NEAR(total, 1.0f, 1e-6f) << vertex.vertexIndex;
        }

        // Switched on, the hardware path drops the vertex set, compiles nothing and draws nothing.
        zlMeshEnvelope::s_hardwareAccelerationEnabled = true;
        envelope->Optimise(info);
        EXPECT_EQ(envelope->GetVertexSet(), nullptr);
        EXPECT_TRUE(envelope->GetElement(0).HasAttribute(zlMeshElementAttribute_NeverCompile));
        // Clearing the record leaves only the calls that Render itself makes.
        device.ClearCalls();
        envelope->Render();
        EXPECT_TRUE(device.GetCalls().empty());
        zlMeshEnvelope::s_hardwareAccelerationEnabled = false;
    }
    // The block above has ended, so the root and its envelope are gone and the patches must have
    // been returned to the extension.
    EXPECT_EQ(device.m_extension.m_live, 0);
    EXPECT_EQ(device.m_extensionsDeleted, 1);
}

TEST(AnimationExtension, TweensDrawTheirKeyGeometryThroughTheExtension)
{
    AnimationDevice device;
    // Set before Optimise, which is where the tween gets its proxy geometry.
    zlMeshVertexTween::s_hardwareAccelerationEnabled = true;
    {
        zlMeshVertexTween tween;
        tween.SetVertexSet(Line(3));
        const unsigned short triangle[] = {0, 1, 2};
        tween.CreateElement(new zlFaceSet(zlFaceSet::PrimitiveType_TriangleList, triangle, 3), zlMaterialDefault,
                            nullptr);
        tween.SetKeyCount(3);
        zlSceneOptimiserInfo info(0x2);
        tween.Optimise(info);
        const auto* proxy = dynamic_cast<const zlGeometrySetTweenProxy*>(tween.GetElement(0).GetGeometrySet());
        // The cast gives null for any other kind of geometry set, so this stops the test before
        // the proxy is dereferenced.
        ASSERT_NE(proxy, nullptr);
        EXPECT_EQ(proxy->GetKeyCount(), 3);
        EXPECT_EQ(device.m_extension.m_live, 3);
        tween.SetShapeValue(1.5f);
        tween.Render();
        // Three keys give three live geometries. A shape value of 1.5 lies halfway between keys 1
        // and 2, so the extension gets the fraction 0.5 and not the whole value, and gets it once
        // for the one Render.
        EXPECT_EQ(device.m_extension.m_drawnFractions, (std::vector<float>{0.5f}));
    }
    zlMeshVertexTween::s_hardwareAccelerationEnabled = false;
    EXPECT_EQ(device.m_extension.m_live, 0);
    EXPECT_EQ(device.m_extensionsDeleted, 1);
}
