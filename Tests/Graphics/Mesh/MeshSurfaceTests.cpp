/*
 * Drives zlMeshSurface against a RecordingDevice and judges it from outside: by the triangles that
 * reach the device, the calls logged on the way, and the indices and vertex counts left in the
 * mesh. Helpers build meshes with distinct vertex positions, so drawings made by different paths
 * can be compared as sorted triangles. The tests take such meshes through compiling, stripping,
 * merging, vertex reduction, records and software drawing. The device must exist before a mesh is
 * built, because vertex sets are created through the global device pointer, and it must outlive
 * the meshes.
 */
#include "MemoryVertexSet.h"
#include "NodeRecord.h"
#include "RecordingDevice.h"
#include "ZL_FaceSet.h"
#include "ZL_GenTriStrip.h"
#include "ZL_MeshOptimiseOptions.h"
#include "ZL_MeshSurface.h"
#include "ZL_SceneOptimiser.h"
#include "ZL_SurfaceProperties.h"
#include "ZL_VertexIteratorGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Indices = std::vector<unsigned short>;
constexpr uint32_t c_positionsAndNormals = zlVertexSet::Attribute_Position | zlVertexSet::Attribute_Normal;

/// A vertex set of `count` vertices at (i, i², 0) with normals +z, in the device's set.
zlVertexSet* MakePositions(int count, uint32_t attributes = c_positionsAndNormals)
{
    // Goes through the global device, so the calling test must already have constructed its
    // RecordingDevice.
    zlVertexSet* set = zlRenderDeviceBase::s_instance->CreateVertexSet(count, attributes);
    zlVertexIteratorGroup group(*set, zlVertexSet::AccessMode_Write);
    for (int index = 0; index < count; ++index)
    {
        const float f = static_cast<float>(index);
        // The points lie on a parabola: vertex 3 is (3, 9, 0). Distinct indices give distinct
        // positions and no three lie on one line, so a drawn triangle identifies its three
        // vertices. The largest square used, 2099 * 2099 = 4405801, is still exact in a float.
        group.m_position[index] = mlVector3D(f, f * f, 0.0f);
        // The iterator is null when the set was created without Attribute_Normal, as in the
        // texture coordinate test.
        if (!group.m_normal.IsNull())
        {
            group.m_normal[index] = mlVector3D(0.0f, 0.0f, 1.0f);
        }
    }
    set->Unlock();
    return set;
}

// The face set has to copy the indices, since callers pass temporaries that die with the
// statement. Strip sets hold runs led by their length: {3, 0, 1, 2} is one strip of three
// vertices, not four indices.
zlFaceSet* Faces(zlFaceSet::PrimitiveType type, const Indices& indices)
{
    return new zlFaceSet(type, indices.data(), static_cast<int>(indices.size()));
}

/// The triangles drawn, each turned to start at its smallest position and then sorted: the picture, whatever the
/// order of drawing.
std::vector<DrawnTriangle> Picture(std::vector<DrawnTriangle> triangles)
{
    const auto before = [](const mlVector3D& a, const mlVector3D& b) {
        return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
    };
    for (DrawnTriangle& triangle : triangles)
    {
        // Rotating keeps the winding: (b, c, a) becomes (a, b, c), while the flipped (a, c, b)
        // stays different. A path that turns a triangle over therefore changes the picture.
        std::rotate(triangle.begin(), std::min_element(triangle.begin(), triangle.end(), before), triangle.end());
    }
    // Sorting removes nothing, so a triangle drawn twice still shows up as a difference.
    std::sort(triangles.begin(), triangles.end(), [&](const DrawnTriangle& a, const DrawnTriangle& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), before);
    });
    return triangles;
}

