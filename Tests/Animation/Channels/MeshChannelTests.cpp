/*
 * Drives material and shape channels against four-vertex meshes and checks what arrives in
 * materials, texture transforms, vertex sets and shader blocks. A channel is given splines, its
 * instance data ties it to one node's data, and values are then applied at chosen times and
 * weights. Results are read from the mesh directly, or after a draw where they have to show in its
 * vertices. Vertex sets come from the render device's static instance, so a device has to exist
 * before a mesh is built.
 */
#include "AnimationTestSupport.h"
#include "GameCubeDeviceScope.h"
#include "RU_AnimationActorNodeData.h"
#include "RU_AnimationMaterial.h"
#include "RU_AnimationMaterial_RenderBehaviour.h"
#include "RU_AnimationShape.h"
#include "RU_AnimationShape2.h"
#include "RecordingDevice.h"
#include "VertexSetReading.h"
#include "ZL_FaceSet.h"
#include "ZL_GCNDeviceState.h"
#include "ZL_GeometrySet.h"
#include "ZL_MeshVertexBlend.h"
#include "ZL_MeshVertexTween.h"
#include "ZL_SceneNodeBehaviourUtility.h"
#include "ZL_ShaderGroup.h"
#include "ZL_SurfaceProperties.h"
#include "ZL_VertexIteratorGroup.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
// The face indices in Build run from 0 to 3, so they need exactly these four vertices.
constexpr int c_vertices = 4;

/// A set whose vertex i lies at (i, 0, 0) x `spread` + `offset`, with coordinates (i / 4, 1).
zlVertexSet* MakeSet(const mlVector3D& offset, float spread = 1.0f)
{
    zlVertexSet* set = zlRenderDeviceBase::s_instance->CreateVertexSet(
        c_vertices,
        zlVertexSet::Attribute_Position | zlVertexSet::Attribute_Normal | zlVertexSet::Attribute_TextureCoords);
    // Write access lasts from this group until the Unlock below, so the iterators must not be used
    // after that call.
    zlVertexIteratorGroup group(*set, zlVertexSet::AccessMode_Write);
    for (int index = 0; index < c_vertices; ++index)
    {
        // With spread 1 and no offset, vertex 2 lies at (2, 0, 0). With spread 0 all four vertices
        // fall on the offset itself, which the shape tests use.
        group.m_position[index] = mlVector3D(static_cast<float>(index) * spread, 0.0f, 0.0f) + offset;
        group.m_normal[index] = mlVector3D(0.0f, 0.0f, 1.0f);
        group.m_textureCoords[index][0] = mlVector2D(static_cast<float>(index) * 0.25f, 1.0f);
    }
    set->Unlock();
    return set;
}

// Gives a mesh two triangles that share the edge from vertex 1 to vertex 2, in one element with
// the default material. The 6 is the number of indices and has to follow the array if that
// changes.
template <typename Mesh>
void Build(Mesh& mesh)
{
    const unsigned short faces[] = {0, 1, 2, 2, 1, 3};
    mesh.SetVertexSet(MakeSet({0.0f, 0.0f, 0.0f}));
    mesh.CreateElement(new zlFaceSet(zlFaceSet::PrimitiveType_TriangleList, faces, 6), zlMaterialDefault, nullptr);
}

/// A node's data and one channel's instance data on it, as an actor holds them.
template <typename Channel>
struct Bound
{
    // The instance data is made from the address of m_nodeData, so a Bound has to stay where it
    // was built for as long as its instance is used.
    Bound(Channel& channel, zlSceneNode* node) : m_nodeData(node, nullptr), m_channel(channel)
    {
        m_instance.reset(channel.GetInstanceData(&m_nodeData, nullptr));
    }
    /// One frame of the actor: the reset, then the application.
    void Frame(float time, float weight = 1.0f)
    {
        // The reset comes first so that the application starts from the reset state and not from
        // the last frame's result. Turned round, the reset would wipe out the value just applied
        // and the tests would read the rest pose.
        m_channel.ResetNode(m_instance.get());
        m_channel.ApplyToNode(m_instance.get(), time, weight);
    }

    // Members are destroyed in reverse order, so the instance goes before the node data it was
    // made from. Keep m_nodeData above m_instance.
    ruAnimationActorNodeData m_nodeData;
    Channel& m_channel;
    std::unique_ptr<ruAnimationChannel::InstanceData> m_instance;
};

