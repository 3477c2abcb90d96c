/*
 * Defines the shaders as pairs of zlShaderHelper routines, one for the colour channel and one for
 * the TEV stages, and registers them with the device. Each shader also lists the context sources
 * it depends on. In a block that pairs a shader with the display-list shader, the first fills in
 * channels and stages, and the second sends the stage counts, draws the geometry and resets the
 * helper's counters. SetUpShaders must run before the global shader pointers and blocks are used,
 * and ShutdownShaders clears the pointers again.
 */
#include "ZL_Shader_GameCube.h"

#include "ZL_GCNDeviceState.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_ShaderGroup.h"
#include "ZL_ShaderHelper_GameCube.h"
#include "ZL_TextureNative_GameCube.h"

#include <array>
#include <span>

// Null until SetUpShaders fills them in, and null again after ShutdownShaders.
zlShaderManager_GameCube* g_defaultShaderManager = nullptr;
zlShaderGroup* g_defaultShaderGroup = nullptr;
zlShader* g_defaultNull = nullptr;
zlShader* g_defaultSpriteShader = nullptr;
zlShader* g_PShader = nullptr;
zlShader* g_PCShader = nullptr;
zlShader* g_PTShader = nullptr;
zlShader* g_PCTShader = nullptr;
zlShader* g_PNTShader = nullptr;
zlShader* g_PTTShader = nullptr;
zlShader* g_PCTTShader = nullptr;
zlShader* g_PNTTShader = nullptr;
zlShader* g_PrimShader = nullptr;
// Kept as its own class so that InitTexture can be called through it.
zlShader_AttenuationMap* g_AttenuationMapShader = nullptr;
zlShader* g_SphericalReflectionShader = nullptr;
zlShader* g_textureTransformShader = nullptr;
zlShader* g_defaultDisplayListShader = nullptr;
unsigned g_primitiveShaderBlock = 0;
unsigned g_AttenuationMapShaderBlock = 0;
unsigned g_SphericalReflectionShaderBlock = 0;

namespace
{

using Sources = std::initializer_list<zlShaderContextSourceBase*>;

// Shared by shaders with different channel routines: of those using this list, only zlShader_PTT
// reads the ambient colour, through AmbientLighting.
constinit const std::array<zlShaderContextSourceBase*, 4> c_texturedSources = {
    &g_lightStateSource_ambient, &g_materialStateSource_materialDiffuse, &g_textureStateSource_textureMode,
    &g_textureStateSource_texture};

// Adds the light mask and ambient factor to the textured list because DirectionalLighting reads
// both.
constinit const std::array<zlShaderContextSourceBase*, 7> c_litSources = {
    &g_transformStateSource_view,           &g_lightStateSource_ambient,
    &g_lightStateSource_lightMask,          &g_lightStateSource_ambientFactor,
    &g_materialStateSource_materialDiffuse, &g_textureStateSource_textureMode,
    &g_textureStateSource_texture};

void AddSources(zlShader& shader, std::span<zlShaderContextSourceBase* const> sources)
{
    for (zlShaderContextSourceBase* source : sources)
    {
        shader.AddContextSource(source);
    }
}

// The array behind an initializer list is temporary. It is walked completely before this returns,
// so no span to it outlives the call.
void AddSourceList(zlShader& shader, Sources sources)
{
    AddSources(shader, std::span(sources.begin(), sources.size()));
}

}  // namespace

zlShader_GameCube::zlShader_GameCube(Operation channel, Operation stage, Sources sources)
    : zlShader_GameCube(channel, stage, std::span(sources.begin(), sources.size()))
{
}

zlShader_GameCube::zlShader_GameCube(Operation channel, Operation stage,
                                     std::span<zlShaderContextSourceBase* const> sources)
    : m_channel(channel), m_stage(stage)
{
    AddSources(*this, sources);
}

// Only claims and configures stages; the counts reach GX when zlShader_DisplayList calls
// SetStages. Running it twice without a Reset between would claim a second stage on top of the
// first.
void zlShader_GameCube::LoadContext()
{
    m_channel();
    m_stage();
}

