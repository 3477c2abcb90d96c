#pragma once

// Writes collision scene files ("Physics Collision Scene") as the engine reads them, in the serialiser's binary
// form: "QUIB", the version, then the edge, face and height-map sections, every value little-endian. Each database
// gets an index grid laid out here: an element goes into every fine cell that the engine puts a point of its
// bounding rectangle in plan into, except that a face of version 110 stays out of the cell beyond an edge it ends on
// where its neighbours listed there hold its points on that edge; identical lists and sub grids are stored once, and
// face lists are sorted by lowest z as the engine keeps them, so that a file read and written back by the engine comes
// out byte for byte.

#include <cstdint>
#include <string>
#include <vector>

struct auVector
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

/// Where the grid lies and how fine it is; cells need not be square.
struct auSceneGrid
{
    float minX = 0.0f;
    float minY = 0.0f;
    float cellSizeX = 1.0f;
    float cellSizeY = 1.0f;
    int blocksX = 1;  // the index grid's size, in blocks
    int blocksY = 1;
    int subGridSize = 4;  // fine cells along a block's side; a power of two
};

/// A triangle, counter-clockwise seen from its front. Version 107 stores it as planes (a parallelogram with the
/// four-sided flag, v1 + v2 - v0 its fourth corner); version 110 stores only the flags of a record whose flags
/// lack the face bit or carry the four-sided one.
struct auSceneTriangle
{
    auVector v0;
    auVector v1;
    auVector v2;
    uint32_t flags = 0x1000000;
};

struct auSceneEdge
{
    auVector start;
    auVector end;
    auVector normal;  // of unit length, across the edge
    uint32_t flags = 0x2000000;
};

/// A flat area of the height map, by its corners: (u, w) is (0, 0) at p0, (0, 1) at p1 and (1, 0) at p2, and the
/// ground is the plane through the three. With the parallelogram flag 0x8000000, p1 + p2 - p0 is its fourth corner.
struct auSceneHeightArea
{
    auVector p0;
    auVector p1;
    auVector p2;
    uint32_t flags = 0;
};

/// A node of a version-109 quad tree; -1 for no parent or child.
struct auSceneQuadNode
{
    int32_t parent = -1;
    int32_t children[4] = {-1, -1, -1, -1};
    std::vector<int32_t> faces;
    float zMin = -300000000.0f;
    float zMax = 300000000.0f;
    float centreX = 0.0f;
    float centreY = 0.0f;
    float halfSizeX = 0.0f;
    float halfSizeY = 0.0f;
};

struct auCollisionScene
{
    auSceneGrid grid;
    std::vector<auSceneTriangle> triangles;
    std::vector<auSceneEdge> edges;
    std::vector<auSceneHeightArea> areas;
    float faceThickness = 0.0f;  // versions 107 and 109; lifts 107's faces in front of their planes
    float defaultHeight = -300.0f;
    float snapUpDistance = 0.0f;
    std::vector<auSceneQuadNode> quadTree;  // version 109: when empty, a root over the faces and four quarters

    /// The file of version 110, 107 or 109; empty, with `error` saying why, for another version, a grid that is
    /// no power of two, or lists of one block too far apart for the 16-bit offsets of its sub grid.
    std::vector<uint8_t> Write(int version, std::string* error) const;
};
