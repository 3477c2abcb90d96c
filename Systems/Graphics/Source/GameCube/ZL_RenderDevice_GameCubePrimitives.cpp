/*
 * Draws screen-space and model-space primitives, vertex sets and geometry sets through GX. The
 * immediate draws set up a space, choose texture stages and a vertex format, and then stream their
 * vertices after GXBegin; setup has to be complete by then, because GX expects nothing but vertex
 * data until the announced count has arrived. Screen-space draws sit between BeginScreenSpace and
 * EndScreenSpace, which swap the projection and put it back. Model-space draws build their stages
 * with zlShaderHelper and reset it afterwards. Geometry sets instead pass a display list to the
 * shader manager through g_GCNDeviceState, which also supplies the matrices and wrap modes.
 */
#include "ZL_RenderDevice_GameCube.h"

#include "GX.h"
#include "MTX.h"
#include "NUX_FatalError.h"
#include "ZL_FaceSet.h"
#include "ZL_GCNDeviceState.h"
#include "ZL_GeometrySet_GameCube.h"
#include "ZL_PerformanceGameCube.h"
#include "ZL_RenderDeviceData_GameCube.h"
#include "ZL_RenderDevicePrimitive_GameCube.h"
#include "ZL_ShaderGroup.h"
#include "ZL_ShaderHelper_GameCube.h"
#include "ZL_ShaderManager.h"
#include "ZL_TextureNative_GameCube.h"
#include "ZL_VertexSet_GameCube.h"

namespace
{

constexpr int c_timingGeometrySets = 4;
constexpr int c_timingVertexSets = 5;
constexpr int c_timingPrimitives = 6;
constexpr float c_screenFar = 255.0f;
constexpr int c_spriteCorners = 4;
constexpr uint32_t c_opaqueWhiteRGBA = 0xFFFFFFFF;
// A geometry set whose block carries this top bit keeps whichever shader block is already in
// force.
constexpr uint32_t c_shaderBlockSelectsNothing = 0x80000000;

// Each value equals the number of the GX_VTXFMT slot that the draw passes to GXBegin:
// ImmediateFormat_ColourTexture is 3 and goes with GX_VTXFMT3. The two must change together, or
// the streamed attributes are read with the wrong layout.
enum ImmediateFormat : int
{
    ImmediateFormat_ScreenColour = 1,
    ImmediateFormat_ColourTexture = 3,
    ImmediateFormat_Texture = 4,
    ImmediateFormat_ColourIndexedTexture = 5,
};

/// The ids the device refuses and those that draw nothing.
enum PrimitiveKind : int
{
    PrimitiveKind_Unsupported3 = 3,
    PrimitiveKind_Strip = zlRenderPrimitive_TriangleStrip,
    PrimitiveKind_Unsupported5 = 5,
    PrimitiveKind_Unsupported6 = 6,
    PrimitiveKind_Rects = zlRenderPrimitive_RectList,
    PrimitiveKind_Sprites = zlRenderPrimitive_SpriteList,
    PrimitiveKind_Quads = zlRenderPrimitive_QuadList,
    PrimitiveKind_ScreenStrip = zlRenderPrimitive_ScreenTriangleStrip,
    PrimitiveKind_Unsupported11 = 11,
};

// Timing is skipped while g_perfCounter is null. The draws below take their early returns before
// TimeStart, not between it and TimeStop, so starts and stops stay paired.
void TimeStart(int task)
{
    if (g_perfCounter != nullptr)
    {
        g_perfCounter->Start(task);
    }
}

void TimeStop(int task)
{
    if (g_perfCounter != nullptr)
    {
        g_perfCounter->Stop(task);
    }
}

// Sends the colour as four separate bytes, so the vertex format in use must describe it as four
// 8-bit components.
void SendColour(uint32_t packed)
{
    GXColor colour;
    ConvertColourPackedToNative(colour, packed);
    GXColor4u8(colour.r, colour.g, colour.b, colour.a);
}

// RenderTriangleStrip asks this about the multiply colour before borrowing it to carry the strip's
// own colour.
bool IsOpaqueWhite(const GXColor& colour)
{
    return colour.r == 0xFF && colour.g == 0xFF && colour.b == 0xFF && colour.a == 0xFF;
}

// Streams one vertex laid out as format 3. GX reads attributes in a fixed order, position, colour,
// then texture coordinate, so swapping two calls would misplace the data of this vertex and those
// after it.
void SendScreenVertex(float x, float y, float z, uint32_t colour, float u, float v)
{
    GXPosition3f32(x, y, z);
    SendColour(colour);
    GXTexCoord2f32(u, v);
}

}  // namespace

