// The figure: a little robot walker as an animation prototype (a skeleton of seven bones and one skinned mesh of
// boxes over it), the source set of its walk and idle cycles, and an embedded actor that names them, in one scene
// file built with the engine's classes. It faces +x and stands on z = 0.

#include "DemoDiscFiles.h"
#include "DemoFiles.h"
#include "DemoMeshBuilder.h"
#include "ML_Quaternion.h"
#include "ML_Vector4D.h"
#include "QL_MemoryStreams.h"
#include "RU_AnimationActor.h"
#include "RU_AnimationPrototype.h"
#include "RU_AnimationRotation.h"
#include "RU_AnimationSourceSet.h"
#include "RU_AnimationSplineLinear.h"
#include "RU_AnimationStream.h"
#include "RU_AnimationTranslation.h"
#include "ZL_FaceSet.h"
#include "ZL_Material.h"
#include "ZL_MeshEnvelope.h"
#include "ZL_MeshOptimiseOptions.h"
#include "ZL_SceneOptimiser.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{
constexpr float c_twoPi = 6.2831853f;
constexpr int c_cycleKeys = 16;  ///< keys a cycle, the last one the same as the first
constexpr float c_walkSeconds = 1.0f;
constexpr float c_idleSeconds = 4.0f;
constexpr float c_legSwing = 0.5f;  ///< radians either way
constexpr float c_armSwing = 0.45f;
constexpr float c_torsoTwist = 0.12f;
constexpr float c_stepBob = 0.04f;  ///< metres up and down, twice a cycle
constexpr float c_breath = 0.05f;   ///< radians the torso leans back and forth
constexpr float c_lookAbout = 0.5f;

enum Bone
{
    Bone_Hips,
    Bone_Torso,
    Bone_Head,
    Bone_ArmL,
    Bone_ArmR,
    Bone_LegL,
    Bone_LegR,
    Bone_Count,
};

struct BoneLayout
{
    const char* name;
    int parent;        ///< -1 for the skeleton's root
    mlVector3D joint;  ///< where it turns, in the figure's frame
};

constexpr BoneLayout c_bones[Bone_Count] = {
    {"Hips", -1, {0.0f, 0.0f, 0.95f}},           {"Torso", Bone_Hips, {0.0f, 0.0f, 1.0f}},
    {"Head", Bone_Torso, {0.0f, 0.0f, 1.55f}},   {"ArmL", Bone_Torso, {0.0f, 0.32f, 1.45f}},
    {"ArmR", Bone_Torso, {0.0f, -0.32f, 1.45f}}, {"LegL", Bone_Hips, {0.0f, 0.13f, 0.92f}},
    {"LegR", Bone_Hips, {0.0f, -0.13f, 0.92f}},
};

/// One box of the mesh, on its bone; the vertices of its face nearest the parent's joint share the weight with
/// the parent bone, so that the joint bends instead of breaking.
struct Part
{
    mlVector3D low;
    mlVector3D high;
    int bone;
    int element;
    bool blendTop;  ///< the top face follows the parent half way
};

enum Element
{
    Element_Suit,
    Element_Limbs,
    Element_Face,
    Element_Lamp,
    Element_Count,
};

constexpr Part c_parts[] = {
    {{-0.14f, -0.2f, 0.84f}, {0.14f, 0.2f, 1.02f}, Bone_Hips, Element_Limbs, false},
    {{-0.16f, -0.26f, 1.02f}, {0.16f, 0.26f, 1.5f}, Bone_Torso, Element_Suit, false},
    {{-0.14f, -0.13f, 1.58f}, {0.14f, 0.13f, 1.86f}, Bone_Head, Element_Face, false},
    {{0.14f, -0.09f, 1.68f}, {0.17f, 0.09f, 1.76f}, Bone_Head, Element_Lamp, false},
    {{-0.06f, 0.27f, 0.98f}, {0.06f, 0.38f, 1.48f}, Bone_ArmL, Element_Limbs, true},
    {{-0.06f, -0.38f, 0.98f}, {0.06f, -0.27f, 1.48f}, Bone_ArmR, Element_Limbs, true},
    {{-0.08f, 0.05f, 0.08f}, {0.08f, 0.21f, 0.9f}, Bone_LegL, Element_Limbs, true},
    {{-0.08f, -0.21f, 0.08f}, {0.08f, -0.05f, 0.9f}, Bone_LegR, Element_Limbs, true},
    {{-0.1f, 0.04f, 0.0f}, {0.22f, 0.22f, 0.1f}, Bone_LegL, Element_Suit, false},
    {{-0.1f, -0.22f, 0.0f}, {0.22f, -0.04f, 0.1f}, Bone_LegR, Element_Suit, false},
};