/// A mesh of three elements over a 20 by 20 grid (indices 0 to 399): a list, a strip set and a list.
std::unique_ptr<zlMeshSurface> GridMesh()
{
    constexpr int side = 20;
    Indices first;
    Indices second;
    Indices third;
    // Both loops stop one short of the side, because a cell needs the next row and column: 19 * 19
    // cells of two triangles make 722.
    for (int row = 0; row + 1 < side; ++row)
    {
        for (int column = 0; column + 1 < side; ++column)
        {
            const auto at = [](int r, int c) { return static_cast<unsigned short>(r * side + c); };
            // Rows 0 to 5, 6 to 11 and 12 to 18 give 228, 228 and 266 triangles.
            Indices& target = row < 6 ? first : row < 12 ? second : third;
            // Cell (0, 0) becomes 0, 20, 1 and 1, 20, 21, both wound the same way round.
            target.insert(target.end(), {at(row, column), at(row + 1, column), at(row, column + 1), at(row, column + 1),
                                         at(row + 1, column), at(row + 1, column + 1)});
        }
    }
    // The second part is handed over as a triangle list but stored as strips, so the mesh mixes
    // both primitive types. The element later gets a heap copy, because this set is a local.
    zlFaceSet strips(zlFaceSet::PrimitiveType_TriangleStrip);
    strips.Add(zlFaceSet::PrimitiveType_TriangleList, second.data(), static_cast<int>(second.size()), false);
    zlMaterial red;
    // Gives the middle element a material of its own, which the record test looks for after
    // reading.
    red.diffuseGreen = 0.0f;
    // The constructor makes element 0 from this face set; the two CreateElement calls below bring
    // the count to three.
    auto mesh = std::make_unique<zlMeshSurface>(MakePositions(side * side),
                                                Faces(zlFaceSet::PrimitiveType_TriangleList, first));
    mesh->CreateElement(new zlFaceSet(strips), red, nullptr);
    mesh->CreateElement(Faces(zlFaceSet::PrimitiveType_TriangleList, third), zlMaterialDefault, nullptr);
    return mesh;
}

// Clears the triangles but not the logged calls, so a test that counts calls has to clear those
// itself.
std::vector<DrawnTriangle> Draw(RecordingDevice& device, zlMeshSurface& mesh)
{
    device.ClearDrawnTriangles();
    mesh.Render();
    return Picture(device.GetDrawnTriangles());
}

/// Refuses element `refused`; `skips` says whether that stops the mesh.
class RefusingBehaviour : public zlMeshElementBehaviour
{
public:
    RefusingBehaviour(int refused, bool skips) : m_refused(refused), m_skips(skips) {}
    bool Render(zlMeshSurface&, zlMeshElement&, int index) override { return index != m_refused; }
    bool SkipsRefusedElement() const override { return m_skips; }

private:
    int m_refused = 0;
    bool m_skips = false;
};

// Returns the raw array, so for a strip set the run lengths appear among the vertex indices.
Indices Entries(const zlFaceSet& faceSet)
{
    return Indices(faceSet.GetIndexArray(), faceSet.GetIndexArray() + faceSet.GetIndexCount());
}
}  // namespace

TEST(MeshSurface, DirectCompiledAndStrippedMeshesDrawTheSamePicture)
{
    RecordingDevice device;
    auto mesh = GridMesh();
    const std::vector<DrawnTriangle> direct = Draw(device, *mesh);
    ASSERT_EQ(direct.size(), 19u * 19u * 2u);
    // The open bracket in the filter keeps RenderGeometrySet and RenderPrimitive calls out of the
    // count.
    EXPECT_EQ(device.GetCalls("Render(").size(), 3u);

    auto stripped = GridMesh();
    for (int index = 0; index < stripped->GetElementCount(); ++index)
    {
        zlMeshElement& element = stripped->GetElement(index);
        zlFaceSet::PrimitiveType type = element.GetFaceSet()->GetPrimitiveType();
        int count = element.GetFaceSet()->GetIndexCount();
        // Type and count go in describing the old faces and come back describing the returned
        // array. The array belongs to the caller, and the unique_ptr frees it at the end of each
        // pass, after the new face set has been built from it.
        std::unique_ptr<unsigned short[]> strips(
            GenTriStrip_Optimise(&type, &count, element.GetFaceSet()->GetIndexArray(), true, index == 1, nullptr));
        // SetFaceSet hands back the face set it replaces, and the caller must delete it.
        delete element.SetFaceSet(new zlFaceSet(type, strips.get(), count));
    }
    EXPECT_TRUE(Draw(device, *stripped) == direct);

    for (zlMeshSurface* compiled : {mesh.get(), stripped.get()})
    {
        // With these flags the mesh gives up its vertex set and face sets, so the picture compared
        // below can come only from the geometry sets.
        zlSceneOptimiserInfo info(zlMeshOptimise_BuildGeometrySets | zlMeshOptimise_BuildStateBlocks |
                                  zlMeshOptimise_DropFaceSets | zlMeshOptimise_DropVertexSet);
        compiled->Optimise(info);
        EXPECT_EQ(compiled->GetVertexSet(), nullptr);
        EXPECT_EQ(compiled->GetElement(1).GetFaceSet(), nullptr);
        // Drops the calls logged while compiling; otherwise they could be counted with those of
        // the drawing.
        device.ClearCalls();
        EXPECT_TRUE(Draw(device, *compiled) == direct);
        EXPECT_EQ(device.GetCalls("RenderGeometrySet").size(), 3u);
        EXPECT_EQ(device.GetCalls("SetStateBlock").size(), 3u);
    }
    // Both meshes go before the count is read, which shows that they release the sets they were
    // given or had built.
    mesh.reset();
    stripped.reset();
    EXPECT_EQ(device.GetLiveSetCount(), 0);
}