// The model matrix is loaded anew on each call, so a matrix stored by SetTransform since the last
// draw takes effect here.
void zlRenderDevice_GameCube::BeginModelSpace(bool normalMatrix)
{
    const GCNDeviceState& state = g_GCNDeviceState;
    GXLoadPosMtxImm(state.model, GX_PNMTX0);
    if (normalMatrix)
    {
        GXLoadNrmMtxImm(state.model, GX_PNMTX0);
    }
    GXSetCurrentMtx(GX_PNMTX0);
    // The stages set here are not those an unchanged shader expects to find.
    g_materialStateSource_materialDiffuse.MarkChanged();
}

// Needs a matching EndScreenSpace once the vertices are sent; without it, later model-space draws
// would still use the orthographic projection. The single TEV stage is set directly with GX calls,
// not through zlShaderHelper.
void zlRenderDevice_GameCube::BeginScreenSpace(bool textured)
{
    Mtx44 orthographic;
    C_MTXOrtho(orthographic, 0.0f, g_efbHeight, 0.0f, g_fbWidth, 0.0f, c_screenFar);
    GXSetProjection(orthographic, GX_ORTHOGRAPHIC);
    // The identity slot passes coordinates unchanged to the projection, so vertices are given
    // directly in the units of the orthographic volume.
    GXSetCurrentMtx(GX_IDENTITY);
    // This is the field behind zlRenderOption_Lighting. EndScreenSpace leaves it at 0, so a caller
    // that wants the option on has to set it again.
    g_GCNDeviceState.option4 = 0;
    GXSetNumChans(1);
    // With lighting disabled and the material source set to the vertex, the channel outputs the
    // vertex colour and alpha as they are.
    GXSetChanCtrl(GX_COLOR0A0, GX_FALSE, GX_SRC_REG, GX_SRC_VTX, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);

    const auto* texture = static_cast<const zlTextureNative_GameCube*>(GetTexture(0));
    // An untextured draw and a textured one with nothing bound both take the second path, which
    // passes the vertex colour through and generates no texture coordinates.
    if (textured && texture != nullptr)
    {
        GXSetNumTevStages(1);
        GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
        GXSetTevOp(GX_TEVSTAGE0, GX_MODULATE);
        GXSetNumTexGens(1);
        GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
        // A palette texture holds only indices, so its lookup table has to be in texture memory
        // before the texture is sampled.
        if ((texture->GetOptions() & zlTexture::Option_Palette) != 0)
        {
            GXTlutObj palette = texture->GetLUTObject();
            GXLoadTlut(&palette, GX_TLUT0);
        }
        // Works on a local copy, so the wrap modes in the device state apply to this load without
        // altering the object kept by the texture.
        GXTexObj object = texture->GetTextureObject();
        GXInitTexObjWrapMode(&object, g_GCNDeviceState.wrapS, g_GCNDeviceState.wrapT);
        GXLoadTexObj(&object, GX_TEXMAP0);
    }
    else
    {
        GXSetNumTevStages(1);
        GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
        GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
        GXSetNumTexGens(0);
    }
    g_materialStateSource_materialDiffuse.MarkChanged();
}

// Restores the projection and the position matrix only. The channel, TEV and texture settings stay
// as BeginScreenSpace left them, which is why that method marks the diffuse source as changed.
void zlRenderDevice_GameCube::EndScreenSpace()
{
    LoadProjection();
    GXLoadPosMtxImm(g_GCNDeviceState.model, GX_PNMTX0);
    GXSetCurrentMtx(GX_PNMTX0);
}

