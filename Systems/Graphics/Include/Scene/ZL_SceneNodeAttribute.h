#pragma once

#include <cstdint>

/// Bits of a node's attribute word. A new node holds c_defaultAttributes: displayable and the four free
/// bits 0x10..0x80, but not visible. Scene files carry only KeepName and the upper 16 bits.
enum zlSceneNodeAttribute : uint32_t
{
    zlSceneNodeAttribute_Visible = 0x1,          ///< the node itself is drawn; its children are culled either way
    zlSceneNodeAttribute_Displayable = 0x2,      ///< required by a scene display's default filter
    zlSceneNodeAttribute_AbortOnNodeCull = 0x4,  ///< an outside node sphere aborts the subtree
    zlSceneNodeAttribute_MeshSurface = 0x100,    ///< the node is a mesh surface
    zlSceneNodeAttribute_KeepTransform = 0x400,  ///< collapsing optimisations leave the transform alone
    zlSceneNodeAttribute_KeepName = 0x800,       ///< name stripping leaves the name alone
    zlSceneNodeAttribute_Scene = 0x2000,         ///< the node is the root of a scene
};

inline constexpr uint32_t c_defaultSceneNodeAttributes = 0xF2;