zlMaterial Material(float red, float green, float blue)
{
    zlMaterial material = zlMaterialDefault;
    material.diffuseRed = red;
    material.diffuseGreen = green;
    material.diffuseBlue = blue;
    return material;
}

const zlMaterial c_elementMaterials[Element_Count] = {
    Material(0.95f, 0.42f, 0.16f),  // an orange suit and boots
    Material(0.28f, 0.32f, 0.42f),  // slate limbs
    Material(0.9f, 0.9f, 0.86f),    // a pale head
    Material(0.2f, 0.9f, 1.0f),     // and a lamp where its eyes are
};

/// The bone's place: its joint relative to its parent's joint.
mlVector3D LocalJoint(int bone)
{
    const int parent = c_bones[bone].parent;
    return parent < 0 ? c_bones[bone].joint : c_bones[bone].joint - c_bones[parent].joint;
}

/// The skeleton's nodes under `root`, in the order of the bones.
void AddSkeleton(zlSceneNode& root)
{
    zlSceneNode* nodes[Bone_Count] = {};
    for (int bone = 0; bone < Bone_Count; ++bone)
    {
        nodes[bone] = new zlSceneNode;
        nodes[bone]->SetName(c_bones[bone].name);
        nodes[bone]->SetPosition(LocalJoint(bone));
        const int parent = c_bones[bone].parent;
        nodes[bone]->SetParent(parent < 0 ? &root : nodes[parent], zlSceneNode::c_lastPosition);
    }
}

/// The skin: every part's box in one vertex set, an element for each material, each vertex weighted to its bone.
zlMeshEnvelope* MakeSkin(zlRenderDeviceBase& device)
{
    DemoMeshBuilder builder;
    std::vector<zlMeshEnvelope::VertexWeightSet> weights;
    std::vector<unsigned short> elementIndices[Element_Count];
    for (const Part& part : c_parts)
    {
        const size_t firstIndex = builder.Indices().size();
        const int firstVertex = builder.VertexCount();
        builder.AddBox(part.low, part.high, 1.0f);
        for (int vertex = firstVertex; vertex < builder.VertexCount(); ++vertex)
        {
            zlMeshEnvelope::VertexWeightSet set;
            set.m_influenceCount = 1;
            set.m_boneIndices[0] = part.bone;
            set.m_weights[0] = 1.0f;
            if (part.blendTop && builder.Position(vertex).z == part.high.z)
            {
                set.m_influenceCount = 2;
                set.m_boneIndices[1] = c_bones[part.bone].parent;
                set.m_weights[0] = 0.5f;
                set.m_weights[1] = 0.5f;
            }
            weights.push_back(set);
        }
        const std::vector<unsigned short>& indices = builder.Indices();
        elementIndices[part.element].insert(elementIndices[part.element].end(), indices.begin() + firstIndex,
                                            indices.end());
    }

    auto* skin = new zlMeshEnvelope;
    skin->SetName("Skin");
    skin->SetVertexSet(builder.MakeVertexSet(device));
    for (int element = 0; element < Element_Count; ++element)
    {
        const std::vector<unsigned short>& indices = elementIndices[element];
        skin->CreateElement(
            new zlFaceSet(zlFaceSet::PrimitiveType_TriangleList, indices.data(), static_cast<int>(indices.size())),
            c_elementMaterials[element], nullptr);
    }
    std::vector<nuxString> names;
    for (const BoneLayout& bone : c_bones)
    {
        names.emplace_back(bone.name);
    }
    skin->SetSkeletonRootName(c_bones[Bone_Hips].name);
    skin->SetBones(names);
    skin->SetVertexWeights(weights);
    return skin;
}