void zlRenderDevice_GameCube::RenderPrimitive(zlRenderPrimitiveType type, const zlPrimitiveVertex* vertices, int count)
{
    TimeStart(c_timingPrimitives);
    // Mode 0 clears fogActive, and mode 1 at the end programs fog only when fogActive is 0, so the
    // two calls have to stay in this order around the draw.
    FogSetEnable(0);
    // Null vertices or a count of zero or less skip the drawing but still run through the fog and
    // timer calls at the end.
    const bool drawable = vertices != nullptr && count > 0;
    switch (static_cast<int>(type))
    {
    case PrimitiveKind_Unsupported3:
    case PrimitiveKind_Unsupported5:
    case PrimitiveKind_Unsupported6:
    case PrimitiveKind_Unsupported11:
        nuxInternal::FatalErrorStream::s_instance << "Unsupported Primitive";
        break;
    case PrimitiveKind_Strip:
        if (drawable)
        {
            RenderTriangleStrip(vertices, count);
        }
        break;
    case PrimitiveKind_Rects:
        if (drawable)
        {
            RenderRectList(vertices, count);
        }
        break;
    case PrimitiveKind_Sprites:
        if (drawable)
        {
            RenderSpriteList(vertices, count);
        }
        break;
    case PrimitiveKind_Quads:
        if (drawable)
        {
            RenderQuadList(vertices, count);
        }
        break;
    case PrimitiveKind_ScreenStrip:
        if (drawable)
        {
            BeginScreenSpace(true);
            ::SetVertexAttrFormat(ImmediateFormat_ColourTexture);
            // GXBegin takes a 16-bit count, so one batch can hold at most 65535 vertices.
            GXBegin(GX_TRIANGLESTRIP, GX_VTXFMT3, static_cast<uint16_t>(count));
            for (int index = 0; index < count; ++index)
            {
                const zlPrimitiveVertex& v = vertices[index];
                // The vertex's own z is ignored; screen strips lie at depth 0, whereas
                // RenderRectList keeps the z of its first corner.
                SendScreenVertex(v.x, v.y, 0.0f, v.color, v.u, v.v);
            }
            EndScreenSpace();
        }
        break;
    default:
        break;
    }
    FogSetEnable(1);
    TimeStop(c_timingPrimitives);
}

// Draws the strip in one of two ways. If all vertices share a colour, that colour goes into the
// multiply constant and the vertices carry only position and texture coordinate; otherwise each
// vertex sends its own colour.
void zlRenderDevice_GameCube::RenderTriangleStrip(const zlPrimitiveVertex* vertices, int count)
{
    if (count <= 0)
    {
        return;
    }
    // The multiply constant is free to borrow only while it is opaque white. With a tint in it,
    // overwriting would lose the tint, so the per-vertex path is used even for a strip of one
    // colour.
    bool uniform = IsOpaqueWhite(g_ConstantColor_Multiply);
    // Stops at the first vertex that differs from vertex 0. A single vertex never enters the loop
    // and counts as uniform.
    for (int index = 1; uniform && index < count; ++index)
    {
        uniform = vertices[index].color == vertices[0].color;
    }
    if (uniform)
    {
        ConvertColourPackedToNative(g_ConstantColor_Multiply, vertices[0].color);
    }
    BeginModelSpace(true);
    zlShaderHelper::Reset();
    if (uniform)
    {
        zlShaderHelper::NoLighting();
    }
    else
    {
        zlShaderHelper::PreLighting();
    }
    zlShaderHelper::StandardTexture();
    zlShaderHelper::SetStages();
    ::SetVertexAttrFormat(uniform ? ImmediateFormat_Texture : ImmediateFormat_ColourTexture);
    GXBegin(GX_TRIANGLESTRIP, uniform ? GX_VTXFMT4 : GX_VTXFMT3, static_cast<uint16_t>(count));
    for (int index = 0; index < count; ++index)
    {
        const zlPrimitiveVertex& v = vertices[index];
        GXPosition3f32(v.x, v.y, v.z);
        if (!uniform)
        {
            SendColour(v.color);
        }
        GXTexCoord2f32(v.u, v.v);
    }
    zlShaderHelper::Reset();
    if (uniform)
    {
        // White is the right value to restore because the uniform path is taken only when the
        // constant was opaque white on entry.
        ConvertColourPackedToNative(g_ConstantColor_Multiply, c_opaqueWhiteRGBA);
    }
}