// Two equal keys make a linear spline that gives the same value at any time from 0 to 1, so a test
// using it doesn't depend on the exact time it applies.
template <typename T>
ruAnimationSplineLinear<T>* Constant(const T& value)
{
    return MakeLinear<T>({{0.0f, value}, {1.0f, value}});
}
}  // namespace

TEST(MaterialChannel, ColourAndTransparencyAreClampedAndWeighted)
{
    RecordingDevice device;
    zlMeshSurface mesh;
    Build(mesh);
    ruAnimationMaterial channel;
    // The first key lies outside the range 0 to 1 on purpose: 1.2 has to arrive as 1 and -0.1 as
    // 0, while 0.5 passes unchanged.
    channel.SetColorSpline(MakeLinear<mlVector3D>({{0.0f, {1.2f, -0.1f, 0.5f}}, {1.0f, {0.8f, 0.4f, 0.2f}}}));
    channel.SetTransparencySpline(Constant(0.25f));
    Bound bound(channel, &mesh);
    // This reference is taken once and read after several frames, so the channel has to change
    // this same material in place. Giving the element a new one would leave the checks reading old
    // values.
    const zlMaterial& material = mesh.GetElement(0).GetSurfaceProperties()->GetMaterial();

    bound.Frame(0.0f);
    EXPECT_FLOAT_EQ(material.diffuseRed, 1.0f);
    EXPECT_FLOAT_EQ(material.diffuseGreen, 0.0f);
    EXPECT_FLOAT_EQ(material.diffuseBlue, 0.5f);
    EXPECT_FLOAT_EQ(material.opacity, 0.75f);
    // A weight below 1 darkens the colour; the reset leaves it as the last application did.
    bound.Frame(1.0f, 0.5f);
    // The second colour key is halved by the weight: 0.8, 0.4 and 0.2 become 0.4, 0.2 and 0.1.
    EXPECT_FLOAT_EQ(material.diffuseRed, 0.4f);
    EXPECT_FLOAT_EQ(material.diffuseGreen, 0.2f);
    EXPECT_FLOAT_EQ(material.diffuseBlue, 0.1f);
    // The weight scales the transparency and not the opacity: 0.25 x 0.5 = 0.125 is taken from 1,
    // giving 0.875.
    EXPECT_FLOAT_EQ(material.opacity, 1.0f - 0.125f);
    channel.ResetNode(bound.m_instance.get());
    EXPECT_FLOAT_EQ(material.diffuseRed, 0.4f);

    // A node that is no mesh, or a mesh without elements, has no colour to change.
    zlSceneNode plain;
    zlMeshSurface bare;
    // The cast gives both list entries one type, without which the braced list could not be
    // deduced. The loop has no expectations; it passes when binding and running a frame on such
    // nodes goes through.
    for (zlSceneNode* node : {&plain, static_cast<zlSceneNode*>(&bare)})
    {
        Bound other(channel, node);
        other.Frame(0.0f);
    }
}

TEST(MaterialChannel, TextureValuesMoveTheTextureOfAPlainMeshThroughARenderBehaviour)
{
    RecordingDevice device;
    zlMeshSurface mesh;
    Build(mesh);
    ruAnimationMaterial channel;
    // Only the fractional part of an offset is kept, with its sign: 2.75 becomes 0.75, and -0.25
    // stays as it is.
    channel.SetTextureOffsetUSpline(Constant(2.75f));
    channel.SetTextureOffsetVSpline(Constant(-0.25f));
    channel.SetTextureScaleUSpline(Constant(2.0f));
    Bound bound(channel, &mesh);
    bound.Frame(0.5f, 0.5f);  // not weighted

    auto* behaviour = dynamic_cast<ruAnimationMaterial_RenderBehaviour*>(
        zlSceneNodeBehaviourUtility::FindRenderBehaviourOfType(&mesh, typeid(ruAnimationMaterial_RenderBehaviour)));
    ASSERT_NE(behaviour, nullptr);
    EXPECT_FLOAT_EQ(behaviour->GetOffsetU(), 0.75f);
    EXPECT_FLOAT_EQ(behaviour->GetOffsetV(), -0.25f);
    EXPECT_FLOAT_EQ(behaviour->GetScaleU(), 2.0f);
    // No spline was set for this value, so the scale keeps its neutral 1.
    EXPECT_FLOAT_EQ(behaviour->GetScaleV(), 1.0f);
    // PreRender puts the values into the global texture transform. Scales go on the diagonal and
    // offsets into row 3 with their sign turned; the 0.75 there is not multiplied by the scale of
    // 2.
    behaviour->PreRender();
    EXPECT_FLOAT_EQ(g_textureTransform.row[0].x, 2.0f);
    EXPECT_FLOAT_EQ(g_textureTransform.row[1].y, 1.0f);
    EXPECT_FLOAT_EQ(g_textureTransform.row[3].x, -0.75f);
    EXPECT_FLOAT_EQ(g_textureTransform.row[3].y, 0.25f);
    // The transform is global, so it is put back to the identity to keep this test's scale and
    // offset out of whatever runs next.
    g_textureTransform = mlMatrix3x4Identity;

    // Another actor on the same mesh finds the behaviour already there.
    Bound second(channel, &mesh);
    second.Frame(0.5f);
    EXPECT_EQ(
        zlSceneNodeBehaviourUtility::FindRenderBehaviourOfType(&mesh, typeid(ruAnimationMaterial_RenderBehaviour)),
        behaviour);
}

