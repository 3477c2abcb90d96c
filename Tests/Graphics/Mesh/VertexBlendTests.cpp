/*
 * Tests two meshes that compute their vertices in software: one adds weighted target sets to a
 * base, the other mixes two neighbouring keys picked by a shape value. Settings take effect when
 * the mesh is rendered, so a test sets weights or a shape value, renders, and then reads positions
 * from the mesh's vertex set. Small sets with simple coordinates let the expected vectors be
 * worked out by hand. Further tests check that records, clones, transforms and vertex reduction
 * treat the base or the keys together with the visible vertices.
 */
#include "ML_Transform.h"
#include "NodeRecord.h"
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"
#include "RecordingDevice.h"
#include "VertexSetReading.h"
#include "ZL_FaceSet.h"
#include "ZL_MeshVertexBlend.h"
#include "ZL_MeshVertexTween.h"
#include "ZL_SceneOptimiser.h"
#include "ZL_SurfaceProperties.h"
#include "ZL_VertexIteratorGroup.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr int c_vertices = 4;
constexpr uint32_t c_attributes =
    zlVertexSet::Attribute_Position | zlVertexSet::Attribute_Normal | zlVertexSet::Attribute_TextureCoords;

/// A set whose vertex i lies at (i, 0, 0) plus `offset`, with normal +z and coordinates (i / 4, 1).
zlVertexSet* MakeSet(const mlVector3D& offset, uint32_t attributes = c_attributes)
{
    // Needs a live RecordingDevice, like the helpers that draw.
    zlVertexSet* set = zlRenderDeviceBase::s_instance->CreateVertexSet(c_vertices, attributes);
    zlVertexIteratorGroup group(*set, zlVertexSet::AccessMode_Write);
    for (int index = 0; index < c_vertices; ++index)
    {
        group.m_position[index] = mlVector3D(static_cast<float>(index), 0.0f, 0.0f) + offset;
        // Normals and coordinates are written only if the set has them, so callers may ask for
        // positions alone.
        if (!group.m_normal.IsNull())
        {
            group.m_normal[index] = mlVector3D(0.0f, 0.0f, 1.0f);
        }
        if (!group.m_textureCoords.IsNull())
        {
            group.m_textureCoords[index][0] = mlVector2D(static_cast<float>(index) * 0.25f, 1.0f);
        }
    }
    set->Unlock();
    return set;
}

// A template, so the calls are made on the concrete mesh type and one helper serves the blend, the
// tween and the plain surface.
template <typename Mesh>
void Build(Mesh& mesh, zlVertexSet* set)
{
    // Two triangles sharing the edge between vertices 1 and 2; a drawing of them shows up as six
    // indices.
    const unsigned short faces[] = {0, 1, 2, 2, 1, 3};
    mesh.SetVertexSet(set);
    mesh.CreateElement(new zlFaceSet(zlFaceSet::PrimitiveType_TriangleList, faces, 6), zlMaterialDefault, nullptr);
}

}  // namespace

TEST(MeshVertexBlend, TargetsAddTheirWeightedPositionsToTheBase)
{
    RecordingDevice device;
    zlMeshVertexBlend blend;
    Build(blend, MakeSet(mlVector3D(0.0f, 0.0f, 0.0f)));
    zlVertexSet* first = MakeSet(mlVector3D(0.0f, 4.0f, 0.0f));
    zlVertexSet* second = MakeSet(mlVector3D(0.0f, 0.0f, 8.0f));
    blend.AddVertexBlend(first, 0.5f);
    blend.AddVertexBlend(second, 0.25f);
    // A target of weight zero is not stored, so the count stays at 2.
    blend.AddVertexBlend(second, 0.0f);
    EXPECT_EQ(blend.GetTargetCount(), 2);
    blend.Render();
    // base (3, 0, 0) + 0.5 (3, 4, 0) + 0.25 (3, 0, 8)
    EXPECT_EQ(ReadPosition(*blend.GetVertexSet(), 3), mlVector3D(5.25f, 2.0f, 2.0f));
    EXPECT_FALSE(device.GetCalls("RenderPrimitive(3, 6)").empty());

    // With the targets gone the vertex returns to its base place, so a drawing starts from the
    // base and not from the previous result.
    blend.ClearVertexBlends();
    blend.Render();
    EXPECT_EQ(ReadPosition(*blend.GetVertexSet(), 3), mlVector3D(3.0f, 0.0f, 0.0f));
    // The test still holds its own references to the targets and must release them; the base set
    // was handed over to the mesh.
    first->Release();
    second->Release();
}

