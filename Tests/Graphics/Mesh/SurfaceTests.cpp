/*
 * Tests the surface layer below a mesh: the packed word of render states, the surface properties
 * that derive blend states from texture and opacity, and the mesh element that holds faces,
 * surface, geometry set and state block. Most tests set values, then compare the resulting word,
 * the reference counts or the exact calls logged by a RecordingDevice. Record tests write to a
 * memory stream and read back, in binary and in text form. State shared between tests, such as the
 * default element behaviour, has to be put back before a test ends.
 */
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"
#include "RecordingDevice.h"
#include "ZL_FaceSet.h"
#include "ZL_GeometrySet.h"
#include "ZL_MeshElement.h"
#include "ZL_MeshOptimiseOptions.h"
#include "ZL_MeshSurface.h"
#include "ZL_RenderStateManager.h"
#include "ZL_RenderStatePackedGroup.h"
#include "ZL_SceneOptimiser.h"
#include "ZL_SurfaceProperties.h"
#include "ZL_Texture.h"
#include "ZL_TextureArchive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
/// A texture whose texels have `alphaBits` of alpha.
class AlphaTexture : public zlTexture
{
public:
    explicit AlphaTexture(int alphaBits) : zlTexture("alpha", "alpha.tpl")
    {
        // Sets the pixel format directly, so the alpha depth can be chosen without loading an
        // image.
        m_pixelFormat.alpha.bitCount = static_cast<uint8_t>(alphaBits);
    }
};

/// Writes with `write`, then reads the bytes back with `read`, in the given form.
template <typename Write, typename Read>
bool RoundTrip(bool binary, Write write, Read read)
{
    // Returns false if writing fails, without calling `read`; otherwise the result is the state of
    // the reading serialiser.
    qlTestOutput output(binary);
    {
        // The writing serialiser is destroyed at the end of this block, before the bytes are
        // collected.
        qlSerialiser serialiser(&output.Stream());
        write(serialiser);
        if (!serialiser.Good())
        {
            return false;
        }
    }
    const std::vector<unsigned char> bytes = output.Bytes();
    // Building the string from a range keeps zero bytes, which a binary record may contain.
    auto input = qlTestInput(binary, std::string(bytes.begin(), bytes.end()));
    qlSerialiser serialiser(input.get());
    read(serialiser);
    return serialiser.Good();
}

class FakeBehaviour : public zlMeshElementBehaviour
{
public:
    // The answer decides whether the element keeps the state block it has just recorded.
    bool Optimise(zlMeshSurface&, zlMeshElement&, zlSceneOptimiserInfo&) override { return m_keepBlock; }
    bool m_keepBlock = true;
};
}  // namespace

TEST(RenderStatePackedGroup, FieldsAreSignedAndPackedFromTheTopBitDown)
{
    zlRenderStatePackedGroup group;
    group.Set(zlRenderStatePackedGroup::Field_PixelBlend, 6);
    group.Set(zlRenderStatePackedGroup::Field_CullMode, 1);
    // PixelBlend takes the top five bits, so 6 << 27 is 0x30000000; CullMode 1 lands on bit 12 and
    // adds 0x1000.
    EXPECT_EQ(group.GetWord(), 0x30001000u);
    group.Set(zlRenderStatePackedGroup::Field_TextureClamp, -1);
    EXPECT_EQ(group.GetTextureClamp(), -1);
    group.Set(zlRenderStatePackedGroup::Field_TextureFilter, 3);  // two signed bits hold -2 .. 1
    EXPECT_EQ(group.Get(zlRenderStatePackedGroup::Field_TextureFilter), -1);
    group.SetPixelBlend(17);
    // Five signed bits hold -16 to 15, so 17 wraps to 17 - 32 = -15.
    EXPECT_EQ(group.GetPixelBlend(), -15);

    zlRenderStatePackedGroup other = group;
    other.Set(zlRenderStatePackedGroup::Field_CullMode, 2);
    other.Set(zlRenderStatePackedGroup::Field_TextureFlip, 2);
    // Cull mode and texture flip do not take part in the comparison: groups that differ in them
    // alone are equal. The texture blend does count.
    EXPECT_TRUE(other == group);
    other.SetTextureBlend(2);
    EXPECT_TRUE(other != group);
}