/// A soft dark patch on the ground under the figure, so that it stands on the ground rather than over it: an
/// octagon just above z = 0, black and partly see-through, drawn over the ground behind it.
zlMeshSurface* MakeShadow(zlRenderDeviceBase& device)
{
    constexpr int c_sides = 8;
    constexpr float c_length = 0.5f;  ///< metres from the centre along x, the way the figure faces
    constexpr float c_width = 0.36f;
    constexpr float c_lift = 0.01f;  ///< over the ground, so that the two do not fight over depth
    constexpr float c_darkness = 0.4f;
    mlVector3D rim[c_sides];
    for (int corner = 0; corner < c_sides; ++corner)
    {
        const float angle = c_twoPi * (static_cast<float>(corner) + 0.5f) / c_sides;
        rim[corner] = {c_length * std::cos(angle), c_width * std::sin(angle), c_lift};
    }
    // Three quads across the octagon, each turning anticlockwise seen from above.
    DemoMeshBuilder builder;
    const int quads[][4] = {{0, 1, 2, 3}, {0, 3, 4, 7}, {7, 4, 5, 6}};
    for (const auto& quad : quads)
    {
        const mlVector3D corners[] = {rim[quad[0]], rim[quad[1]], rim[quad[2]], rim[quad[3]]};
        builder.AddQuad(corners, {0.0f, 0.0f, 1.0f}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}});
    }
    auto* shadow = new zlMeshSurface;
    shadow->SetName("Shadow");
    shadow->SetVertexSet(builder.MakeVertexSet(device));
    zlMaterial material = Material(0.0f, 0.0f, 0.0f);
    material.opacity = c_darkness;
    const std::vector<unsigned short>& indices = builder.Indices();
    shadow->CreateElement(
        new zlFaceSet(zlFaceSet::PrimitiveType_TriangleList, indices.data(), static_cast<int>(indices.size())),
        material, nullptr);
    return shadow;
}

/// A rotation spline value, the scalar part first, of a turn about `axis`.
mlVector4D Turn(mlAxis axis, float angle)
{
    const mlQuaternion rotation(axis, angle);
    return {rotation.w, rotation.x, rotation.y, rotation.z};
}

/// A looped cycle of `seconds` sampled from `value` at c_cycleKeys keys, `value` taking the phase 0 to 2 pi.
template <typename Value>
ruAnimationSplineLinear<Value>* Cycle(float seconds, const std::function<Value(float phase)>& value)
{
    float times[c_cycleKeys];
    Value values[c_cycleKeys];
    for (int key = 0; key < c_cycleKeys; ++key)
    {
        const float share = static_cast<float>(key) / static_cast<float>(c_cycleKeys - 1);
        times[key] = seconds * share;
        values[key] = value(key == c_cycleKeys - 1 ? 0.0f : c_twoPi * share);
    }
    return new ruAnimationSplineLinear<Value>(c_cycleKeys, times, values);
}

ruAnimationRotation* Swing(Bone bone, float seconds, const std::function<mlVector4D(float phase)>& turn)
{
    auto* channel = new ruAnimationRotation;
    channel->SetName(c_bones[bone].name);
    channel->SetSpline(Cycle<mlVector4D>(seconds, turn));
    return channel;
}

ruAnimationStream* MakeStream(const char* name)
{
    auto* stream = new ruAnimationStream;
    stream->SetName(name);
    ruAnimationControllerSetup setup;
    setup.m_playing = true;
    setup.m_playbackType = ruAnimationPlaybackType_Loop;
    stream->SetDefaultControllerSetup(setup);
    return stream;
}

