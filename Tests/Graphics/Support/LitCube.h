#pragma once

#include "SceneTestSupport.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class zlRenderDeviceBase;
class zlVertexSet;

// A cube of side 2 about its origin, one normal to each face, and a ray caster that answers what the device should draw
// of it: the pictures of a lit cube are compared with the caster pixel by pixel. One face may be left open, so that
// culling shows: through the opening the inside of the far faces is seen only when back faces are kept.
namespace litCube
{
constexpr int c_faceCount = 6;

/// Face f looks along axis f / 2, positive for even f.
frameModel::Point FaceNormal(int face);

/// The face whose outward normal leans furthest towards `toViewer` (world space) once the cube is placed.
int FaceTowards(const frameModel::Affine& placement, const frameModel::Point& toViewer);

struct Vertex
{
    frameModel::Point position;
    frameModel::Point normal;
};
/// 24 vertices, four to a face.
std::vector<Vertex> Vertices();
/// The vertices as a set with positions, normals and texture coordinates (0, 0): a lit set on the device, with the
/// device's reference only.
zlVertexSet* MakeVertexSet(zlRenderDeviceBase& device);
/// How a face's corners turn about its outward normal, by the right-hand rule. The console draws as front the
/// triangles that turn clockwise on the screen, so a cube shows its outside when its faces turn clockwise in the
/// engine's world (seen through a display, which keeps the world's turn), and anticlockwise when it is placed
/// straight into the device's view space, which looks down +z with x right and y up and so mirrors the turn.
enum Turn
{
    Turn_Anticlockwise,
    Turn_Clockwise,
};

/// Two triangles a face, all but `openFace`.
std::vector<unsigned short> MakeIndices(int openFace, Turn turn);

/// A directional light and the material, in the processor's terms: a channel is material × min(255, ambient +
/// light × the cosine to the light).
struct Shading
{
    frameModel::Point toLight;  ///< world space, unit length
    double ambient = 0;         ///< 0 to 255
    double light = 0;           ///< 0 to 255
    double material[3] = {1, 1, 1};
};

struct Colour
{
    int red = 0;
    int green = 0;
    int blue = 0;
};

/// What the ray from `origin` along `direction` (world space) meets first, in front of the origin.
/// `placement` takes the cube's frame to the world.
std::optional<Colour> Cast(const frameModel::Point& origin, const frameModel::Point& direction,
                           const frameModel::Affine& placement, int openFace, bool cullBack, const Shading& shading);

struct Comparison
{
    int covered = 0;      ///< pixels the caster covers
    int disagreeing = 0;  ///< pixels covered by one of picture and caster only
    int wrongShade = 0;   ///< pixels both cover, with a channel further than the tolerance from the caster's
};

/// Compares a picture (0xRRGGBBFF, row by row, black where nothing is drawn) with the caster's answer for the
/// centre of each pixel.
Comparison Compare(const std::vector<uint32_t>& picture, int width, int height, int tolerance,
                   const std::function<std::optional<Colour>(int x, int y)>& cast);
}  // namespace litCube
