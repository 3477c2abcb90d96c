/*
 * Collects triangle strips or sprites in one shared buffer and sends each set to GX in immediate
 * mode when it is ended. The Start methods reset the counts, the Add methods append, and the End
 * methods set up shading and vertex format, draw, and empty the buffer. Strips and sprites use the
 * same counts and arrays, so one set must be ended before the other kind is started. BeginBatch
 * and EndBatch wrap the drawing with timing, fog and shader resets.
 */
#include "ZL_RenderDevicePrimitive_GameCube.h"

#include "GX.h"
#include "ML_Matrix3x4.h"
#include "ML_Vector2D.h"
#include "NUX_FatalError.h"
#include "NUX_MemoryAlignedBlock.h"
#include "ZL_GCNDeviceState.h"
#include "ZL_PerformanceGameCube.h"
#include "ZL_RenderDevice_GameCube.h"
#include "ZL_ShaderHelper_GameCube.h"

constinit const mlMatrix3x4* zlRenderDevicePrimitive_GameCube::s_cameraMatrix = nullptr;

namespace
{

constexpr int c_timingPrimitives = 6;
constexpr int c_bufferAlignment = 32;
constexpr int c_spriteCorners = 4;

/// The batcher's buffer, a structure of arrays.
struct BatchBuffer
{
    int32_t stripCount;
    int32_t vertexCount;
    GXColor firstSpriteColour;
    int32_t spriteColoursDiffer;
    // The extra slot holds the end of the last strip when the set is drawn.
    int32_t stripStarts[zlRenderDevicePrimitive_GameCube::c_maxStrips + 1];
    float positions[zlRenderDevicePrimitive_GameCube::c_maxVertices][3];
    float textureCoords[zlRenderDevicePrimitive_GameCube::c_maxVertices][2];  ///< sprites keep their sizes here
    GXColor colours[zlRenderDevicePrimitive_GameCube::c_maxVertices];
};
static_assert(sizeof(BatchBuffer) == 100020, "the buffer's layout is the console's");

/// Made by the first batcher; it lives to the end of the program, as every batcher shares it.
constinit nuxMemoryAlignedBlock s_bufferBlock;
constinit BatchBuffer* s_buffer = nullptr;

// Treats the texture coordinates as one flat run of floats, one per sprite: the size of sprite 5
// lies at textureCoords[2][1].
float& SpriteSize(int sprite)
{
    return reinterpret_cast<float*>(s_buffer->textureCoords)[sprite];
}

zlRenderDevice_GameCube* Device()
{
    return static_cast<zlRenderDevice_GameCube*>(zlGetRenderDevice());
}

// Must be paired with EndBatch, which passes 1 to FogSetEnable again and stops the timer. Callers
// therefore make their empty-set checks before calling this.
void BeginBatch()
{
    if (g_perfCounter != nullptr)
    {
        g_perfCounter->Start(c_timingPrimitives);
    }
    if (zlRenderDevice_GameCube* device = Device())
    {
        device->FogSetEnable(0);
    }
    zlShaderHelper::Reset();
    // The stages set here are not those an unchanged shader expects to find.
    g_materialStateSource_materialDiffuse.MarkChanged();
}

void EndBatch()
{
    zlShaderHelper::Reset();
    if (zlRenderDevice_GameCube* device = Device())
    {
        device->FogSetEnable(1);
    }
    if (g_perfCounter != nullptr)
    {
        g_perfCounter->Stop(c_timingPrimitives);
    }
}

void SendColour(const GXColor& colour)
{
    GXColor4u8(colour.r, colour.g, colour.b, colour.a);
}

}  // namespace

zlRenderDevicePrimitive_GameCube::zlRenderDevicePrimitive_GameCube()
{
    // If the allocation fails the pointer stays null, and the Start, Add and End methods then do
    // nothing; the next batcher made tries again.
    if (s_buffer == nullptr)
    {
        s_buffer = static_cast<BatchBuffer*>(s_bufferBlock.Allocate(sizeof(BatchBuffer), c_bufferAlignment));
    }
}

// Only the pointer is kept, so the matrix must stay alive while sprite sets are drawn. Passing
// null makes sprites take their axes from the model matrix.
void zlRenderDevicePrimitive_GameCube::SetCameraMatrix(const mlMatrix3x4* camera)
{
    s_cameraMatrix = camera;
}

void zlRenderDevicePrimitive_GameCube::PrimitiveStartTriStripSet()
{
    if (s_buffer != nullptr)
    {
        s_buffer->stripCount = 0;
        s_buffer->vertexCount = 0;
    }
}