void zlRenderDevice_GameCube::RenderQuadList(const zlPrimitiveVertex* vertices, int count)
{
    // Incomplete quads are dropped: a count of 10 draws 2 quads and ignores the last two vertices.
    // Below 4 nothing is sent, so GXBegin is never opened with a count of zero.
    const int quads = count / 4;
    if (quads == 0)
    {
        return;
    }
    BeginModelSpace(true);
    zlShaderHelper::Reset();
    zlShaderHelper::PreLighting();
    zlShaderHelper::StandardTexture();
    zlShaderHelper::SetStages();
    ::SetVertexAttrFormat(ImmediateFormat_ColourTexture);
    GXBegin(GX_QUADS, GX_VTXFMT3, static_cast<uint16_t>(4 * quads));
    // The input lists corners in strip order, while GX_QUADS wants them around the perimeter, so
    // the last two are exchanged. Corners (0,0), (1,0), (0,1), (1,1) go out as (0,0), (1,0),
    // (1,1), (0,1); in their given order the edges would cross.
    constexpr int c_order[4] = {0, 1, 3, 2};
    for (int quad = 0; quad < quads; ++quad)
    {
        const zlPrimitiveVertex* corners = vertices + 4 * quad;
        for (const int corner : c_order)
        {
            const zlPrimitiveVertex& v = corners[corner];
            GXPosition3f32(v.x, v.y, v.z);
            // The whole quad takes the colour of its first corner; the colours of the other three
            // are not read.
            SendColour(corners[0].color);
            GXTexCoord2f32(v.u, v.v);
        }
    }
    zlShaderHelper::Reset();
}

// Expands each input vertex into a quad that faces the viewer. The vertex gives position and
// colour, and its u serves as the edge length, not as a texture coordinate. The count must be
// positive, which RenderPrimitive checks.
void zlRenderDevice_GameCube::RenderSpriteList(const zlPrimitiveVertex* vertices, int count)
{
    BeginModelSpace(true);
    zlShaderHelper::Reset();
    zlShaderHelper::PreLighting();
    zlShaderHelper::StandardTexture();
    zlShaderHelper::SetStages();
    ::SetVertexAttrFormat(ImmediateFormat_ColourIndexedTexture);
    // Texture coordinates are sent as one-byte indices into this table, so its first four entries
    // must follow the order of the corners array below.
    GXSetArray(GX_VA_TEX0, sprite_tex_coords, sizeof(sprite_tex_coords[0]));
    const GCNDeviceState& state = g_GCNDeviceState;
    // The first two rows of the model matrix are the eye's x and y axes expressed in model space.
    // Offsets along them therefore stay parallel to the screen after the matrix is applied,
    // provided it is free of uneven scaling.
    const mlVector3D axisA(-state.model[0][0], -state.model[0][1], -state.model[0][2]);
    const mlVector3D axisB(state.model[1][0], state.model[1][1], state.model[1][2]);
    GXBegin(GX_QUADS, GX_VTXFMT5, static_cast<uint16_t>(c_spriteCorners * count));
    for (int sprite = 0; sprite < count; ++sprite)
    {
        const zlPrimitiveVertex& v = vertices[sprite];
        // With an identity model matrix and u of 2, a is (-2,0,0) and b is (0,2,0), so the corners
        // are p+(2,-2,0), p+(0,-2,0), p and p+(2,0,0). The given position is thus one corner of
        // the quad.
        const mlVector3D a = axisA * v.u;
        const mlVector3D b = axisB * v.u;
        const mlVector3D p(v.x, v.y, v.z);
        // The engine's own corner order, off the sprite's centre; games are made for it.
        const mlVector3D corners[c_spriteCorners] = {p - a - b, p - b, p, p - a};
        for (int corner = 0; corner < c_spriteCorners; ++corner)
        {
            GXPosition3f32(corners[corner].x, corners[corner].y, corners[corner].z);
            SendColour(v.color);
            GXTexCoord1x8(static_cast<uint8_t>(corner));
        }
    }
    zlShaderHelper::Reset();
}

