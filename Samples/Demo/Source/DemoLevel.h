#pragma once

// The level: a scene read from the archive (paved ground, a ring of standing stones instanced from one prototype,
// a camera and the sun), lit by the sun and fogged towards the sky, drawn through a scene display over the whole
// screen. The scene is in the engine's frame: z up, ground at z = 0.

#include "ML_Vector3D.h"
#include "ZL_SceneDisplay.h"
#include "ZL_Viewport.h"

#include <memory>
#include <vector>

class zlCamera;
class zlRenderDeviceBase;
class zlScene;
class zlSceneNode;

class DemoLevel
{
public:
    /// Reads the scene, compiling its meshes for the device as they are read. Textures come from the texture
    /// archive the game has installed.
    explicit DemoLevel(zlRenderDeviceBase& device);
    ~DemoLevel();
    DemoLevel(const DemoLevel&) = delete;
    DemoLevel& operator=(const DemoLevel&) = delete;

    /// False when the scene could not be read or lacks its camera; nothing else may be called then.
    bool IsLoaded() const { return m_camera != nullptr; }

    /// The scene's root, under which the game hangs what moves in the level.
    zlSceneNode& Root();
    zlCamera& Camera() { return *m_camera; }

    /// Places the camera behind `target` and a little above it, looking at it along `from` (radians about z, 0
    /// along x), to which it swings a share of the way round each frame of `timeStep` seconds; never with a stone
    /// in between.
    void Follow(const mlVector3D& target, float from, float timeStep);
    /// Follows from `from` at once.
    void FollowNow(const mlVector3D& target, float from);

    /// Draws the scene with its light and fog.
    void Render();

private:
    /// The device programs its fog from these as each frame begins, and draws text and other primitives without
    /// it, so the fog stays on.
    void ApplyFog();
    /// The props' places and sizes, for the camera to keep clear of.
    void FindStones();
    /// How far from `target` along `away` (a unit vector along the ground) the camera can stand with no stone
    /// between them.
    float ClearDistance(const mlVector3D& target, const mlVector3D& away) const;
    void PlaceCamera(const mlVector3D& eye, const mlVector3D& target);

    zlRenderDeviceBase& m_device;
    std::unique_ptr<zlScene> m_scene;
    zlCamera* m_camera = nullptr;      ///< in the scene
    float m_from = 0.0f;               ///< the direction the camera looks along, about z
    float m_distance = 0.0f;           ///< metres from the target along the ground
    std::vector<mlVector3D> m_stones;  ///< x and y of each stone, and its radius as z
    zlViewport m_viewport;
    zlSceneDisplay m_display;
};
