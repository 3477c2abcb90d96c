#pragma once

#include <cstdint>

/// The optimiser option bits that mesh classes read, beside those every node handles (zlSceneOptimiser::Option).
enum zlMeshOptimiseOption : uint32_t
{
    zlMeshOptimise_BuildGeometrySets = 0x2,
    zlMeshOptimise_BoundingSphere = 0x8,  ///< from the vertices, always
    zlMeshOptimise_Strips = 0x20,         ///< not available in this build: reported, nothing changes
    zlMeshOptimise_ReduceVertexSet = 0x40,
    zlMeshOptimise_DropFaceSets = 0x80,
    zlMeshOptimise_DropVertexSet = 0x100,
    zlMeshOptimise_BuildStateBlocks = 0x200,
    zlMeshOptimise_DropGeometrySets = 0x800,
    zlMeshOptimise_DropStateBlocks = 0x1000,
    zlMeshOptimise_StripFirstSwitch = 0x2000,       ///< the face sets' strip optimisation gets its first switch on
    zlMeshOptimise_StripSecondSwitchOff = 0x10000,  ///< and its second switch off
    zlMeshOptimise_DropSurfaceProperties = 0x20000,
    zlMeshOptimise_TextureCoords = 0x40000,
    zlMeshOptimise_BoundingSphereWhenMissing = 0x80000,  ///< only when the node has no finite sphere
    zlMeshOptimise_MergeElements = 0x08000000,
};