void zlRenderDevice_GameCube::RenderRectList(const zlPrimitiveVertex* vertices, int count)
{
    // Two opposite corners make a rectangle, so an odd last vertex is ignored: a count of 5 draws
    // 2.
    const int rectangles = count / 2;
    if (rectangles == 0)
    {
        return;
    }
    BeginScreenSpace(true);
    ::SetVertexAttrFormat(ImmediateFormat_ColourTexture);
    GXBegin(GX_QUADS, GX_VTXFMT3, static_cast<uint16_t>(4 * rectangles));
    for (int rectangle = 0; rectangle < rectangles; ++rectangle)
    {
        const zlPrimitiveVertex& a = vertices[2 * rectangle];
        const zlPrimitiveVertex& b = vertices[2 * rectangle + 1];
        // Corners a (10,20) and b (50,60) produce (10,20), (50,20), (50,60), (10,60), a walk
        // around the perimeter. Depth and colour come from a alone, while u and v are paired with
        // the matching x and y.
        SendScreenVertex(a.x, a.y, a.z, a.color, a.u, a.v);
        SendScreenVertex(b.x, a.y, a.z, a.color, b.u, a.v);
        SendScreenVertex(b.x, b.y, a.z, a.color, b.u, b.v);
        SendScreenVertex(a.x, b.y, a.z, a.color, a.u, b.v);
    }
    EndScreenSpace();
}

// Same corner expansion as RenderRectList for a single rectangle, with depth fixed at 0 and the
// colour taken from the first corner.
void zlRenderDevice_GameCube::RenderRect(const zlScreenVertex& a, const zlScreenVertex& b)
{
    TimeStart(c_timingPrimitives);
    BeginScreenSpace(true);
    ::SetVertexAttrFormat(ImmediateFormat_ColourTexture);
    GXBegin(GX_QUADS, GX_VTXFMT3, 4);
    SendScreenVertex(a.x, a.y, 0.0f, a.color, a.u, a.v);
    SendScreenVertex(b.x, a.y, 0.0f, a.color, b.u, a.v);
    SendScreenVertex(b.x, b.y, 0.0f, a.color, b.u, b.v);
    SendScreenVertex(a.x, b.y, 0.0f, a.color, a.u, b.v);
    EndScreenSpace();
    TimeStop(c_timingPrimitives);
}

void zlRenderDevice_GameCube::RenderTriangle2D(const zlScreenVertex& a, const zlScreenVertex& b,
                                               const zlScreenVertex& c)
{
    TimeStart(c_timingPrimitives);
    BeginScreenSpace(true);
    ::SetVertexAttrFormat(ImmediateFormat_ColourTexture);
    GXBegin(GX_TRIANGLES, GX_VTXFMT3, 3);
    for (const zlScreenVertex* v : {&a, &b, &c})
    {
        SendScreenVertex(v->x, v->y, 0.0f, v->color, v->u, v->v);
    }
    EndScreenSpace();
    TimeStop(c_timingPrimitives);
}

// Format 1 carries only a two-component position and a colour, so two floats are sent and no
// texture coordinate. Both ends use the start colour; the end vertex supplies only its position.
void zlRenderDevice_GameCube::RenderLine2D(const zlScreenVertex& start, const zlScreenVertex& end)
{
    TimeStart(c_timingPrimitives);
    BeginScreenSpace(false);
    ::SetVertexAttrFormat(ImmediateFormat_ScreenColour);
    GXBegin(GX_LINES, GX_VTXFMT1, 2);
    for (const zlScreenVertex* v : {&start, &end})
    {
        GXPosition2f32(v->x, v->y);
        SendColour(start.color);
    }
    EndScreenSpace();
    TimeStop(c_timingPrimitives);
}