zlShader_Sprite::zlShader_Sprite()
    : zlShader_GameCube(&zlShaderHelper::NoLighting, &zlShaderHelper::StandardTexture,
                        {&g_LoadShaderFlag, &g_textureStateSource_textureMode, &g_textureStateSource_texture,
                         &g_materialStateSource_materialDiffuse})
{
}

// Takes no texture, so the result is the diffuse colour times the multiply colour.
zlShader_P::zlShader_P()
    : zlShader_GameCube(&zlShaderHelper::NoLighting, &zlShaderHelper::ConstantMaterial,
                        {&g_lightStateSource_ambient, &g_materialStateSource_materialDiffuse})
{
}

zlShader_PC::zlShader_PC()
    : zlShader_GameCube(&zlShaderHelper::PreLighting, &zlShaderHelper::ConstantMaterial,
                        {&g_lightStateSource_ambient, &g_materialStateSource_materialDiffuse})
{
}

zlShader_PT::zlShader_PT()
    : zlShader_GameCube(&zlShaderHelper::NoLighting, &zlShaderHelper::StandardTexture, c_texturedSources)
{
}

zlShader_PCT::zlShader_PCT()
    : zlShader_GameCube(&zlShaderHelper::PreLighting, &zlShaderHelper::StandardTexture, c_texturedSources)
{
}

zlShader_PNT::zlShader_PNT()
    : zlShader_GameCube(&zlShaderHelper::DirectionalLighting, &zlShaderHelper::StandardTexture, c_litSources)
{
}

// Unlike zlShader_PT, this tints by the ambient colour as well as the multiply colour.
zlShader_PTT::zlShader_PTT()
    : zlShader_GameCube(&zlShaderHelper::AmbientLighting, &zlShaderHelper::StandardTexture, c_texturedSources)
{
}

// Has the same routines and sources as zlShader_PCT and zlShader_Prim, so a change to PreLighting
// or StandardTexture reaches all three.
zlShader_PCTT::zlShader_PCTT()
    : zlShader_GameCube(&zlShaderHelper::PreLighting, &zlShaderHelper::StandardTexture, c_texturedSources)
{
}

zlShader_PNTT::zlShader_PNTT()
    : zlShader_GameCube(&zlShaderHelper::DirectionalLighting, &zlShaderHelper::StandardTexture, c_litSources)
{
}

zlShader_Prim::zlShader_Prim()
    : zlShader_GameCube(&zlShaderHelper::PreLighting, &zlShaderHelper::StandardTexture, c_texturedSources)
{
}

// Lists the model and reflection transforms because SphericalTexture multiplies them to turn
// normals into texture coordinates.
zlShader_SphericalReflection::zlShader_SphericalReflection()
    : zlShader_GameCube(&zlShaderHelper::SpecularLighting, &zlShaderHelper::SphericalTexture,
                        {&g_lightStateSource_ambient, &g_lightStateSource_lightMask, &g_lightStateSource_ambientFactor,
                         &g_materialStateSource_materialDiffuse, &g_textureStateSource_textureMode,
                         &g_textureStateSource_texture, &g_transformStateSource_model, &g_transformStateSource_reflect})
{
}

zlShader_AttenuationMap::zlShader_AttenuationMap()
{
    AddSourceList(*this, {&g_lightStateSource_ambient, &g_lightStateSource_lightMask, &g_lightStateSource_lightRadius,
                          &g_lightStateSource_positionArray, &g_lightStateSource_lightOn,
                          &g_lightStateSource_ambientFactor, &g_materialStateSource_materialDiffuse,
                          &g_textureStateSource_textureMode, &g_textureStateSource_texture});
}

// The shader owns the texture; deleting null is harmless if InitTexture was never called.
zlShader_AttenuationMap::~zlShader_AttenuationMap()
{
    delete m_texture;
}

// Creates the texture on the first call and does nothing on later ones. Until it has run,
// LoadContext draws the base texture without attenuation.
void zlShader_AttenuationMap::InitTexture()
{
    if (m_texture == nullptr)
    {
        m_texture = new zlTextureNative_GameCube("AttenuationMap", "MULTIPLICATIVEATTENUATIONMAPPASSTWO");
    }
}