TEST(RenderStatePackedGroup, ApplyingSetsBlendsAndClampInOrder)
{
    RecordingDevice device;
    zlRenderStatePackedGroup group;
    group.SetPixelBlend(2);
    group.SetTextureBlend(4);
    group.SetTextureClamp(3);
    group.Set(zlRenderStatePackedGroup::Field_CullMode, 1);
    // The three values differ, so each call can be matched to its field: pixel blend 2, texture
    // blend 4, then clamp 3. The cull mode is set as well but produces no call here.
    zlRenderStateManager::ApplyStateGroup(group);
    EXPECT_EQ(device.GetCalls(),
              (std::vector<std::string>{"SetRenderState(8, 2)", "SetRenderState(4, 4)", "SetRenderState(6, 3)"}));
}

TEST(RenderStatePackedGroup, RecordsRoundTripAndVersionOneKeepsTheFilter)
{
    zlRenderStatePackedGroup written;
    for (int field = 0; field < zlRenderStatePackedGroup::Field_Count; ++field)
    {
        // Starts at -1 and counts up, so the record has to carry a negative value and neighbouring
        // fields differ. A value too wide for its field is cut on Set, before the words are
        // compared.
        written.Set(static_cast<zlRenderStatePackedGroup::Field>(field), field - 1);
    }
    for (const bool binary : {true, false})
    {
        zlRenderStatePackedGroup read;
        EXPECT_TRUE(RoundTrip(
            binary, [&](qlSerialiser& s) { written.Serialise(s); }, [&](qlSerialiser& s) { read.Serialise(s); }));
        EXPECT_EQ(read.GetWord(), written.GetWord()) << binary;
    }

    // Version 1 had no TextureFilter: the text record of version 2 without that line.
    zlRenderStatePackedGroup older;
    older.SetPixelBlend(2);
    older.SetTextureClamp(1);
    older.Set(zlRenderStatePackedGroup::Field_CullMode, 1);
    qlTestOutput output(false);
    {
        qlSerialiser serialiser(&output.Stream());
        older.Serialise(serialiser);
    }
    std::string version1 = output.Text();
    // The nine characters are the word, the tab and the digit, so the text keeps its length.
    version1.replace(version1.find("Version\t2"), 9, "Version\t1");
    const size_t filter = version1.find("TextureFilter");
    ASSERT_NE(filter, std::string::npos);
    // Removes the whole line with its newline. If the newlines around it stand at 10 and 30, the
    // erasure starts at 11 and takes 20 characters, up to and including 30.
    version1.erase(version1.rfind('\n', filter) + 1, version1.find('\n', filter) - version1.rfind('\n', filter));
    auto input = qlTestInput(false, version1);
    qlSerialiser serialiser(input.get());
    zlRenderStatePackedGroup read;
    // Set beforehand so that the check at the end can tell a field left alone from one reset to
    // zero.
    read.Set(zlRenderStatePackedGroup::Field_TextureFilter, 1);
    read.Serialise(serialiser);
    EXPECT_TRUE(serialiser.Good());
    EXPECT_EQ(read.GetPixelBlend(), 2);
    EXPECT_EQ(read.GetTextureClamp(), 1);
    EXPECT_EQ(read.Get(zlRenderStatePackedGroup::Field_CullMode), 1);
    EXPECT_EQ(read.Get(zlRenderStatePackedGroup::Field_TextureFilter), 1);
}

