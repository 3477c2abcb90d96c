#pragma once

// Builds binary space partitions of triangles as the engine's BSP tree node holds them: splitting nodes that
// carry a polygon of their own (the first polygon in their plane; the others of that plane follow it as a
// chain of leaves), convex polygons of at most seven vertices in triangle-strip order, and ids that name node
// index i as i + 1 and leaf index i as ~i (0 names nothing). A sub-tree of a single polygon is that leaf.
// The engine only reads such trees; this writer shares no code with it.

#include <cstdint>
#include <vector>

#include "ML_Vector3D.h"

struct auBSPVertex
{
    mlVector3D position;
    uint32_t color = 0xFFFFFFFF;  // 0xAARRGGBB
    float u = 0.0f;
    float v = 0.0f;
};

/// A convex polygon, its vertices in strip order, with a sphere that holds them.
struct auBSPPolygon
{
    static constexpr int c_maxVertices = 7;

    std::vector<auBSPVertex> vertices;
    int32_t chain = 0;
    int32_t element = 0;
    mlVector3D centre;
    float radius = -1.0f;  // the engine's empty volume, for a polygon without vertices
};

/// Inside is where a·x + b·y + c·z − d > 0; (a, b, c) is the unit normal of the node's polygon.
struct auBSPNode
{
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
    int32_t inside = 0;
    int32_t outside = 0;
    mlVector3D centre;
    float radius = -1.0f;
    auBSPPolygon polygon;
};

struct auBSPTree
{
    std::vector<auBSPNode> nodes;
    std::vector<auBSPPolygon> leaves;
    int32_t root = 0;
};

struct auBSPTriangle
{
    auBSPVertex corners[3];
    int32_t element = 0;
};

/// Each node splits by the plane of the first polygon left, whose normal is (V1 − V2) × (V0 − V2) normalised
/// for its first three vertices; polygons that the plane cuts are split in two. Triangles of no area are left
/// out. An empty list gives an empty tree (root 0).
auBSPTree auBuildBSPTree(const std::vector<auBSPTriangle>& triangles);