TEST(MeshVertexBlend, TextureScaleAppliesAtTheNextDrawingOnly)
{
    RecordingDevice device;
    zlMeshVertexBlend blend;
    Build(blend, MakeSet(mlVector3D(0.0f, 0.0f, 0.0f)));
    blend.Render();
    blend.SetTextureScaleU(2.0f);
    // Setting the scale leaves the vertices alone: u of vertex 3 is still 0.75 here and becomes
    // 1.5 with the next Render.
    EXPECT_EQ(ReadTextureCoords(*blend.GetVertexSet(), 3).x, 0.75f);
    blend.Render();
    EXPECT_EQ(ReadTextureCoords(*blend.GetVertexSet(), 3).x, 1.5f);
    blend.SetTextureOffsetU(0.25f);
    blend.Render();
    // The result is 1.0 and not 1.5 + 0.25 = 1.75, so the offset is not simply added to the
    // coordinates left by the previous drawing.
    EXPECT_EQ(ReadTextureCoords(*blend.GetVertexSet(), 3).x, 1.0f);

    // Without coordinates the texture step has nothing to do.
    zlMeshVertexBlend bare;
    Build(bare, MakeSet(mlVector3D(0.0f, 0.0f, 0.0f), zlVertexSet::Attribute_Position));
    bare.SetTextureScaleU(2.0f);
    bare.Render();
    EXPECT_NE(bare.GetBase(), nullptr);
}

TEST(MeshVertexBlend, TransformingMovesTheBaseToo)
{
    RecordingDevice device;
    zlMeshVertexBlend blend;
    Build(blend, MakeSet(mlVector3D(0.0f, 0.0f, 0.0f)));
    blend.Render();
    // A move by 10 along z, with no rotation and a scale of 1.
    blend.TransformCoordinates(mlTransform(mlQuaternion(), mlVector3D(0.0f, 0.0f, 10.0f), 1.0f));
    zlVertexSet* target = MakeSet(mlVector3D(0.0f, 0.0f, 0.0f));
    blend.AddVertexBlend(target, 1.0f);
    blend.Render();
    // Base (1, 0, 10) plus target (1, 0, 0). Had only the visible vertices been moved, this
    // drawing would have put z back to 0.
    EXPECT_EQ(ReadPosition(*blend.GetVertexSet(), 1), mlVector3D(2.0f, 0.0f, 10.0f));
    target->Release();
}

TEST(MeshVertexBlend, OptimisingKeepsEverythingForSoftwareDrawing)
{
    RecordingDevice device;
    zlMeshVertexBlend blend;
    Build(blend, MakeSet(mlVector3D(0.0f, 0.0f, 0.0f)));
    blend.CreateElement(nullptr, zlMaterialDefault, nullptr);
    // Element 1 has no surface properties that could carry KeepFloats, so for it the mark on the
    // element itself is checked.
    blend.GetElement(1).DeleteSurfaceProperties();
    zlSceneOptimiserInfo info(0x2 | 0x80 | 0x100 | 0x20000);
    blend.Optimise(info);
    EXPECT_NE(blend.GetVertexSet(), nullptr);
    EXPECT_NE(blend.GetElement(0).GetFaceSet(), nullptr);
    // No geometry set may be built, because the vertices change between drawings; the vertex set
    // and the faces have to remain for the software path.
    EXPECT_EQ(blend.GetElement(0).GetGeometrySet(), nullptr);
    EXPECT_TRUE(blend.GetElement(0).GetSurfaceProperties()->HasAttribute(zlSurfaceAttribute_KeepFloats));
    EXPECT_TRUE(blend.GetElement(1).HasAttribute(zlMeshElementAttribute_NeverCompile));
}

TEST(MeshVertexBlend, RecordsAndClonesGetABaseOfTheirOwn)
{
    RecordingDevice device;
    zlMeshVertexBlend blend;
    Build(blend, MakeSet(mlVector3D(0.0f, 1.0f, 0.0f)));
    for (const bool binary : {true, false})
    {
        zlMeshVertexBlend read;
        ASSERT_TRUE(
            nodeRecord::Read(nodeRecord::Write(blend, "MeshVertexBlend", binary), read, "MeshVertexBlend", binary));
        ASSERT_NE(read.GetBase(), nullptr);
        // The base is rebuilt from the vertices in the record: the offset of 1 in y shows that it
        // is filled and not just allocated.
        EXPECT_EQ(ReadPosition(*read.GetBase(), 2), mlVector3D(2.0f, 1.0f, 0.0f));
        EXPECT_EQ(read.GetElementCount(), 1);
    }
    zlVertexSet* target = MakeSet(mlVector3D(0.0f, 0.0f, 0.0f));
    blend.AddVertexBlend(target, 1.0f);
    zlMeshVertexBlend clone;
    blend.CloneData(clone);
    // The clone has its own vertex set, so drawing one mesh does not move the other. The targets
    // are not carried over.
    EXPECT_NE(clone.GetVertexSet(), blend.GetVertexSet());
    EXPECT_EQ(clone.GetTargetCount(), 0);
    ASSERT_NE(clone.GetBase(), nullptr);
    target->Release();
}