void zlShader_AttenuationMap::LoadContext()
{
    zlShaderHelper::PreLighting();
    zlShaderHelper::StandardTexture();
    const GCNDeviceState& state = g_GCNDeviceState;
    // Returning here keeps one colour channel and a single stage, since AttenuationLighting has
    // not yet raised the channel count.
    if (state.lightMask == 0 || m_texture == nullptr)
    {
        return;
    }
    zlShaderHelper::AttenuationLighting(state.lightMask);
    // One stage goes to the texture; the first seven lights that are on get the others.
    for (int light = 0; light < GCNDeviceState::c_lightCount; ++light)
    {
        // Lights that are off use up no stage: with only lights 0 and 3 on, they get stages 1 and
        // 2. The loop ends as soon as AttenuationTexture finds no free stage.
        if (state.lightOn[light] != 0 && !zlShaderHelper::AttenuationTexture(light, m_texture))
        {
            break;
        }
    }
}

zlShader_TextureTransform::zlShader_TextureTransform()
{
    // The display-list data changes for every geometry set, so the transform is set again for each of them.
    AddSourceList(*this, {&g_transformStateSource_texture, &g_displayListStateSource_data});
}

// Only raises a flag, so it has to run before the StandardTexture call it should affect. The Reset
// after each display list lowers the flag again.
void zlShader_TextureTransform::LoadContext()
{
    zlShaderHelper::UseTexXform();
}

zlShader_DisplayList::zlShader_DisplayList()
{
    AddSourceList(*this, {&g_displayListStateSource_data, &g_transformStateSource_model});
}

void zlShader_DisplayList::LoadContext()
{
    const GCNDeviceState& state = g_GCNDeviceState;
    // The matrix stays loaded between draws, so it is sent again only when the model transform has
    // changed. The same matrix serves normals, for which GX takes just its 3x3 part.
    if ((g_shaderSourceChanges & g_transformStateSource_model.GetChangeBit()) != 0)
    {
        GXLoadPosMtxImm(state.model, GX_PNMTX0);
        GXLoadNrmMtxImm(state.model, GX_PNMTX0);
        GXSetCurrentMtx(GX_PNMTX0);
    }
    // Without a shader reloaded before it, the stages of the last draw of this block are still in force.
    if (zlShaderHelper::m_currTevStage >= 0)
    {
        // Skipped when the counter is -1, because SetStages would then send a count of zero stages
        // and discard the setup still in the hardware.
        zlShaderHelper::SetStages();
    }
    GXCallDisplayList(state.displayListData, static_cast<uint32_t>(state.displayListSize));
    // Comes after the draw so that the next shader loaded starts at stage 0. The GX registers are
    // not touched, which lets a following draw reuse them.
    zlShaderHelper::Reset();
}

namespace
{

// The shader must be registered under its name before CreateShader asks for that name. Callers
// keep the pointer CreateShader returns, not the one they passed in.
zlShader* Register(zlRenderDeviceBase& device, const char* name, zlShader* shader)
{
    shader->SetName(name);
    zlShaderManager::RegisterShader(name, shader);
    return device.CreateShader(name);
}

// Sets all three slots every time, so that no shader from the previously built block carries over
// into this one. The device is left with this block's shaders selected.
unsigned MakeBlock(zlRenderDeviceBase& device, zlShader* first, zlShader* second)
{
    device.SetShader(0, first);
    device.SetShader(1, second);
    device.SetShader(2, nullptr);
    return device.GetShaderBlock();
}

}  // namespace