/// Legs and arms swing against each other, the torso twists with the arms, and the hips rise over each step.
ruAnimationStream* MakeWalk()
{
    ruAnimationStream* walk = MakeStream(demoFiles::c_walk);
    const auto swing = [](float amount) {
        return [amount](float phase) { return Turn(mlAxis_Y, amount * std::sin(phase)); };
    };
    walk->AddChannel(Swing(Bone_LegL, c_walkSeconds, swing(c_legSwing)));
    walk->AddChannel(Swing(Bone_LegR, c_walkSeconds, swing(-c_legSwing)));
    walk->AddChannel(Swing(Bone_ArmL, c_walkSeconds, swing(-c_armSwing)));
    walk->AddChannel(Swing(Bone_ArmR, c_walkSeconds, swing(c_armSwing)));
    walk->AddChannel(
        Swing(Bone_Torso, c_walkSeconds, [](float phase) { return Turn(mlAxis_Z, c_torsoTwist * std::sin(phase)); }));
    auto* bob = new ruAnimationTranslation;
    bob->SetName(c_bones[Bone_Hips].name);
    bob->SetSpline(Cycle<mlVector3D>(
        c_walkSeconds, [](float phase) { return mlVector3D(0.0f, 0.0f, c_stepBob * std::cos(2.0f * phase)); }));
    walk->AddChannel(bob);
    return walk;
}

/// Standing: the torso breathes and the head looks from side to side.
ruAnimationStream* MakeIdle()
{
    ruAnimationStream* idle = MakeStream(demoFiles::c_idle);
    idle->AddChannel(Swing(Bone_Torso, c_idleSeconds,
                           [](float phase) { return Turn(mlAxis_Y, c_breath * std::sin(2.0f * phase)); }));
    idle->AddChannel(
        Swing(Bone_Head, c_idleSeconds, [](float phase) { return Turn(mlAxis_Z, c_lookAbout * std::sin(phase)); }));
    idle->AddChannel(Swing(Bone_ArmL, c_idleSeconds,
                           [](float phase) { return Turn(mlAxis_X, -0.1f - 0.05f * std::sin(2.0f * phase)); }));
    idle->AddChannel(Swing(Bone_ArmR, c_idleSeconds,
                           [](float phase) { return Turn(mlAxis_X, 0.1f + 0.05f * std::sin(2.0f * phase)); }));
    return idle;
}
}  // namespace

NamedFile FigureFile(zlRenderDeviceBase& device)
{
    auto file = std::make_unique<zlSceneNode>();
    file->SetName("Figure");

    // The actor comes first: building it optimises it where it stands, and its skin binds to the first nodes of
    // its bones' names in the file's tree, which must be the actor's own copies, not the prototype's.
    auto* actor = new ruAnimationActor;
    actor->SetName(demoFiles::c_figureActor);
    actor->SetEmbeddedActorData({demoFiles::c_figurePrototype, demoFiles::c_figureMoves, demoFiles::c_walk, 0.0f});
    actor->SetParent(file.get(), zlSceneNode::c_lastPosition);

    auto* prototype = new ruAnimationPrototype;
    prototype->SetName(demoFiles::c_figurePrototype);
    prototype->SetParent(file.get(), zlSceneNode::c_lastPosition);
    auto* body = new zlSceneNode;  // the subtree that each actor copies
    body->SetName("Body");
    body->SetParent(prototype, zlSceneNode::c_lastPosition);
    AddSkeleton(*body);
    MakeShadow(device)->SetParent(body, zlSceneNode::c_lastPosition);
    MakeSkin(device)->SetParent(body, zlSceneNode::c_lastPosition);

    auto* moves = new ruAnimationSourceSet;
    moves->SetName(demoFiles::c_figureMoves);
    moves->AddAnimationSource(MakeWalk());
    moves->AddAnimationSource(MakeIdle());
    moves->SetParent(file.get(), zlSceneNode::c_lastPosition);

    zlSceneOptimiser::Optimise(
        file.get(), static_cast<uint32_t>(zlSceneOptimiser::Recurse) | zlMeshOptimise_BoundingSphere, nullptr);
    return {
        std::string(demoFiles::c_figureFile) + ".zbin",
        SerialisedFile<qlBinaryMemoryOutputStream>([&file](qlSerialiser& serialiser) { file->Serialise(serialiser); })};
}