TEST(MeshVertexTween, ShapeValuesPickAKeyPairAndAFraction)
{
    RecordingDevice device;
    zlMeshVertexTween tween;
    Build(tween, MakeSet(mlVector3D(0.0f, 0.0f, 0.0f)));
    tween.SetKeyCount(5);
    const struct
    {
        float shape;
        int key;
        // Five keys form four pairs, so the key index ends at 3 and shape 4.0 is the far end of
        // that pair: key 3, fraction 1. Values beyond either end are held there, 9.5 like 4.0 and
        // -0.5 like 0.
        float fraction;
    } cases[] = {{2.25f, 2, 0.25f}, {4.0f, 3, 1.0f}, {9.5f, 3, 1.0f}, {-0.5f, 0, 0.0f}, {0.0f, 0, 0.0f}};
    for (const auto& c : cases)
    {
        tween.SetShapeValue(c.shape);
        EXPECT_EQ(tween.GetKeyIndex(), c.key) << c.shape;
        EXPECT_EQ(tween.GetFraction(), c.fraction) << c.shape;
    }
}

TEST(MeshVertexTween, DrawingMixesTwoKeysAndRecordsHoldKeyZero)
{
    RecordingDevice device;
    zlMeshVertexTween tween;
    Build(tween, MakeSet(mlVector3D(0.0f, 0.0f, 0.0f)));
    tween.SetKeyCount(3);
    for (int index = 0; index < c_vertices; ++index)
    {
        // Key 0 is left as the vertex set gave it; keys 1 and 2 get the same value for each
        // vertex.
        tween.GetKey(1).m_positions[static_cast<size_t>(index)] = mlVector3D(0.0f, 4.0f, 0.0f);
        tween.GetKey(2).m_positions[static_cast<size_t>(index)] = mlVector3D(0.0f, 8.0f, 4.0f);
        tween.GetKey(2).m_normals[static_cast<size_t>(index)] = mlVector3D(1.0f, 0.0f, 0.0f);
    }
    tween.SetShapeValue(1.25f);
    tween.Render();
    // Shape 1.25 is a quarter of the way from key 1 to key 2: y = 4 + 0.25 * 4 = 5 and z = 0 +
    // 0.25 * 4 = 1.
    EXPECT_EQ(ReadPosition(*tween.GetVertexSet(), 2), mlVector3D(0.0f, 5.0f, 1.0f));

    for (const bool binary : {true, false})
    {
        zlMeshVertexTween read;
        ASSERT_TRUE(
            nodeRecord::Read(nodeRecord::Write(tween, "MeshVertexTween", binary), read, "MeshVertexTween", binary));
        ASSERT_EQ(read.GetKeyCount(), 3);
        // The written mesh was showing the mix (0, 5, 1) at this vertex, yet the record gives (2,
        // 0, 0), which is key 0. The drawn state must not end up in the record, or key 0 would
        // change with each save.
        EXPECT_EQ(ReadPosition(*read.GetVertexSet(), 2), mlVector3D(2.0f, 0.0f, 0.0f));
        EXPECT_EQ(read.GetKey(2).m_positions[1], mlVector3D(0.0f, 8.0f, 4.0f));
        EXPECT_EQ(read.GetKey(2).m_normals[3], mlVector3D(1.0f, 0.0f, 0.0f));
    }

    zlMeshVertexTween single;
    Build(single, MakeSet(mlVector3D(0.0f, 0.0f, 0.0f)));
    single.SetKeyCount(1);
    // One key makes no pair to mix, so the shape value has no effect and the mesh draws key 0.
    single.SetShapeValue(3.0f);
    single.Render();
    EXPECT_EQ(ReadPosition(*single.GetVertexSet(), 2), mlVector3D(2.0f, 0.0f, 0.0f));
}