void SetUpShaders(zlRenderDeviceBase& device)
{
    g_defaultShaderManager = new zlShaderManager_GameCube;
    g_defaultNull = Register(device, "ShaderNull", new zlShader_Null);
    g_defaultSpriteShader = Register(device, "ShaderSprite", new zlShader_Sprite);
    g_PShader = Register(device, "P", new zlShader_P);
    g_PCShader = Register(device, "PC", new zlShader_PC);
    g_PTShader = Register(device, "PT", new zlShader_PT);
    g_PCTShader = Register(device, "PCT", new zlShader_PCT);
    g_PNTShader = Register(device, "PNT", new zlShader_PNT);
    g_PTTShader = Register(device, "PTT", new zlShader_PTT);
    g_PCTTShader = Register(device, "PCTT", new zlShader_PCTT);
    g_PNTTShader = Register(device, "PNTT", new zlShader_PNTT);
    g_PrimShader = Register(device, "Prim", new zlShader_Prim);
    // The cast is unchecked and relies on CreateShader returning the object registered under this
    // name.
    g_AttenuationMapShader =
        static_cast<zlShader_AttenuationMap*>(Register(device, "AttenuationMap", new zlShader_AttenuationMap));
    g_SphericalReflectionShader = Register(device, "SphericalReflection", new zlShader_SphericalReflection);
    g_textureTransformShader = Register(device, "TextureTransform", new zlShader_TextureTransform);
    g_defaultDisplayListShader = Register(device, "ShaderDisplayList", new zlShader_DisplayList);

    g_defaultShaderGroup = new zlShaderGroup;
    for (zlShader* shader :
         {g_defaultNull, g_defaultSpriteShader, g_PShader, g_PCShader, g_PTShader, g_PCTShader, g_PNTShader,
          g_PTTShader, g_PCTTShader, g_PNTTShader, g_PrimShader, static_cast<zlShader*>(g_AttenuationMapShader),
          g_SphericalReflectionShader, g_textureTransformShader, g_defaultDisplayListShader})
    {
        g_defaultShaderGroup->AddShader(shader);
    }
    device.LoadShaderGroup(*g_defaultShaderGroup);

    zlShaderGroup& group = *g_defaultShaderGroup;
    // The sprite block has no display-list shader, so loading it neither draws nor calls SetStages
    // and Reset; the same goes for the primitive block below.
    group.SetVertexFormatShaderBlock(13, MakeBlock(device, g_defaultSpriteShader, nullptr));
    // Maps vertex formats to shaders. Formats 1 and 2 share g_PShader but still get a block each,
    // and formats not listed are given none here.
    const struct
    {
        zlVertexFormat format;
        zlShader* shader;
    } formats[] = {{1, g_PShader},   {2, g_PShader},   {3, g_PCShader},    {5, g_PTShader},   {6, g_PNTShader},
                   {7, g_PCTShader}, {9, g_PTTShader}, {11, g_PCTTShader}, {10, g_PNTTShader}};
    for (const auto& [format, shader] : formats)
    {
        group.SetVertexFormatShaderBlock(format, MakeBlock(device, shader, g_defaultDisplayListShader));
    }
    // These three blocks are not tied to a vertex format, so their handles are kept in globals for
    // explicit selection.
    g_primitiveShaderBlock = MakeBlock(device, g_PrimShader, nullptr);
    g_AttenuationMapShaderBlock = MakeBlock(device, g_AttenuationMapShader, g_defaultDisplayListShader);
    g_SphericalReflectionShaderBlock = MakeBlock(device, g_SphericalReflectionShader, g_defaultDisplayListShader);
}

// Deletes the group before the manager, the reverse of their creation. The shader pointers are
// only cleared, with no delete on them here.
void ShutdownShaders()
{
    delete g_defaultShaderGroup;
    g_defaultShaderGroup = nullptr;
    delete g_defaultShaderManager;
    g_defaultShaderManager = nullptr;
    for (zlShader** shader : {&g_defaultNull, &g_defaultSpriteShader, &g_PShader, &g_PCShader, &g_PTShader,
                              &g_PCTShader, &g_PNTShader, &g_PTTShader, &g_PCTTShader, &g_PNTTShader, &g_PrimShader,
                              &g_SphericalReflectionShader, &g_textureTransformShader, &g_defaultDisplayListShader})
    {
        *shader = nullptr;
    }
    // Cleared separately because the address of a derived-class pointer does not convert to
    // zlShader**.
    g_AttenuationMapShader = nullptr;
}