TEST(MaterialChannel, AVertexBlendMovesItsOwnTextureCoordinates)
{
    RecordingDevice device;
    zlMeshVertexBlend blend;
    Build(blend);
    ruAnimationMaterial channel;
    channel.SetTextureOffsetUSpline(Constant(-1.25f));
    channel.SetTextureScaleVSpline(Constant(3.0f));
    Bound bound(channel, &blend);
    bound.Frame(0.0f);
    // Unlike the plain mesh above, a vertex blend gets no render behaviour, because the channel
    // works through the blend's own coordinates.
    EXPECT_EQ(
        zlSceneNodeBehaviourUtility::FindRenderBehaviourOfType(&blend, typeid(ruAnimationMaterial_RenderBehaviour)),
        nullptr);
    // The coordinates are read after a draw, the point at which the moved values have to be in the
    // blend's vertex set. Vertex 2 starts at (0.5, 1).
    blend.Render();
    // u' = scale U (u - offset U) with offset fmod(-1.25, 1) = -0.25; v' = 3 (1 - 0)
    const mlVector2D uv = ReadTextureCoords(*blend.GetVertexSet(), 2);
    EXPECT_FLOAT_EQ(uv.x, 0.5f + 0.25f);
    EXPECT_FLOAT_EQ(uv.y, 3.0f);
}

namespace
{
/// A vertex blend and a shape channel over two offset sets: set 0 raises every vertex by 4 in y, set 1 by 8 in z.
class ShapeChannel : public ::testing::Test
{
protected:
    // Sets made with spread 0 hold the same offset at all vertices, so one vertex is enough to
    // tell how much of each set was blended in. A quarter of set 0, for example, shows as y = 1.
    ShapeChannel()
    {
        Build(m_blend);
        m_blend.Render();  // makes the blend's base
        for (const mlVector3D& offset : {mlVector3D(0.0f, 4.0f, 0.0f), mlVector3D(0.0f, 0.0f, 8.0f)})
        {
            m_channel.AddVertexSet(MakeSet(offset, 0.0f));  // beside the device's reference, the channel's
        }
        // VerifyNode compares this count with the mesh's and refuses the node when they differ.
        m_channel.SetVertexCount(c_vertices);
    }

    /// Vertex 0's offset from its rest place after drawing.
    mlVector3D Drawn()
    {
        // Vertex 0 rests at the origin, so its drawn position is the blended offset itself.
        m_blend.Render();
        return ReadPosition(*m_blend.GetVertexSet(), 0);
    }

    // The device is declared first, so it is there before the blend is built and outlives it.
    RecordingDevice m_device;
    zlMeshVertexBlend m_blend;
    ruAnimationShape m_channel;
};
}  // namespace

