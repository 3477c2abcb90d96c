// Per vertex: position and normal through the current matrix, the two colour channels, and the
// texture coordinates that the generators make. Then primitive assembly.

#include <algorithm>
#include <cmath>

#include "GXPipeline.h"

namespace gx
{
namespace
{

/// Rows of the position and texture matrix memory that a matrix id names; the last ids fall back
/// to the identity.
const float (*MatrixRows(const State& state, uint32_t id, uint32_t rows))[4]
{
    // An id must leave room for `rows` whole rows, so callers may read rows 0 to rows - 1 of the
    // result. With rows = 3 the last id accepted is c_matrixRows - 3.
    if (id + rows > uint32_t(c_matrixRows))
    {
        id = GX_IDENTITY;
    }
    return &state.matrices[id];
}

// The fourth component of `v` scales the translation column, so callers pass 1 there to add it in
// full. `out` must not overlap `v`, because each row is written before the next one is computed.
void Transform3x4(const float (*m)[4], const float v[4], float out[3])
{
    for (int row = 0; row < 3; ++row)
    {
        out[row] = m[row][0] * v[0] + m[row][1] * v[1] + m[row][2] * v[2] + m[row][3] * v[3];
    }
}

// A vector of length zero stays as it is instead of being divided by zero, so callers can get a
// zero vector back.
void Normalise(float v[3])
{
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length > 0.0f)
    {
        v[0] /= length;
        v[1] /= length;
        v[2] /= length;
    }
}

float Dot(const float a[3], const float b[3])
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

/// The light's share at a vertex for one channel: attenuation x diffuse, per the channel's functions.
float LightShare(const Channel& channel, const GXLightObj& light, const float eye[3], const float normal[3])
{
    float toLight[3] = {light.position[0] - eye[0], light.position[1] - eye[1], light.position[2] - eye[2]};
    // The distance has to be taken before the next line scales toLight to length one.
    const float distance = std::sqrt(Dot(toLight, toLight));
    Normalise(toLight);

    // Any other diffuse function leaves the factor at 1, whatever the normal is. With GX_DF_SIGN
    // it may be negative, so a light behind the surface takes away from the channel's sum.
    float diffuse = 1.0f;
    if (channel.diffuse == GX_DF_SIGN)
    {
        diffuse = Dot(normal, toLight);
    }
    else if (channel.diffuse == GX_DF_CLAMP)
    {
        diffuse = std::max(0.0f, Dot(normal, toLight));
    }

    float attenuation = 1.0f;
    if (channel.attenuation != GX_AF_NONE)
    {
        // The light's direction points away from it and toLight points back, hence the minus: a
        // vertex straight ahead of the light gets cosine 1.
        float cosine = -Dot(toLight, light.direction);
        float d = distance;
        if (channel.attenuation == GX_AF_SPEC)
        {
            // Here one value, taken from the normal and the light's direction, stands in for both
            // the angle and the distance, so the true distance has no effect.
            cosine = d = std::max(0.0f, Dot(normal, light.direction));
        }
        const float numerator = std::max(0.0f, light.a[0] + light.a[1] * cosine + light.a[2] * cosine * cosine);
        const float denominator = light.k[0] + light.k[1] * d + light.k[2] * d * d;
        // With a = (1, 0, 0), k = (1, 0, 0.01) and d = 10 this is 1 / 2 = 0.5. A denominator of
        // zero or less turns the light off instead of dividing by it.
        attenuation = denominator > 0.0f ? numerator / denominator : 0.0f;
    }
    return attenuation * diffuse;
}

/// One channel's colour (components 0 to 2) or alpha (component 3) at a vertex, 0 to 255.
void LightChannel(const State& state, const Channel& channel, const ChannelPair& pair, const uint8_t vertexColor[4],
                  const float eye[3], const float normal[3], int first, int last, float out[4])
{
    const GXColor& materialRegister = pair.material;
    const GXColor& ambientRegister = pair.ambient;
    const uint8_t materialColor[4] = {materialRegister.r, materialRegister.g, materialRegister.b, materialRegister.a};
    const uint8_t ambientColor[4] = {ambientRegister.r, ambientRegister.g, ambientRegister.b, ambientRegister.a};
    // Material and ambient choose their source separately, so one may come from the vertex while
    // the other comes from its register.
    const uint8_t* material = channel.materialSource == GX_SRC_VTX ? vertexColor : materialColor;
    const uint8_t* ambient = channel.ambientSource == GX_SRC_VTX ? vertexColor : ambientColor;
    if (!channel.lit)
    {
        // An unlit channel passes its material through; ambient and lights play no part.
        for (int i = first; i <= last; ++i)
        {
            out[i] = float(material[i]);
        }
        return;
    }
    // The sum starts at the ambient colour, and each light in the mask adds to it. Only components
    // first to last are filled or written, which lets two calls share one `out`.
    float sum[4] = {};
    for (int i = first; i <= last; ++i)
    {
        sum[i] = float(ambient[i]);
    }
    for (int index = 0; index < c_lightCount; ++index)
    {
        if ((channel.lightMask & (1u << index)) == 0)
        {
            continue;
        }
        const GXLightObj& light = state.lights[index];
        const float share = LightShare(channel, light, eye, normal);
        const uint8_t color[4] = {light.color.r, light.color.g, light.color.b, light.color.a};
        for (int i = first; i <= last; ++i)
        {
            // No clamping here: a negative share can still cancel light from another index, and
            // the total does not hinge on which light hits a limit first.
            sum[i] += share * float(color[i]);
        }
    }
    for (int i = first; i <= last; ++i)
    {
        // Material 200 with ambient 50 and one light of 100 at share 0.5 gives a sum of 100, so
        // 200 x 100 / 255 = 78.4.
        out[i] = float(material[i]) * std::clamp(sum[i], 0.0f, 255.0f) / 255.0f;
    }
}

// Runs each active generator in turn: pick a source, multiply by its texture matrix, optionally
// normalise, then optionally apply a post matrix. Results are three floats per generator, with the
// third as the divisor slot for projected coordinates.
void GenerateCoordinates(const State& state, const InputVertex& input, const float normal[3], ShadedVertex& output)
{
    for (uint32_t index = 0; index < state.texGenCount; ++index)
    {
        const TexGen& generator = state.texGens[index];
        // The third component stays 1 for texture coordinate sources, so the matrix's third column
        // is added to the result just like its fourth.
        float source[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        if (generator.source == GX_TG_POS)
        {
            source[0] = input.position[0];
            source[1] = input.position[1];
            source[2] = input.position[2];
        }
        else if (generator.source == GX_TG_NRM)
        {
            source[0] = normal[0];
            source[1] = normal[1];
            source[2] = normal[2];
        }
        else if (generator.source >= GX_TG_TEX0 && generator.source <= GX_TG_TEX7)
        {
            source[0] = input.coords[generator.source - GX_TG_TEX0][0];
            source[1] = input.coords[generator.source - GX_TG_TEX0][1];
        }
        const bool projected = generator.type == GX_TG_MTX3x4;
        // A two-row generator asks for two rows only, so its id may start one row later than a
        // projected one; row 2 is read only when `projected` is set.
        const float(*matrix)[4] = MatrixRows(state, generator.matrix, projected ? 3 : 2);
        float coord[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        coord[0] = matrix[0][0] * source[0] + matrix[0][1] * source[1] + matrix[0][2] * source[2] + matrix[0][3];
        coord[1] = matrix[1][0] * source[0] + matrix[1][1] * source[1] + matrix[1][2] * source[2] + matrix[1][3];
        if (projected)
        {
            coord[2] = matrix[2][0] * source[0] + matrix[2][1] * source[1] + matrix[2][2] * source[2] + matrix[2][3];
        }
        if (generator.normalise)
        {
            // Works on all three components, so a two-row coordinate is normalised together with
            // its constant 1: (0, 0, 1) stays unchanged.
            Normalise(coord);
        }
        float* out = output.coords[index];
        // The range check requires three whole rows inside the post matrix memory; ids outside it,
        // and the identity id, copy the coordinate unchanged.
        if (generator.postMatrix >= GX_PTTEXMTX0 && generator.postMatrix + 3 <= GX_PTTEXMTX0 + c_postMatrixRows &&
            generator.postMatrix != GX_PTIDENTITY)
        {
            Transform3x4(&state.postMatrices[generator.postMatrix - GX_PTTEXMTX0], coord, out);
        }
        else
        {
            out[0] = coord[0];
            out[1] = coord[1];
            out[2] = coord[2];
        }
        if (!projected)
        {
            // Resets the third component after normalising or a post matrix may have changed it,
            // so two-row coordinates always end with 1.
            out[2] = 1.0f;
        }
    }
}

// False as soon as one value is infinite or NaN; a count of zero gives true.
bool Finite(const float* values, int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (!std::isfinite(values[i]))
        {
            return false;
        }
    }
    return true;
}

}  // namespace

// Takes a vertex from model space to clip space and fills its colours and coordinates from the
// current state. It draws nothing and keeps nothing, so the vertex cache can call it apart from
// SubmitShaded and reuse the result.
void ShadeVertex(const State& state, const InputVertex& input, ShadedVertex& output)
{
    // Clamping keeps the id bounded for both uses below, the row lookup and the division by three.
    const uint32_t current = std::min(state.currentMatrix, uint32_t(GX_IDENTITY));
    const float position[4] = {input.position[0], input.position[1], input.position[2], 1.0f};
    float eye[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    Transform3x4(MatrixRows(state, current, 3), position, eye);
    for (int row = 0; row < 4; ++row)
    {
        output.clip[row] = state.projection[row][0] * eye[0] + state.projection[row][1] * eye[1] +
                           state.projection[row][2] * eye[2] + state.projection[row][3];
    }
    output.eyeZ = eye[2];
    output.dropped = !Finite(output.clip, 4);

    float normal[3] = {input.normal[0], input.normal[1], input.normal[2]};
    // Position matrices take three rows each, so id 6 pairs with normal matrix 2. Ids past the
    // normal matrices leave the input normal untransformed.
    if (current / 3 < c_normalMatrixCount)
    {
        const float(&n)[3][3] = state.normalMatrices[current / 3];
        for (int row = 0; row < 3; ++row)
        {
            normal[row] = n[row][0] * input.normal[0] + n[row][1] * input.normal[1] + n[row][2] * input.normal[2];
        }
    }
    Normalise(normal);

    for (uint32_t index = 0; index < c_channelCount; ++index)
    {
        float* out = output.colors[index];
        // Channels that are switched off are cleared, so no stale colour is left in `output`.
        if (index >= state.channelCount)
        {
            out[0] = out[1] = out[2] = out[3] = 0.0f;
            continue;
        }
        const ChannelPair& pair = state.channels[index];
        // Colour and alpha have separate settings, so components 0 to 2 and component 3 are lit in
        // two passes into the same array.
        LightChannel(state, pair.color, pair, input.colors[index], eye, normal, 0, 2, out);
        LightChannel(state, pair.alpha, pair, input.colors[index], eye, normal, 3, 3, out);
    }
    GenerateCoordinates(state, input, normal, output);
    // The coordinates are checked as one run of floats, three per active generator; those of
    // inactive generators are not written and so not looked at.
    output.dropped = output.dropped || !Finite(&output.coords[0][0], int(3 * state.texGenCount));
}

// ---- Primitive assembly ----

namespace
{

// The primitive under way. `received` counts vertices since BeginPrimitive and decides both the
// slot to fill and when to draw; four slots are enough for a quad, the largest case.
struct Assembly
{
    uint32_t primitive = GX_TRIANGLES;
    uint32_t received = 0;
    ShadedVertex vertices[4];
};

constinit Assembly g_assembly;

}  // namespace

// Must come before the vertices of each primitive. Resetting the count discards an incomplete
// shape, such as the last two of five triangle vertices.
void BeginPrimitive(uint32_t primitive, uint32_t count)
{
    (void)count;
    g_assembly.primitive = primitive;
    g_assembly.received = 0;
}

void SubmitVertex(const InputVertex& vertex)
{
    ShadedVertex shaded;
    ShadeVertex(GetState(), vertex, shaded);
    SubmitShaded(shaded);
}

// Copies the vertex into its slot, so the caller may reuse its storage as soon as this returns.
void SubmitShaded(const ShadedVertex& vertex)
{
    Assembly& a = g_assembly;
    const uint32_t index = a.received++;
    switch (a.primitive)
    {
    case GX_TRIANGLES:
        a.vertices[index % 3] = vertex;
        if (index % 3 == 2)
        {
            DrawTriangle(a.vertices[0], a.vertices[1], a.vertices[2]);
        }
        break;
    case GX_TRIANGLESTRIP:
        // Slots rotate over three; every second triangle swaps its first two to keep the winding.
        a.vertices[index % 3] = vertex;
        if (index >= 2)
        {
            // At index 3 the slots hold vertices 1, 2 and 3 as older, previous and latest; 3 is
            // odd, so the triangle drawn is 2, 1, 3.
            const ShadedVertex& older = a.vertices[(index - 2) % 3];
            const ShadedVertex& previous = a.vertices[(index - 1) % 3];
            const ShadedVertex& latest = a.vertices[index % 3];
            if (index % 2 == 0)
            {
                DrawTriangle(older, previous, latest);
            }
            else
            {
                DrawTriangle(previous, older, latest);
            }
        }
        break;
    case GX_QUADS:
        a.vertices[index % 4] = vertex;
        if (index % 4 == 3)
        {
            // The quad is split along the diagonal from vertex 0 to vertex 2, and both halves keep
            // its winding.
            DrawTriangle(a.vertices[0], a.vertices[1], a.vertices[2]);
            DrawTriangle(a.vertices[0], a.vertices[2], a.vertices[3]);
        }
        break;
    case GX_LINES:
        a.vertices[index % 2] = vertex;
        if (index % 2 == 1)
        {
            DrawLine(a.vertices[0], a.vertices[1]);
        }
        break;
    case GX_LINESTRIP:
        a.vertices[index % 2] = vertex;
        if (index >= 1)
        {
            // Two slots alternate, so the slot not just written still holds the end of the
            // previous segment.
            DrawLine(a.vertices[(index - 1) % 2], a.vertices[index % 2]);
        }
        break;
    default:
        break;
    }
}

}  // namespace gx
