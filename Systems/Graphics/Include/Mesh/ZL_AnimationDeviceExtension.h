#pragma once

#include <cstdint>

#include "ML_Vector3D.h"
#include "ZL_RenderDeviceExtension.h"

class zlFaceSet;
class zlGeometrySet;
class zlVertexSet;

/// The device service that skins envelopes and blends tweens in hardware, asked for by the id
/// zlRenderDeviceExtensionID_Animation. No device of this system provides one; a device that does derives from
/// this class. The geometries it makes are counted like geometry sets: the extension holds one reference, and a
/// holder that brings the count to 1 hands the geometry back through the Delete operation.
class zlAnimationDeviceExtension : public zlRenderDeviceExtension
{
public:
    /// One vertex of a skinned patch: its weight on each palette bone and its index in the vertex set.
    struct PatchVertex
    {
        static constexpr int c_weightSlots = 8;
        float weights[c_weightSlots] = {};
        int32_t vertexIndex = 0;
    };

    /// What a patch is made from: the palette (bone indices, -1 for unused slots) and its vertices.
    struct PatchRecord
    {
        static constexpr int c_paletteSlots = 5;
        int32_t palette[c_paletteSlots] = {-1, -1, -1, -1, -1};
        int32_t paletteSize = 0;
        const PatchVertex* vertices = nullptr;
        int32_t vertexCount = 0;
    };

    /// The two keys a tween geometry blends between, vertexCount positions and normals each.
    struct TweenKeyRecord
    {
        const mlVector3D* positions = nullptr;
        const mlVector3D* normals = nullptr;
        const mlVector3D* nextPositions = nullptr;
        const mlVector3D* nextNormals = nullptr;
        int32_t vertexCount = 0;
    };

    /// Null when the extension cannot make the patch.
    virtual zlGeometrySet* CreateGeometryPatch(zlVertexSet& vertexSet, zlFaceSet& faceSet, const PatchRecord& patch,
                                               const int32_t* elementBones, int elementBoneCount) = 0;
    virtual void DeleteGeometryPatch(zlGeometrySet* patch) = 0;

    /// Null when the extension cannot make the geometry.
    virtual zlGeometrySet* CreateTweenGeometry(zlVertexSet& vertexSet, zlFaceSet& faceSet,
                                               const TweenKeyRecord& keys) = 0;
    /// Draws the geometry `fraction` of the way from its first key to its second.
    virtual void RenderTweenGeometry(zlGeometrySet* geometry, float fraction) = 0;
    virtual void DeleteTweenGeometry(zlGeometrySet* geometry) = 0;

    /// The current device's animation extension, or null when there is no device or it has none; anything else
    /// the device hands out under the id goes back to it at once.
    static zlAnimationDeviceExtension* AskDevice();
    /// Hands `extension` back to the current device (the device may have gone already) and clears it.
    static void GiveBack(zlAnimationDeviceExtension*& extension);
};

/// The id under which meshes ask the device for the extension.
inline constexpr const char* zlAnimationDeviceExtensionID = zlRenderDeviceExtensionID_Animation;
