#pragma once

#include "ML_Vector2D.h"
#include "ML_Vector3D.h"
#include "ZL_Color.h"

#include <cstdint>

class zlSceneNode;
struct plCollisionFace;
struct plCollisionFaceQT;
struct plCollisionFaceTwo;

// Debug meshes of the static collision scene. Each builder returns a new node tree that the caller owns; the
// meshes hold copies of the geometry, so later changes to the scene do not reach them. They need a render device
// and draw untextured when no texture archive is installed or it has no "FrontBack".

/// Channels alpha, red, green, blue.
inline constexpr zlColor c_edgeColor{0.4f, 0.8f, 0.5f, 0.8f};
inline constexpr zlColor c_faceColor{1.0f, 0.2f, 0.6f, 0.8f};  ///< the older face layouts
inline constexpr zlColor c_heightMapColor{1.0f, 0.8f, 0.8f, 0.4f};
inline constexpr zlColor c_normalsColor{0.4f, 0.9f, 0.1f, 0.1f};

/// The vertices of one triangle of a triangle list.
inline constexpr int c_triangleCorners = 3;

/// The most triangles of one mesh surface, so that its 16-bit indices stay within 0 to 2999.
inline constexpr int c_maxTrianglesPerSurface = 1000;

/// A mesh of `count` triangles, three vertices each, the first and third corner in `color` and the second black.
/// `textureCoords` holds three per triangle, or is null for (0, 0), (1, 0), (0, 1). Triangles go in runs of at
/// most c_maxTrianglesPerSurface, each its own mesh surface: the last run's surface is returned with the earlier
/// ones as its children, in run order. No triangle (or no render device) gives an empty plain node.
zlSceneNode* MakeTriangleLists(const mlVector3D* vertices, int count, const zlColor& color,
                               const mlVector2D* textureCoords);

/// The face meshes of the three face layouts. Version 110 draws its records that hold a triangle, all blue, or
/// all red when the last record is four-sided; version 107 its triangles and parallelograms; version 109 its
/// records with the four-sided or the face bit, the others holding no face.
zlSceneNode* BuildFaceMesh(const plCollisionFaceTwo* faces, int count);
zlSceneNode* BuildFaceMesh(const plCollisionFace* faces, int count);
zlSceneNode* BuildFaceMesh(const plCollisionFaceQT* faces, int count);