void zlRenderDevicePrimitive_GameCube::PrimitiveStartTriStrip()
{
    if (s_buffer == nullptr)
    {
        return;
    }
    if (s_buffer->stripCount >= c_maxStrips)
    {
        nuxInternal::FatalErrorStream::s_instance << "> MAX TRISTRIP STRIPS";
        return;
    }
    // Only the start is stored; the length follows from the next start. Strips of 4 and 5 vertices
    // give starts 0 and 4, and the end mark 9 is added when the set is drawn.
    s_buffer->stripStarts[s_buffer->stripCount] = s_buffer->vertexCount;
    ++s_buffer->stripCount;
}

void zlRenderDevicePrimitive_GameCube::PrimitiveAddTriStripVertex(float x, float y, float z, unsigned color, float u,
                                                                  float v)
{
    if (s_buffer == nullptr)
    {
        return;
    }
    if (s_buffer->vertexCount >= c_maxVertices)
    {
        nuxInternal::FatalErrorStream::s_instance << "> MAX TRISTRIP VERTS";
        return;
    }
    const int vertex = s_buffer->vertexCount++;
    s_buffer->positions[vertex][0] = x;
    s_buffer->positions[vertex][1] = y;
    s_buffer->positions[vertex][2] = z;
    ConvertColourPackedToNative(s_buffer->colours[vertex], color);
    s_buffer->textureCoords[vertex][0] = u;
    s_buffer->textureCoords[vertex][1] = v;
}

void zlRenderDevicePrimitive_GameCube::PrimitiveAddTriStripVertex(const mlVector3D* position, unsigned color,
                                                                  const mlVector2D* uv)
{
    PrimitiveAddTriStripVertex(position->x, position->y, position->z, color, uv->x, uv->y);
}

void zlRenderDevicePrimitive_GameCube::PrimitiveEndTriStripSet()
{
    if (s_buffer == nullptr || s_buffer->stripCount == 0)
    {
        return;
    }
    BeginBatch();
    zlShaderHelper::PreLightingNoMaterial();
    zlShaderHelper::StandardTexture();
    zlShaderHelper::SetStages();
    GXLoadPosMtxImm(g_GCNDeviceState.model, GX_PNMTX0);
    GXSetCurrentMtx(GX_PNMTX0);
    // This format must match GX_VTXFMT3 in GXBegin below, and the loop must send position, colour
    // and texture coordinates in that order. GX reads a raw stream, so a missing or extra value
    // would shift everything after it.
    SetVertexAttrFormat(3);
    BatchBuffer& buffer = *s_buffer;
    // Closes the last strip, so the loop can take each length as the next start minus its own.
    buffer.stripStarts[buffer.stripCount] = buffer.vertexCount;
    for (int strip = 0; strip < buffer.stripCount; ++strip)
    {
        const int first = buffer.stripStarts[strip];
        const int length = buffer.stripStarts[strip + 1] - first;
        // Fewer than three vertices make no triangle, so such a strip is skipped.
        if (length < 3)
        {
            continue;
        }
        GXBegin(GX_TRIANGLESTRIP, GX_VTXFMT3, static_cast<uint16_t>(length));
        for (int vertex = first; vertex < first + length; ++vertex)
        {
            GXPosition3f32(buffer.positions[vertex][0], buffer.positions[vertex][1], buffer.positions[vertex][2]);
            SendColour(buffer.colours[vertex]);
            GXTexCoord2f32(buffer.textureCoords[vertex][0], buffer.textureCoords[vertex][1]);
        }
    }
    // Emptying the set here makes a second End without new strips draw nothing.
    buffer.stripCount = 0;
    buffer.vertexCount = 0;
    EndBatch();
}

void zlRenderDevicePrimitive_GameCube::PrimitiveStartSpriteSet()
{
    if (s_buffer != nullptr)
    {
        s_buffer->vertexCount = 0;
        s_buffer->spriteColoursDiffer = 0;
    }
}

