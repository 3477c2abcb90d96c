/*
 * Supplies a cube from -1 to 1 on each axis, both as geometry for a device and as a ray-cast
 * prediction of how it should look. Vertices, MakeIndices and Cast share one numbering of the
 * faces, so an open face is the same face in all three. Compare then sets a rendered picture
 * against the colours that a caller's cast function expects and counts the pixels that differ.
 */
#include "LitCube.h"

#include "ZL_RenderDeviceBase.h"
#include "ZL_VertexIteratorGroup.h"
#include "ZL_VertexSet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace litCube
{
namespace
{
constexpr int c_cornerCount = 4;
constexpr double c_cornerU[c_cornerCount] = {-1, 1, 1, -1};
constexpr double c_cornerV[c_cornerCount] = {-1, -1, 1, 1};

double Component(const frameModel::Point& p, int axis)
{
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

double Dot(const frameModel::Point& a, const frameModel::Point& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

/// The face's two in-plane axes, u × v along its normal, so that corners in the order of c_cornerU and
/// c_cornerV turn anticlockwise about the outward normal.
int AxisU(int face)
{
    // Faces 0 and 1 lie on X, 2 and 3 on Y, 4 and 5 on Z. Face 2 gives axis 1, so u is Z and v is
    // X, and Z × X is Y.
    return (face / 2 + 1) % 3;
}
int AxisV(int face)
{
    return (face / 2 + 2) % 3;
}
// Even faces look along the positive axis and odd ones along the negative, so face 3 has the
// normal (0,-1,0).
double Sign(int face)
{
    return face % 2 == 0 ? 1.0 : -1.0;
}

frameModel::Point Axis(int axis, double length)
{
    return {axis == 0 ? length : 0.0, axis == 1 ? length : 0.0, axis == 2 ? length : 0.0};
}

mlVector3D ToVector(const frameModel::Point& p)
{
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}
}  // namespace

frameModel::Point FaceNormal(int face)
{
    return Axis(face / 2, Sign(face));
}

// Picks the face whose placed normal leans most towards the viewer. The normals keep the
// placement's scale, so the comparison holds while all axes are scaled alike; on a tie the lower
// face number wins.
int FaceTowards(const frameModel::Affine& placement, const frameModel::Point& toViewer)
{
    int best = 0;
    for (int face = 1; face < c_faceCount; ++face)
    {
        const auto lean = [&](int f) { return Dot(frameModel::Apply(placement, FaceNormal(f), false), toViewer); };
        best = lean(face) > lean(best) ? face : best;
    }
    return best;
}

// Gives four vertices to each face, 24 in all, because corners shared between faces would need
// more than one normal.
std::vector<Vertex> Vertices()
{
    std::vector<Vertex> vertices;
    for (int face = 0; face < c_faceCount; ++face)
    {
        const frameModel::Point normal = FaceNormal(face);
        for (int corner = 0; corner < c_cornerCount; ++corner)
        {
            const frameModel::Point u = Axis(AxisU(face), c_cornerU[corner]);
            // On a negative face v is reversed, which turns u × v to the outward side: for face 1,
            // Y × -Z is -X. Without it half the faces would wind the wrong way.
            const frameModel::Point v = Axis(AxisV(face), c_cornerV[corner] * Sign(face));
            vertices.push_back({{normal.x + u.x + v.x, normal.y + u.y + v.y, normal.z + u.z + v.z}, normal});
        }
    }
    return vertices;
}

zlVertexSet* MakeVertexSet(zlRenderDeviceBase& device)
{
    const uint32_t attributes =
        zlVertexSet::Attribute_Position | zlVertexSet::Attribute_Normal | zlVertexSet::Attribute_TextureCoords;
    const std::vector<Vertex> vertices = Vertices();
    zlVertexSet* set = device.CreateVertexSet(static_cast<int>(vertices.size()), attributes);
    {
        // The inner scope ends the iterators before the set is unlocked.
        zlVertexIteratorGroup group(*set, zlVertexSet::AccessMode_Write);
        for (size_t index = 0; index < vertices.size(); ++index)
        {
            group.m_position[static_cast<int>(index)] = ToVector(vertices[index].position);
            group.m_normal[static_cast<int>(index)] = ToVector(vertices[index].normal);
        }
    }
    set->Unlock();
    return set;
}

// Leaves out one face, so 30 indices remain; a number outside 0 to 5 leaves out none and gives all
// 36.
std::vector<unsigned short> MakeIndices(int openFace, Turn turn)
{
    // Both tables cut the face along the diagonal from corner 0 to corner 2, and the clockwise one
    // swaps the last two corners of each triangle.
    static constexpr int anticlockwise[] = {0, 1, 2, 0, 2, 3};
    static constexpr int clockwise[] = {0, 2, 1, 0, 3, 2};
    std::vector<unsigned short> indices;
    for (int face = 0; face < c_faceCount; ++face)
    {
        if (face == openFace)
        {
            continue;
        }
        for (const int corner : turn == Turn_Clockwise ? clockwise : anticlockwise)
        {
            // Follows the order in Vertices: corner 3 of face 2 is 4 * 2 + 3 = 11.
            indices.push_back(static_cast<unsigned short>(c_cornerCount * face + corner));
        }
    }
    return indices;
}

// Returns the colour seen along a ray, or nothing when it misses. The direction needs no unit
// length, as distances are counted in multiples of it and stay the same in the cube's frame.
std::optional<Colour> Cast(const frameModel::Point& origin, const frameModel::Point& direction,
                           const frameModel::Affine& placement, int openFace, bool cullBack, const Shading& shading)
{
    // Into the cube's frame, where face f is the plane n . p = 1 of its normal n.
    const frameModel::Affine toCube = frameModel::Inverse(placement);
    const frameModel::Point o = frameModel::Apply(toCube, origin);
    const frameModel::Point d = frameModel::Apply(toCube, direction, false);
    std::optional<double> nearest;
    int nearestFace = 0;
    for (int face = 0; face < c_faceCount; ++face)
    {
        const frameModel::Point normal = FaceNormal(face);
        const double approach = Dot(normal, d);
        // A ray that runs along the outward normal meets the face from inside.
        const bool backFacing = approach >= 0.0;
        // An approach of zero means that the ray is parallel to the face, which would divide by
        // zero below.
        if (face == openFace || approach == 0.0 || (cullBack && backFacing))
        {
            continue;
        }
        // Solves n . (o + d * distance) = 1. From (0,0,5) along (0,0,-1), face 4 gives (1 - 5) /
        // -1 = 4, a hit at (0,0,1).
        const double distance = (1.0 - Dot(normal, o)) / approach;
        const frameModel::Point hit{o.x + d.x * distance, o.y + d.y * distance, o.z + d.z * distance};
        // The hit is already on the face's plane, so only the two in-plane coordinates are tested;
        // edges count as inside.
        const bool inside =
            std::fabs(Component(hit, AxisU(face))) <= 1.0 && std::fabs(Component(hit, AxisV(face))) <= 1.0;
        // Hits behind the origin are dropped, and on a shared edge the face with the lower number
        // keeps the hit.
        if (distance > 0.0 && inside && (!nearest || distance < *nearest))
        {
            nearest = distance;
            nearestFace = face;
        }
    }
    if (!nearest)
    {
        return std::nullopt;
    }
    // A face is lit by its own normal whichever side is seen, as the processor's lighting does.
    frameModel::Point normal = frameModel::Apply(placement, FaceNormal(nearestFace), false);
    // The placement's scale is still in the normal and would brighten or darken the face, so it is
    // divided out.
    const double length = std::sqrt(Dot(normal, normal));
    normal = {normal.x / length, normal.y / length, normal.z / length};
    // A face turned from the light gets the ambient part only. With ambient 50, light 100 and a
    // cosine of 0.5 this gives 100, and a material of 0.5 makes it 50. The limit of 255 applies
    // before the material.
    const double lit = std::min(255.0, shading.ambient + shading.light * std::max(0.0, Dot(normal, shading.toLight)));
    return Colour{static_cast<int>(lit * shading.material[0]), static_cast<int>(lit * shading.material[1]),
                  static_cast<int>(lit * shading.material[2])};
}

// Expects the picture row by row with at least width * height pixels, each with red in the top
// byte and alpha in the lowest.
Comparison Compare(const std::vector<uint32_t>& picture, int width, int height, int tolerance,
                   const std::function<std::optional<Colour>(int x, int y)>& cast)
{
    constexpr int redShift = 24;
    constexpr int greenShift = 16;
    constexpr int blueShift = 8;
    constexpr uint32_t channel = 0xFF;
    Comparison result;
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const uint32_t pixel =
                picture[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            const std::optional<Colour> expected = cast(x, y);
            // Alpha is shifted out, so a pixel counts as drawn when its colour is not black:
            // 0x000000FF is empty. The background therefore has to be black and the cube's
            // expected colours must not be.
            const bool drawn = (pixel >> blueShift) != 0;
            // Counts the pixels the cube should cover, drawn or not, so a caller can tell a real
            // match from an empty view.
            result.covered += expected ? 1 : 0;
            if (drawn != expected.has_value())
            {
                // A pixel present on one side only is counted here and skips the shade test, so it
                // is never counted twice.
                ++result.disagreeing;
                continue;
            }
            if (!expected)
            {
                continue;
            }
            const int red = static_cast<int>(pixel >> redShift & channel);
            const int green = static_cast<int>(pixel >> greenShift & channel);
            const int blue = static_cast<int>(pixel >> blueShift & channel);
            const bool close = std::abs(red - expected->red) <= tolerance &&
                               std::abs(green - expected->green) <= tolerance &&
                               std::abs(blue - expected->blue) <= tolerance;
            // Adds one per pixel, however many of its channels are out of tolerance.
            result.wrongShade += close ? 0 : 1;
        }
    }
    return result;
}
}  // namespace litCube