TEST_F(ShapeChannel, BlendsTheTwoShapesAroundThePositionByTheirFraction)
{
    // The index is a shape and the value is the set it uses, so shape 0 takes set 1, shape 1 takes
    // set 0 and shape 2 has none.
    m_channel.SetShapeMapping({1, 0, -1});
    // The spline's value picks two neighbouring shapes and their shares: 1.25 means 0.75 of shape
    // 1 and 0.25 of shape 2. With three shapes the range is 0 to 2, so -1 and 9 have to clamp.
    auto* position = MakeLinear<float>({{0.0f, 0.25f}, {1.0f, 1.25f}, {2.0f, 2.0f}, {3.0f, -1.0f}, {4.0f, 9.0f}});
    m_channel.SetPositionSpline(position);
    ruAnimationActorNodeData nodeData(&m_blend, nullptr);
    ASSERT_TRUE(m_channel.VerifyNode(&nodeData));
    const std::unique_ptr<ruAnimationChannel::InstanceData> instance(m_channel.GetInstanceData(&nodeData, nullptr));
    EXPECT_TRUE(nodeData.HasFlag(ruAnimationActorNodeData::Flag_Shape));

    struct Case
    {
        float time;
        float weight;
        mlVector3D offset;  ///< 4 y x (share of set 0) + 8 z x (share of set 1)
    };
    const Case cases[] = {
        {0.0f, 1.0f, {0.0f, 1.0f, 6.0f}},  // 0.75 of shape 0 (set 1), 0.25 of shape 1 (set 0)
        {1.0f, 0.5f, {0.0f, 1.5f, 0.0f}},  // 0.75 x 0.5 of set 0, shape 2 has no set
        {2.0f, 1.0f, {0.0f, 0.0f, 0.0f}},  // the last shape, mapped to none
        {3.0f, 1.0f, {0.0f, 0.0f, 8.0f}},  // clamped to shape 0
        {4.0f, 1.0f, {0.0f, 0.0f, 0.0f}},  // clamped to the last
    };
    // No ResetNode runs between cases. Setting the flags to the shape flag alone makes each
    // application count as a first frame, so the targets of one case don't add to those of the
    // next.
    for (const Case& test : cases)
    {
        // Each application on its own list: the first frame's.
        nodeData.SetFlags(ruAnimationActorNodeData::Flag_Shape);
        m_channel.ApplyToNode(instance.get(), test.time, test.weight);
        const mlVector3D drawn = Drawn();
        EXPECT_NEAR(drawn.y, test.offset.y, 1e-6f) << test.time;
        EXPECT_NEAR(drawn.z, test.offset.z, 1e-6f) << test.time;
    }
}

TEST_F(ShapeChannel, TheSecondFrameAddsToTheFirstThenEachFrameShowsItsOwn)
{
    m_channel.SetShapeMapping({0, 1});
    m_channel.SetPositionSpline(Constant(0.0f));
    Bound bound(m_channel, &m_blend);
    // At position 0 the second shape has no share and adds no target, so one application gives one
    // target. The second frame still holds the first frame's target, hence 2; from the third on
    // only the current frame's is left.
    const int expectedTargets[] = {1, 2, 1, 1};
    for (const int targets : expectedTargets)
    {
        bound.Frame(0.0f);
        EXPECT_EQ(m_blend.GetTargetCount(), targets);
    }
    EXPECT_NEAR(Drawn().y, 4.0f, 1e-6f);
}

TEST_F(ShapeChannel, ShapesWithoutSetsAddNothing)
{
    m_channel.SetPositionSpline(MakeLinear<float>({{0.0f, 0.0f}, {1.0f, 3.0f}}));
    // The cases are no mapping at all, set numbers beyond the two that exist, and a mix of
    // negative, too large and valid. The loop below only has to run through them at positions 0,
    // 1.5 and 3.
    const std::vector<int32_t> mappings[] = {{}, {7, 2}, {-5, 9, 1}};
    for (const std::vector<int32_t>& mapping : mappings)
    {
        m_channel.SetShapeMapping(mapping);
        Bound bound(m_channel, &m_blend);
        for (const float time : {0.0f, 0.5f, 1.0f})
        {
            bound.Frame(time);
        }
    }
    m_channel.SetShapeMapping({-5, 9, 1});
    Bound bound(m_channel, &m_blend);
    bound.Frame(1.0f);  // position 3 clamps to shape 2, set 1
    EXPECT_EQ(m_blend.GetTargetCount(), 1);
    // The null entry takes index 2, and both shapes are then mapped to it, so neither has anything
    // to add.
    m_channel.AddVertexSet(nullptr);
    m_channel.SetShapeMapping({2, 2});
    // Two frames are needed: the first of them still holds the target from the frame before, as in
    // the test above, and only the second shows none.
    bound.Frame(1.0f);
    bound.Frame(1.0f);
    EXPECT_EQ(m_blend.GetTargetCount(), 0);

    // A mesh of another vertex count is refused.
    m_channel.SetVertexCount(c_vertices + 1);
    ruAnimationActorNodeData nodeData(&m_blend, nullptr);
    EXPECT_FALSE(m_channel.VerifyNode(&nodeData));
}