TEST(MeshVertexTween, VerticesMergeOnlyWhenEveryKeyAgrees)
{
    RecordingDevice device;
    zlMeshVertexTween tween;
    zlVertexSet* set =
        MakeSet(mlVector3D(0.0f, 0.0f, 0.0f), zlVertexSet::Attribute_Position | zlVertexSet::Attribute_Normal);
    {
        zlVertexIterator<mlVector3D> positions;
        set->LockPosition(zlVertexSet::AccessMode_Write, 0, c_vertices - 1, positions);
        // In the vertex set, 0 and 1 now coincide, and so do 2 and 3.
        positions[1] = positions[0];
        positions[3] = positions[2];
        set->Unlock();
    }
    Build(tween, set);
    tween.SetKeyCount(2);
    // Key 1 separates 0 from 1 but keeps 2 and 3 together, so only the second pair may merge and
    // three vertices remain. The key arrays have to shrink and be renumbered with the vertex set.
    tween.GetKey(1).m_positions = {mlVector3D(0, 0, 0), mlVector3D(0, 0, 1), mlVector3D(5, 0, 0), mlVector3D(5, 0, 0)};
    tween.ReduceVertexSet(nullptr);
    EXPECT_EQ(tween.GetVertexSet()->GetVertexCount(), 3);
    EXPECT_EQ(tween.GetKey(1).m_positions.size(), 3u);
    EXPECT_EQ(tween.GetKey(1).m_positions[2], mlVector3D(5.0f, 0.0f, 0.0f));
    tween.TransformCoordinates(mlTransform(mlQuaternion(), mlVector3D(1.0f, 0.0f, 0.0f), 1.0f));
    // The transform has to move the stored keys as well as the vertex set: 5 + 1 = 6.
    EXPECT_EQ(tween.GetKey(1).m_positions[2], mlVector3D(6.0f, 0.0f, 0.0f));
}

// Writes the older layout by hand, field by field. The order of the calls is the format, so it
// must not change.
TEST(MeshVertexTween, VersionTwoRecordsHoldTheWholeMeshInABlock)
{
    RecordingDevice device;
    zlMeshSurface mesh;
    Build(mesh, MakeSet(mlVector3D(0.0f, 0.0f, 0.0f)));
    mesh.SetPosition(mlVector3D(7.0f, 8.0f, 9.0f));
    qlTestOutput output(true);
    {
        qlSerialiser serialiser(&output.Stream());
        serialiser.BeginBlock("MeshVertexTween", nullptr);
        serialiser.TextFormatting("VertexTween Version\t");
        int version = 2;
        serialiser.Serialise(version);
        serialiser.BeginBlock("meshSurface", nullptr);
        mesh.SerialiseData(serialiser);
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
        // Two keys are announced but only key 1 follows, with its index in front. Key 0 comes from
        // the vertex set of the mesh block.
        int keyCount = 2;
        serialiser.Serialise(keyCount);
        serialiser.BeginBlock("keyArray", nullptr);
        int key = 1;
        serialiser.Serialise(key);
        // Eight triples: 0 to 3 are the positions and 4 to 7 the normals. Position 3 is therefore
        // (3, 1, 2) and normal 0 is (4, 1, 2).
        for (int index = 0; index < 2 * c_vertices; ++index)
        {
            float values[3] = {static_cast<float>(index), 1.0f, 2.0f};
            for (float& value : values)
            {
                serialiser.Serialise(value);
            }
        }
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
        ASSERT_TRUE(serialiser.Good());
    }
    const std::vector<unsigned char> bytes = output.Bytes();
    auto input = qlTestInput(true, std::string(bytes.begin(), bytes.end()));
    qlSerialiser serialiser(input.get());
    zlMeshVertexTween read;
    // SerialiseData handles the contents alone, so the test opens and closes the outer block
    // around it, as it did when writing.
    serialiser.BeginBlock("MeshVertexTween", nullptr);
    read.SerialiseData(serialiser);
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
    ASSERT_TRUE(serialiser.Good());
    // The node's position comes from inside the mesh block, so reading takes over the whole
    // surface and not just its vertices.
    EXPECT_EQ(read.GetLocalToParentTransform().GetTranslation(), mlVector3D(7.0f, 8.0f, 9.0f));
    ASSERT_EQ(read.GetKeyCount(), 2);
    EXPECT_EQ(read.GetKey(0).m_positions[3], mlVector3D(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(read.GetKey(1).m_positions[3], mlVector3D(3.0f, 1.0f, 2.0f));
    EXPECT_EQ(read.GetKey(1).m_normals[0], mlVector3D(4.0f, 1.0f, 2.0f));
}