// Chooses the shader stages from the attributes present in the vertex set, then lets the set draw
// the faces. A vertex set of another implementation is ignored.
void zlRenderDevice_GameCube::Render(zlVertexSet& vertexSet, zlFaceSet& faceSet)
{
    auto* set = dynamic_cast<zlVertexSet_GameCube*>(&vertexSet);
    if (set == nullptr)
    {
        return;
    }
    TimeStart(c_timingVertexSets);
    zlShaderHelper::Reset();
    // Normals take precedence: a set with both normals and colours gets directional lighting, and
    // the colour branch is reached only without normals.
    if (vertexSet.HasAttribute(zlVertexSet::Attribute_Normal))
    {
        zlShaderHelper::DirectionalLighting();
    }
    else if (vertexSet.HasAttribute(zlVertexSet::Attribute_Color))
    {
        zlShaderHelper::PreLightingNoMaterial();
    }
    else
    {
        zlShaderHelper::AmbientLighting();
    }
    if (vertexSet.HasAttribute(zlVertexSet::Attribute_TextureCoords))
    {
        zlShaderHelper::StandardTexture();
    }
    else
    {
        zlShaderHelper::ConstantMaterial();
    }
    zlShaderHelper::SetStages();
    BeginModelSpace(true);
    ::SetVertexAttrFormat(-1);
    set->Render(faceSet);
    zlShaderHelper::Reset();
    TimeStop(c_timingVertexSets);
}

// Does not call the display list directly. It stores the list as a shader source, selects the
// block, and flushes the shader manager where needed.
void zlRenderDevice_GameCube::RenderGeometrySet(zlGeometrySet& geometrySet, void*)
{
    auto* set = dynamic_cast<zlGeometrySet_GameCube*>(&geometrySet);
    if (set == nullptr || set->GetDisplayListSize() == 0)
    {
        return;
    }
    TimeStart(c_timingGeometrySets);
    GCNDeviceState& state = g_GCNDeviceState;
    state.displayListData = set->GetDisplayListData();
    state.displayListSize = set->GetDisplayListSize();
    // Both sources are marked before the change test further down, so that test can take the new
    // list into account.
    g_displayListStateSource_data.MarkChanged();
    g_displayListStateSource_size.MarkChanged();

    const unsigned block = set->GetShaderBlock();
    // The default block is resolved through the current shader group by the set's vertex format,
    // falling back to block 0 when no group is loaded. An explicit block is used as it stands
    // unless its top bit is set: 0x80000002 would leave the current block alone.
    if (block == zlGeometrySet::c_defaultShaderBlock)
    {
        zlShaderGroup* group = zlShaderManagerState::g_currentShaderGroup;
        const unsigned formatBlock = group != nullptr ? group->GetVertexFormatShaderBlock(set->GetVertexFormat()) : 0;
        if (formatBlock != zlShaderManager::GetShaderBlock())
        {
            zlShaderManager::SetShaderBlock(formatBlock);
        }
    }
    else if ((block & c_shaderBlockSelectsNothing) == 0 && block != GetShaderBlock())
    {
        SetShaderBlock(block);
    }
    ::SetVertexAttrFormat(-1);
    // The shader list is rebuilt before the contexts are flushed, because selecting a block may
    // have changed which shaders, and so which sources, are active.
    if (!zlShaderManagerState::g_isShaderJumpTableValid)
    {
        zlShaderManager::FlushActiveShaderList();
    }
    // Contexts are flushed only if a changed source is one that an active shader uses; changes to
    // other sources cost nothing here.
    if ((g_shaderSourceChanges & zlShaderManagerState::g_activeShaderSources) != 0)
    {
        zlShaderManager::FlushActiveShaderContexts();
    }
    // A block without the display-list shader leaves the counters where its shaders put them.
    zlShaderHelper::Reset();
    TimeStop(c_timingGeometrySets);
}