TEST(Shape2Channel, SetsTheTweensShapeValueAndResetsItToZero)
{
    RecordingDevice device;
    zlMeshVertexTween tween;
    Build(tween);
    // Three keys, 0 to 2, match the range of the spline's values.
    tween.SetKeyCount(3);
    ruAnimationShape2 channel;
    channel.SetShapeSpline(MakeLinear<float>({{0.0f, 0.0f}, {1.0f, 2.0f}}));
    ruAnimationActorNodeData nodeData(&tween, nullptr);
    ASSERT_TRUE(channel.VerifyNode(&nodeData));
    zlSceneNode plain;
    ruAnimationActorNodeData plainData(&plain, nullptr);
    EXPECT_FALSE(channel.VerifyNode(&plainData));

    const std::unique_ptr<ruAnimationChannel::InstanceData> instance(channel.GetInstanceData(&nodeData, nullptr));
    // At time 0.625 the spline from 0 to 2 gives 1.25, which splits into key 1 and fraction 0.25.
    channel.ApplyToNode(instance.get(), 0.625f, 0.1f);  // 1.25, whatever the weight
    EXPECT_EQ(tween.GetKeyIndex(), 1);
    EXPECT_FLOAT_EQ(tween.GetFraction(), 0.25f);
    channel.ResetNode(instance.get());
    EXPECT_EQ(tween.GetKeyIndex(), 0);
    EXPECT_EQ(tween.GetFraction(), 0.0f);
}

TEST(MaterialChannel, TheTextureShaderLeadsEachElementsShaderBlockOnce)
{
    GameCubeDeviceScope device;
    ASSERT_NE(device.Get(), nullptr);
    zlMeshSurface mesh;
    Build(mesh);
    zlMeshElement& element = mesh.GetElement(0);
    element.SetGeometrySet(device->CreateGeometrySet(*mesh.GetVertexSet(), *element.GetFaceSet(), zlGeometrySetInfo()));
    zlGeometrySet* set = element.GetGeometrySet();
    ASSERT_NE(set, nullptr);
    const unsigned groupBlock = device->GetShaderGroup()->GetVertexFormatShaderBlock(set->GetVertexFormat());
    // GetShader reads from the block selected last, so the group's block has to be selected before
    // its shaders are counted up to the first null.
    device->SetShaderBlock(groupBlock);
    int groupShaders = 0;
    while (device->GetShader(groupShaders) != nullptr)
    {
        ++groupShaders;
    }
    // An empty group block would let the slot comparison below pass without comparing anything.
    ASSERT_GT(groupShaders, 0);

    ruAnimationMaterial channel;
    channel.SetTextureScaleUSpline(Constant(2.0f));
    Bound first(channel, &mesh);
    first.Frame(0.0f);
    // The lookup is by exact type, so a static cast is enough; a null result stays null and is
    // caught by the assertion.
    const auto* behaviour = static_cast<ruAnimationMaterial_RenderBehaviour*>(
        zlSceneNodeBehaviourUtility::FindRenderBehaviourOfType(&mesh, typeid(ruAnimationMaterial_RenderBehaviour)));
    ASSERT_NE(behaviour, nullptr);
    ASSERT_NE(behaviour->GetShader(), nullptr);
    // The block is read after the frame, since applying the channel is what gives the geometry set
    // a block with the texture shader in front.
    const unsigned block = set->GetShaderBlock();
    device->SetShaderBlock(block);
    EXPECT_EQ(device->GetShader(0), behaviour->GetShader());
    // The group's shaders have to follow in their old order, each one slot later: slot 0 of the
    // group's block is slot 1 here. Both blocks are read through the one selection, so each pass
    // switches twice.
    for (int slot = 0; slot < groupShaders; ++slot)
    {
        device->SetShaderBlock(groupBlock);
        const zlShader* before = device->GetShader(slot);
        device->SetShaderBlock(block);
        EXPECT_EQ(device->GetShader(slot + 1), before) << slot;
    }

    // A second actor on the mesh finds the shader in the block already.
    Bound second(channel, &mesh);
    second.Frame(0.0f);
    // An unchanged block number shows that the second actor did not put the shader in front again.
    EXPECT_EQ(set->GetShaderBlock(), block);
}