void zlRenderDevicePrimitive_GameCube::PrimitiveAddSpriteVertex(float x, float y, float z, unsigned color, float size)
{
    if (s_buffer == nullptr)
    {
        return;
    }
    if (s_buffer->vertexCount >= c_maxVertices)
    {
        nuxInternal::FatalErrorStream::s_instance << "> MAX SPRITESETS";
        return;
    }
    BatchBuffer& buffer = *s_buffer;
    const int sprite = buffer.vertexCount++;
    buffer.positions[sprite][0] = x;
    buffer.positions[sprite][1] = y;
    buffer.positions[sprite][2] = z;
    SpriteSize(sprite) = size;
    GXColor colour;
    ConvertColourPackedToNative(colour, color);
    buffer.colours[sprite] = colour;
    // The first colour is the reference for the set: one later sprite that differs in any channel
    // sets the flag, and the End method then sends colours per corner.
    if (sprite == 0)
    {
        buffer.firstSpriteColour = colour;
    }
    else if (colour.r != buffer.firstSpriteColour.r || colour.g != buffer.firstSpriteColour.g ||
             colour.b != buffer.firstSpriteColour.b || colour.a != buffer.firstSpriteColour.a)
    {
        buffer.spriteColoursDiffer = 1;
    }
}

void zlRenderDevicePrimitive_GameCube::PrimitiveAddSpriteVertex(const mlVector3D* position, unsigned color, float size)
{
    PrimitiveAddSpriteVertex(position->x, position->y, position->z, color, size);
}

void zlRenderDevicePrimitive_GameCube::PrimitiveEndSpriteSet()
{
    if (s_buffer == nullptr || s_buffer->vertexCount == 0)
    {
        return;
    }
    BatchBuffer& buffer = *s_buffer;
    const bool coloured = buffer.spriteColoursDiffer != 0;
    BeginBatch();
    // A set of a single colour takes it from the material register and sends none with its
    // vertices, which saves 4 bytes a corner, or 16 a sprite.
    if (coloured)
    {
        zlShaderHelper::PreLightingNoMaterial();
    }
    else
    {
        zlShaderHelper::NoLighting();
    }
    zlShaderHelper::StandardTexture();
    zlShaderHelper::SetStages();
    const GCNDeviceState& state = g_GCNDeviceState;
    GXLoadPosMtxImm(state.model, GX_PNMTX0);
    GXSetCurrentMtx(GX_PNMTX0);
    SetVertexAttrFormat(coloured ? 5 : 6);
    // Corners send a one-byte index, 0 to 3, into this table in place of two floats.
    GXSetArray(GX_VA_TEX0, sprite_tex_coords, sizeof(sprite_tex_coords[0]));

    mlVector3D axisA;
    mlVector3D axisB;
    // These two axes span each sprite's plane. Without a camera matrix they come from the first
    // two rows of the model matrix: for a plain rotation those rows are the view's axes in model
    // space, so sprites drawn through that matrix face the viewer.
    if (s_cameraMatrix != nullptr)
    {
        axisA = s_cameraMatrix->row[1];
        axisB = s_cameraMatrix->row[2];
    }
    else
    {
        axisA = {-state.model[0][0], -state.model[0][1], -state.model[0][2]};
        axisB = {state.model[1][0], state.model[1][1], state.model[1][2]};
    }
    if (!coloured)
    {
        GXSetChanMatColor(GX_COLOR0A0, buffer.firstSpriteColour);
    }
    const int count = buffer.vertexCount;
    // The whole set goes out as one primitive, and the count must equal the vertices sent below:
    // 10 sprites announce 40.
    GXBegin(GX_QUADS, coloured ? GX_VTXFMT5 : GX_VTXFMT6, static_cast<uint16_t>(c_spriteCorners * count));
    mlVector3D a;
    mlVector3D b;
    float previousSize = 0.0f;
    for (int sprite = 0; sprite < count; ++sprite)
    {
        const float size = SpriteSize(sprite);
        // The scaled axes are worked out again only when the size changes. The test for sprite 0
        // is needed because previousSize starts at 0, so a first sprite of size 0 would otherwise
        // leave them unset.
        if (sprite == 0 || size != previousSize)
        {
            a = axisA * size;
            b = axisB * size;
            previousSize = size;
        }
        const mlVector3D p(buffer.positions[sprite][0], buffer.positions[sprite][1], buffer.positions[sprite][2]);
        // The size is half a side: with unit axes, size 2 reaches from -2 to +2 about the centre.
        // The corners go round the edge, as GX_QUADS expects.
        const mlVector3D corners[c_spriteCorners] = {p - a - b, p + a - b, p + a + b, p - a + b};
        for (int corner = 0; corner < c_spriteCorners; ++corner)
        {
            GXPosition3f32(corners[corner].x, corners[corner].y, corners[corner].z);
            if (coloured)
            {
                SendColour(buffer.colours[sprite]);
            }
            GXTexCoord1x8(static_cast<uint8_t>(corner));
        }
    }
    buffer.vertexCount = 0;
    EndBatch();
}