// Four elements are drawn with element 2 refused. Stopping there leaves elements 0 and 1, two
// calls; skipping it leaves 0, 1 and 3, three calls.
TEST(MeshSurface, ARefusedElementStopsTheMeshUnlessItsBehaviourSkipsIt)
{
    RecordingDevice device;
    const Indices triangle = {0, 1, 2};
    zlMeshSurface mesh(MakePositions(3), Faces(zlFaceSet::PrimitiveType_TriangleList, triangle));
    for (int index = 1; index < 4; ++index)
    {
        mesh.CreateElement(Faces(zlFaceSet::PrimitiveType_TriangleList, triangle), zlMaterialDefault, nullptr);
    }
    mesh.AttachElementBehaviour(new RefusingBehaviour(2, false));
    device.ClearCalls();
    mesh.Render();
    EXPECT_EQ(device.GetCalls("Render(").size(), 2u);

    mesh.AttachElementBehaviour(new RefusingBehaviour(2, true));
    device.ClearCalls();
    mesh.Render();
    EXPECT_EQ(device.GetCalls("Render(").size(), 3u);

    mesh.AttachElementBehaviour(new RefusingBehaviour(2, false));
    device.ClearCalls();
    // The software path passes over the refused element and goes on, even though this behaviour
    // does not ask for skipping: three elements are drawn, not two. Option 15 is switched on and
    // off once around the whole mesh, not once per element.
    mesh.RenderImmediateSlow();
    EXPECT_EQ(device.GetCalls("RenderPrimitive(3, 3)").size(), 3u);
    EXPECT_EQ(device.GetCalls("SetRenderOption(15"),
              (std::vector<std::string>{"SetRenderOption(15, 1)", "SetRenderOption(15, 0)"}));
}