TEST(SurfaceProperties, ThePixelBlendFollowsTheTextureAndTheOpacity)
{
    // One bit of alpha selects the alpha test, eight bits select blending and none leaves the
    // surface opaque.
    const std::pair<int, int> cases[] = {
        {1, zlPixelBlend_AlphaTest}, {8, zlPixelBlend_Alpha}, {0, zlPixelBlend_Opaque}};
    for (const auto& [alphaBits, blend] : cases)
    {
        AlphaTexture texture(alphaBits);
        zlSurfaceProperties surface;
        surface.SetTexture(0, &texture);
        EXPECT_EQ(surface.GetRenderStateGroup().GetPixelBlend(), blend) << alphaBits;
    }

    zlSurfaceProperties surface;
    surface.SetOpacity(1.0f);
    EXPECT_EQ(surface.GetRenderStateGroup().GetPixelBlend(), 0);
    EXPECT_EQ(surface.GetRenderStateGroup().GetTextureBlend(), 0);
    // Any full opacity leaves both blends at 0; one half turns both to 2.
    surface.SetOpacity(0.5f);
    EXPECT_EQ(surface.GetRenderStateGroup().GetPixelBlend(), 2);
    EXPECT_EQ(surface.GetRenderStateGroup().GetTextureBlend(), 2);

    zlSurfaceProperties culled = surface;
    culled.GetRenderStateGroup().Set(zlRenderStatePackedGroup::Field_CullMode, 2);
    culled.SetAttribute(zlSurfaceAttribute_KeepFloats, true);
    // Cull mode and the KeepFloats attribute are ignored when surfaces are compared, while a
    // changed specular power below makes them differ.
    EXPECT_TRUE(culled == surface);
    zlMaterial brighter = surface.GetMaterial();
    brighter.specularPower = 4.0f;
    culled.SetMaterial(brighter);
    EXPECT_FALSE(culled == surface);
}

TEST(MeshElement, AnOpaqueTextureOnATranslucentMaterialBlendsAfterARecord)
{
    zlMaterial translucent;
    translucent.opacity = 0.5f;
    AlphaTexture texture(0);
    zlMeshElement element(translucent, &texture);
    // The alpha-free texture has left the pixel blend at 0, in spite of the opacity of 0.5.
    EXPECT_EQ(element.GetSurfaceProperties()->GetRenderStateGroup().GetPixelBlend(), 0);
    qlTestOutput output(true);
    qlSerialiser serialiser(&output.Stream());
    // Writing is not read-only for the element: it brings the blend into line with the opacity, so
    // the value changes from 0 to 2 in the element being written.
    element.Serialise(serialiser);
    EXPECT_EQ(element.GetSurfaceProperties()->GetRenderStateGroup().GetPixelBlend(), 2);
}

TEST(SurfaceProperties, ATextureNameReadWithoutAnArchiveGivesNoTexture)
{
    // The test depends on there being no archive to look names up in, so it stops here if another
    // test has left one.
    ASSERT_EQ(zlTextureArchive::GetInstance(), nullptr);
    AlphaTexture texture(8);
    zlSurfaceProperties written;
    written.SetTexture(0, &texture);
    for (const bool binary : {true, false})
    {
        zlSurfaceProperties read;
        // The reader starts with a texture, so the null found afterwards shows that reading
        // replaced it. The stream must stay good although the name could not be resolved.
        read.SetTexture(0, &texture);
        EXPECT_TRUE(RoundTrip(
            binary, [&](qlSerialiser& s) { written.Serialise(s); }, [&](qlSerialiser& s) { read.Serialise(s); }))
            << binary;
        EXPECT_EQ(read.GetTexture(0), nullptr) << binary;
    }
}

TEST(MeshElement, CopiesShareTheGeometrySetButNeverTheStateBlock)
{
    RecordingDevice device;
    zlVertexSet* vertexSet = device.CreateVertexSet(3, zlVertexSet::Attribute_Position);
    // This extra reference keeps the vertex set alive once the geometry set is dropped, so the
    // live count can be seen at 1 before the final Release takes it to 0.
    vertexSet->AddReference();
    const unsigned short triangle[] = {0, 1, 2};
    zlMeshElement element(zlMaterialDefault, nullptr);
    delete element.SetFaceSet(new zlFaceSet(zlFaceSet::PrimitiveType_TriangleList, triangle, 3));
    zlSceneOptimiserInfo info(zlMeshOptimise_BuildGeometrySets | zlMeshOptimise_BuildStateBlocks);
    zlMeshSurface mesh;
    element.Optimise(vertexSet, info, mesh);
    ASSERT_NE(element.GetGeometrySet(), nullptr);
    ASSERT_NE(element.GetStateBlock(), nullptr);
    EXPECT_EQ(element.GetGeometrySet()->GetReferenceCount(), 2);
    {
        // The copy takes a reference on the same geometry set, 2 to 3, and gives it back when the
        // block ends. Its face set is a separate object, and it starts without a state block.
        const zlMeshElement copy(element);
        EXPECT_EQ(copy.GetStateBlock(), nullptr);
        EXPECT_EQ(copy.GetGeometrySet(), element.GetGeometrySet());
        EXPECT_EQ(element.GetGeometrySet()->GetReferenceCount(), 3);
        EXPECT_NE(copy.GetFaceSet(), element.GetFaceSet());
    }
    EXPECT_EQ(element.GetGeometrySet()->GetReferenceCount(), 2);
    element.SetGeometrySet(nullptr);
    EXPECT_EQ(device.GetLiveSetCount(), 1);
    vertexSet->Release();
    EXPECT_EQ(device.GetLiveSetCount(), 0);
}

