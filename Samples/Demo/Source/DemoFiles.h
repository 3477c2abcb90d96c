#pragma once

// The names that the demo's disc writer gives its files and their nodes, and under which the module finds them.
// Scene file names go without their extension: the scene manager and the prototype archive add it.

namespace demoFiles
{
/// The level's scene ("level/Level.zbin" in the archive), the zlScene named as the file. The bodies and their
/// effects hang under it.
constexpr const char* c_levelScene = "level/Level";
constexpr const char* c_levelRoot = "Level";
constexpr const char* c_camera = "Camera";  ///< the camera the level's display looks through
constexpr const char* c_sun = "Sun";        ///< a light high in the sky, shining towards the level's centre
constexpr const char* c_ground = "Ground";  ///< flat, at z = 0, for x and y from -24 to 24
constexpr const char* c_props = "Props";    ///< a plain node whose children are instances of the prop
/// The props' prototype, beside the scene; instances name it relative to the scene file's folder.
constexpr const char* c_propPrototype = "Stone";
constexpr float c_groundHalfWidth = 24.0f;  ///< metres

/// The figure's file ("level/Walker.zbin"): an animation prototype, its source set and an embedded actor.
constexpr const char* c_figureFile = "level/Walker";
constexpr const char* c_figurePrototype = "AnimProto_Walker";
constexpr const char* c_figureMoves = "WalkerMoves";
constexpr const char* c_figureActor = "Walker";
constexpr const char* c_walk = "Walk";  ///< one stride of each leg, looped
constexpr const char* c_idle = "Idle";  ///< breathing and looking about, looped
/// Metres the figure moves in one walk cycle at the walk's own speed, as its feet carry it.
constexpr float c_strideLength = 1.4f;

/// The bouncing bodies', beside the level's scene.
constexpr const char* c_bodyGround = "level/Ground.col";  ///< the collision scene of the ground and the stones
constexpr const char* c_ballPrototype = "level/Ball";     ///< a sphere of radius 1
constexpr const char* c_cratePrototype = "level/Crate";   ///< a cube from -1 to 1
constexpr const char* c_puff = "level/Puff";  ///< an effect group of one emitter, its release off until backdated
/// The bank of contact sounds, on the disc itself: "sound/contacts.spt" and ".spd", with "sound/ids.bxt".
constexpr const char* c_soundFolder = "sound/";
constexpr const char* c_contactSounds = "contacts";
constexpr const char* c_bounce = "bounce";  ///< a ball on the ground
constexpr const char* c_knock = "knock";    ///< a crate on the ground
constexpr const char* c_clack = "clack";    ///< two bodies

/// Textures, by the names of their files in the archive.
constexpr const char* c_groundTexture = "ground";
constexpr const char* c_propTexture = "stone";
constexpr const char* c_ballTexture = "ball";
constexpr const char* c_crateTexture = "crate";
constexpr const char* c_puffTexture = "dot";
}  // namespace demoFiles