TEST(MeshSurface, ReducingMergesDuplicatesAndRemapsEveryFaceSet)
{
    RecordingDevice device;
    zlVertexSet* set = MakePositions(4);
    {
        zlVertexIterator<mlVector3D> positions;
        // The range is given by first and last index, both included, so 0 to 3 covers the four
        // vertices.
        set->LockPosition(zlVertexSet::AccessMode_Write, 0, 3, positions);
        positions[2] = positions[0];
        // Vertex 2 is an exact copy of vertex 0, but vertex 3 is 0.0005 away from vertex 1. They
        // still merge, so the comparison of positions has a tolerance.
        positions[3] = positions[1] + mlVector3D(0.0005f, 0.0f, 0.0f);
        set->Unlock();
    }
    zlMeshSurface mesh(set, Faces(zlFaceSet::PrimitiveType_TriangleList, {0, 1, 2, 2, 3, 0}));
    // The leading 3 is the run length and the second 3 a vertex. Remapping must change the vertex
    // to 1 and leave the length alone, giving {3, 1, 0, 1}.
    mesh.CreateElement(Faces(zlFaceSet::PrimitiveType_TriangleStrip, {3, 3, 2, 1}), zlMaterialDefault, nullptr);
    // One entry per vertex of the set before reduction; it receives the new index of each old
    // vertex.
    int map[4] = {};
    mesh.ReduceVertexSet(map);
    EXPECT_EQ(std::vector<int>(map, map + 4), (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(mesh.GetVertexSet()->GetVertexCount(), 2);
    // Triangles that have collapsed, such as 0, 1, 0, stay in the list; reduction renumbers but
    // does not remove faces.
    EXPECT_EQ(Entries(*mesh.GetElement(0).GetFaceSet()), (Indices{0, 1, 0, 0, 1, 0}));
    EXPECT_EQ(Entries(*mesh.GetElement(1).GetFaceSet()), (Indices{3, 1, 0, 1}));

    zlMeshSurface empty;
    // A mesh without a vertex set and a caller without a map are both accepted.
    empty.ReduceVertexSet(nullptr);
    EXPECT_EQ(empty.GetVertexSet(), nullptr);
}

TEST(MeshSurface, ReducingACompiledSetComparesItsNormals)
{
    RecordingDevice device;
    // The cast relies on RecordingDevice creating MemoryVertexSet objects; ConvertNormals below is
    // called through that type.
    auto* set = static_cast<MemoryVertexSet*>(MakePositions(2));
    {
        zlVertexIteratorGroup group(*set, zlVertexSet::AccessMode_Write);
        group.m_position[1] = group.m_position[0];
        // The two vertices now share a position and differ in the normal alone, +z against +x. If
        // the converted normals were left out of the comparison, they would merge into one.
        group.m_normal[1] = mlVector3D(1.0f, 0.0f, 0.0f);
        set->Unlock();
    }
    set->ConvertNormals();
    zlMeshSurface mesh(set, Faces(zlFaceSet::PrimitiveType_TriangleList, {0, 1, 0}));
    mesh.ReduceVertexSet(nullptr);
    ASSERT_EQ(mesh.GetVertexSet()->GetVertexCount(), 2);
    zlVertexIterator<mlVector3D> normals;
    mesh.GetVertexSet()->LockNormal(zlVertexSet::AccessMode_Read, 0, 1, normals);
    ASSERT_FALSE(normals.IsNull());
    EXPECT_EQ(normals[1], mlVector3D(1.0f, 0.0f, 0.0f));
    mesh.GetVertexSet()->Unlock();
}

TEST(MeshSurface, TextureCoordinatesMoveByEvenStepsUnlessClamped)
{
    RecordingDevice device;
    for (const bool clampU : {false, true})
    {
        zlVertexSet* set = MakePositions(2, zlVertexSet::Attribute_Position | zlVertexSet::Attribute_TextureCoords);
        zlVertexIterator<zlVertexSet::TextureCoords> coords;
        set->LockTextureCoords(zlVertexSet::AccessMode_Write, 0, 1, coords);
        coords[0][0] = mlVector2D(10.2f, -3.5f);
        // The u values 10.2 and 11.8 move down by 10, and the v values -3.5 and -4.5 move up by 4,
        // so -4.5 becomes -0.5.
        coords[1][0] = mlVector2D(11.8f, -4.5f);
        set->Unlock();
        zlMeshSurface mesh(set, Faces(zlFaceSet::PrimitiveType_TriangleList, {0, 1, 0}));
        mesh.CreateElement(nullptr, zlMaterialDefault, nullptr);
        // Clamping is set on element 1, which has no faces, yet it holds u still for the shared
        // vertex set. Value 2 stops u alone: v is expected to move in both passes.
        mesh.GetElement(1).GetSurfaceProperties()->GetRenderStateGroup().SetTextureClamp(clampU ? 2 : 0);
        mesh.OptimiseTextureCoords();
        set->LockTextureCoords(zlVertexSet::AccessMode_Read, 0, 1, coords);
        // Compared exactly, with the subtraction repeated in float, because 10.2f - 10.0f is not
        // the same float as 0.2f.
        EXPECT_EQ(coords[0][0].x, clampU ? 10.2f : 10.2f - 10.0f);
        EXPECT_FLOAT_EQ(coords[1][0].y, -0.5f);
        set->Unlock();
    }
}

TEST(MeshSurface, ElementsMergeOnlyWhenTheirTrianglesCanGoTogether)
{
    RecordingDevice device;
    const Indices triangle = {0, 1, 2};
    zlMeshSurface mesh(MakePositions(3), Faces(zlFaceSet::PrimitiveType_TriangleList, triangle));
    mesh.CreateElement(Faces(zlFaceSet::PrimitiveType_TriangleStrip, {3, 0, 1, 2}), zlMaterialDefault, nullptr);
    mesh.CreateElement(Faces(zlFaceSet::PrimitiveType_TriangleList, {2, 1, 0}), zlMaterialDefault, nullptr);
    mesh.OptimiseElements();
    ASSERT_EQ(mesh.GetElementCount(), 2);
    // The two lists join across the strip element that stood between them, the later triangles
    // after the earlier ones. The strip remains as element 1.
    EXPECT_EQ(Entries(*mesh.GetElement(0).GetFaceSet()), (Indices{0, 1, 2, 2, 1, 0}));

    // An element without faces takes none of another's; an empty one merges away.
    zlMeshSurface uneven(nullptr, nullptr);
    uneven.CreateElement(Faces(zlFaceSet::PrimitiveType_TriangleList, triangle), zlMaterialDefault, nullptr);
    // There are now three elements, as the constructor makes one even from null: no faces, a list,
    // no faces. The third goes into the first, which leaves two.
    uneven.CreateElement(nullptr, zlMaterialDefault, nullptr);
    uneven.OptimiseElements();
    ASSERT_EQ(uneven.GetElementCount(), 2);
    EXPECT_EQ(uneven.GetElement(0).GetFaceSet(), nullptr);
    EXPECT_NE(uneven.GetElement(1).GetFaceSet(), nullptr);
}

TEST(MeshSurface, RecordsRoundTripAndKeepOnlyTheUpperAttributes)
{
    RecordingDevice device;
    auto mesh = GridMesh();
    mesh->SetMeshAttribute(zlMeshSurfaceAttribute_KeepVertexSet, true);
    // Adds bits in the upper half of the attribute word. They come back from the record, while
    // KeepVertexSet, in the lower half, does not.
    mesh->SetMeshAttribute(static_cast<zlMeshSurfaceAttribute>(0x00050000), true);
    for (const bool binary : {true, false})
    {
        const std::string record = nodeRecord::Write(*mesh, "Mesh", binary);
        ASSERT_FALSE(record.empty());
        // Leaving the lower bits out of the record must not clear them in the mesh being written.
        EXPECT_TRUE(mesh->HasMeshAttribute(zlMeshSurfaceAttribute_KeepVertexSet));

        zlMeshSurface read;
        ASSERT_TRUE(nodeRecord::Read(record, read, "Mesh", binary));
        EXPECT_EQ(read.GetMeshAttributes(), 0x00050000u);
        ASSERT_EQ(read.GetElementCount(), 3);
        EXPECT_EQ(read.GetElement(1).GetSurfaceProperties()->GetMaterial().diffuseGreen, 0.0f);
        EXPECT_TRUE(Draw(device, read) == Draw(device, *mesh));

        int counts[6] = {};
        read.GenerateStats(&counts[0], &counts[1], &counts[2], &counts[3], &counts[4], &counts[5]);
        // The middle element counts by its triangles, not by its strip entries, so the total is
        // 722 as for plain lists.
        EXPECT_EQ(counts[0], 19 * 19 * 2);
        EXPECT_EQ(counts[3], 3);
        EXPECT_EQ(counts[5], 22);
    }
}

TEST(MeshSurface, AFaceSetBeyondTheVertexSetIsDroppedOnReading)
{
    RecordingDevice device;
    zlMeshSurface mesh(MakePositions(3), Faces(zlFaceSet::PrimitiveType_TriangleList, {0, 1, 2}));
    // Index 3 is one past the end of a set of three vertices. Writing lets it through; the reader
    // checks it and drops that face set while keeping the element.
    mesh.CreateElement(Faces(zlFaceSet::PrimitiveType_TriangleList, {0, 1, 3}), zlMaterialDefault, nullptr);
    zlMeshSurface read;
    ASSERT_TRUE(nodeRecord::Read(nodeRecord::Write(mesh, "Mesh", true), read, "Mesh", true));
    EXPECT_NE(read.GetElement(0).GetFaceSet(), nullptr);
    EXPECT_EQ(read.GetElement(1).GetFaceSet(), nullptr);
    // Both drawing paths have to cope with the element that now has no faces.
    read.RenderImmediateSlow();
    read.Render();

    // Without a vertex set in the record there is nothing to check against, and the faces stay.
    mesh.SetVertexSet(nullptr);
    zlMeshSurface drawOnly;
    ASSERT_TRUE(nodeRecord::Read(nodeRecord::Write(mesh, "Mesh", true), drawOnly, "Mesh", true));
    ASSERT_EQ(drawOnly.GetElementCount(), 2);
    EXPECT_NE(drawOnly.GetElement(1).GetFaceSet(), nullptr);
    drawOnly.Render();
}

TEST(MeshSurface, TheSoftwarePathLeavesOutWholeTrianglesPastTheVertexSet)
{
    RecordingDevice device;
    // Face sets built by code may refer to vertex 9 of a set of 6.
    zlMeshSurface mesh(MakePositions(6), Faces(zlFaceSet::PrimitiveType_TriangleList, {0, 1, 2, 3, 9, 4, 3, 4, 5}));
    // The first run, 0, 1, 9, 2, makes two triangles and both use vertex 9, so nothing of it
    // remains. The second run is drawn: one triangle, with the two left from the list, makes
    // three.
    mesh.CreateElement(Faces(zlFaceSet::PrimitiveType_TriangleStrip, {4, 0, 1, 9, 2, 3, 1, 2, 3}), zlMaterialDefault,
                       nullptr);
    zlMeshSurface valid(MakePositions(6), Faces(zlFaceSet::PrimitiveType_TriangleList, {0, 1, 2, 3, 4, 5}));
    valid.CreateElement(Faces(zlFaceSet::PrimitiveType_TriangleStrip, {3, 1, 2, 3}), zlMaterialDefault, nullptr);
    device.ClearDrawnTriangles();
    valid.RenderImmediateSlow();
    const std::vector<DrawnTriangle> expected = Picture(device.GetDrawnTriangles());
    ASSERT_EQ(expected.size(), 3u);
    device.ClearDrawnTriangles();
    mesh.RenderImmediateSlow();
    EXPECT_TRUE(Picture(device.GetDrawnTriangles()) == expected);
}

TEST(MeshSurface, AppendingMovesTheSourceIndicesPastTheTargetVertices)
{
    RecordingDevice device;
    zlMeshSurface target(MakePositions(300), Faces(zlFaceSet::PrimitiveType_TriangleList, {0, 1, 299}));
    zlMeshSurface source(MakePositions(3), Faces(zlFaceSet::PrimitiveType_TriangleStrip, {3, 0, 1, 2}));
    zlMeshSurfaceUtil::AppendMeshSurface(target, source);
    EXPECT_EQ(target.GetVertexSet()->GetVertexCount(), 303);
    ASSERT_EQ(target.GetElementCount(), 2);
    // The source vertices go behind the 300 of the target, so 0, 1, 2 become 300, 301, 302. The
    // leading 3 is a run length and stays.
    EXPECT_EQ(Entries(*target.GetElement(1).GetFaceSet()), (Indices{3, 300, 301, 302}));
    EXPECT_EQ(zlMeshSurfaceUtil::DynamicCastToMeshSurface(&target), &target);
    zlSceneNode plain;
    EXPECT_EQ(zlMeshSurfaceUtil::DynamicCastToMeshSurface(&plain), nullptr);
}

TEST(MeshSurface, TheSoftwarePathDrawsLongStripsInOverlappingPieces)
{
    RecordingDevice device;
    constexpr int length = 2100;
    // The first entry is the run length; the vertex indices follow.
    Indices strip = {length};
    for (int index = 0; index < length; ++index)
    {
        strip.push_back(static_cast<unsigned short>(index));
    }
    zlMeshSurface mesh(MakePositions(length), Faces(zlFaceSet::PrimitiveType_TriangleStrip, strip));
    const std::vector<DrawnTriangle> direct = Draw(device, mesh);
    ASSERT_EQ(direct.size(), static_cast<size_t>(length - 2));
    device.ClearDrawnTriangles();
    device.ClearCalls();
    mesh.RenderImmediateSlow();
    // The pieces share two vertices: 1998 + 104 - 2 = 2100, and 1996 + 102 triangles make the 2098
    // expected. The second piece starts at vertex 1996, an even place in the strip, so the
    // alternating winding carries on; an odd start would flip its triangles and change the
    // picture.
    EXPECT_EQ(device.GetCalls("RenderPrimitive(4, 1998)").size(), 1u);
    EXPECT_EQ(device.GetCalls("RenderPrimitive(4, 104)").size(), 1u);
    EXPECT_TRUE(Picture(device.GetDrawnTriangles()) == direct);
}