TEST(MeshElement, RecordingAStateBlockBracketsTheDetailStageAndAsksTheDefaultBehaviour)
{
    RecordingDevice device;
    FakeBehaviour behaviour;
    // The element has no behaviour of its own, so the default one is asked. It is a static pointer
    // to a local object here.
    zlMeshElementBehaviour::s_defaultBehaviour = &behaviour;
    zlMeshSurface mesh;
    zlMeshElement element;
    zlSceneOptimiserInfo info(zlMeshOptimise_BuildStateBlocks);
    // No vertex set is needed when state blocks are the only thing to build.
    element.Optimise(nullptr, info, mesh);
    // State 16 goes to 1 before texture 1 and its two blends of 2, and back to 0 before the
    // surface's own blends of 0. In another order, those later values would be recorded inside the
    // bracket.
    EXPECT_EQ(device.GetCalls(),
              (std::vector<std::string>{"CreateStateBlock(1)", "SetTexture(0, null)", "SetRenderState(16, 1)",
                                        "SetTexture(1, null)", "SetRenderState(8, 2)", "SetRenderState(4, 2)",
                                        "SetRenderState(16, 0)", "SetRenderState(8, 0)", "SetRenderState(4, 0)",
                                        "SetRenderState(6, 0)", "SetMaterial(opacity 1)", "GetStateBlock(1)"}));
    behaviour.m_keepBlock = false;
    element.Optimise(nullptr, info, mesh);
    EXPECT_EQ(element.GetStateBlock(), nullptr);
    EXPECT_EQ(device.GetCalls().back(), "DeleteStateBlock(1)");
    // Must be reset, or later tests would call a destroyed object. The checks above use EXPECT,
    // which carries on after a failure, so this line is still reached.
    zlMeshElementBehaviour::s_defaultBehaviour = nullptr;
}

TEST(MeshElement, RecordsKeepTheirAttributesAndMissingBlocksLeaveTheStreamGood)
{
    for (const bool binary : {true, false})
    {
        zlMeshElement written;
        written.SetAttribute(zlMeshElementAttribute_KeepSurfaceProperties, true);
        const unsigned short triangle[] = {0, 1, 2};
        delete written.SetFaceSet(new zlFaceSet(zlFaceSet::PrimitiveType_TriangleList, triangle, 3));
        zlMeshElement bare;
        // Leaves an element with neither faces nor surface, so its record has both blocks missing.
        bare.DeleteSurfaceProperties();

        zlMeshElement read;
        zlMeshElement readBare;
        int after = 0;
        EXPECT_TRUE(RoundTrip(
            binary,
            [&](qlSerialiser& s) {
                written.Serialise(s);
                bare.Serialise(s);
                // Follows both elements in the stream. It comes back as 1234 if reading took
                // exactly the data that writing produced; one value too many or too few would
                // shift it.
                int marker = 1234;
                s.Serialise(marker);
            },
            [&](qlSerialiser& s) {
                read.Serialise(s);
                readBare.Serialise(s);
                s.Serialise(after);
            }))
            << binary;
        EXPECT_EQ(after, 1234);
        ASSERT_NE(read.GetFaceSet(), nullptr);
        EXPECT_EQ(read.GetFaceSet()->GetIndexCount(), 3);
        EXPECT_NE(read.GetSurfaceProperties(), nullptr);
        // 0x2 is a run-time bit: reading leaves it as it was.
        EXPECT_EQ(read.GetAttributes(), static_cast<uint32_t>(zlMeshElementAttribute_Lighting));
        EXPECT_EQ(readBare.GetFaceSet(), nullptr);
        // The record of the bare element has to leave the reader without surface properties, not
        // with default ones.
        EXPECT_EQ(readBare.GetSurfaceProperties(), nullptr);
    }
}
