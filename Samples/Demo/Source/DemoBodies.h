#pragma once

// The level's bouncing bodies: balls and crates dropped from the air when the level starts, bouncing off the
// ground and off each other, and thrown up again towards the view whenever one comes to rest, so that a level
// left to itself always has something in flight. A contact hard enough is heard where it happens, through a
// listener at the camera and as loud as the blow, and raises a puff of dust there.
//
// The collision manager and its scene are started here and stopped in the reverse order. The ground's collision
// scene, the bodies' prototypes, the puff's effect group and the bank of contact sounds come from the disc; the
// voices and puffs are pools made with the bodies, so that a running frame allocates nothing. Effects are stepped
// by the effect manager's update, which the game runs each frame.

#include "ML_Matrix3x4.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class olAudioDeviceBase;
class olMicrophone3D;
class olToneLibrary;
class olVoice3D;
class zlSceneNode;
class zlxParticleEmitterBase;

class DemoBodies
{
public:
    /// Loads the bodies' files and hangs their visuals and puffs under `levelRoot`, which must outlive this.
    DemoBodies(zlSceneNode& levelRoot, olAudioDeviceBase& sound);
    ~DemoBodies();
    DemoBodies(const DemoBodies&) = delete;
    DemoBodies& operator=(const DemoBodies&) = delete;

    /// One frame of `timeStep` seconds seen from `camera`: the bodies fall, collide and come to rest or are thrown
    /// again, their contacts sound and puff, and the visuals and the listener follow. Call it inside the sound
    /// device's frame, before the scene is drawn.
    void Update(float timeStep, const zlSceneNode& camera);

private:
    struct Body;
    /// In the order of the bank's sounds.
    enum Sound
    {
        Sound_Bounce,  ///< a ball on the ground
        Sound_Knock,   ///< a crate on the ground
        Sound_Clack,   ///< two bodies
        Sound_Count,
    };
    static constexpr int c_voicesASound = 3;
    static constexpr int c_puffCount = 6;

    void StartPhysics();
    void StopPhysics();
    void MakeBody(Body& body, zlSceneNode& levelRoot);
    void MakePuffs(zlSceneNode& levelRoot);

    /// Throws `body` into the view of `camera` (rows: forward, left, up, position): dropped from the air when
    /// `fromAbove`, else hopping up from where it lies.
    void Throw(Body& body, const mlMatrix3x4& camera, bool fromAbove);
    /// True, and not again for a moment, when the body has been still for a while or has left the ground.
    bool IsDone(Body& body, float timeStep) const;
    /// Past the ground's edge, or fallen from it.
    static bool IsOffTheGround(const Body& body);
    /// The strongest contact of the body's events this tick, heard and puffed when hard enough.
    void HearContacts(Body& body, float timeStep);
    void Play(Sound sound, const mlVector3D& point, float speed);
    void Puff(const mlVector3D& point, float speed);
    /// From 0 to 1, a fresh one each call; the same series every run.
    float Random();
    float Random(float low, float high) { return low + (high - low) * Random(); }

    olAudioDeviceBase& m_sound;
    std::vector<std::unique_ptr<Body>> m_bodies;
    olToneLibrary* m_bank = nullptr;
    olMicrophone3D* m_listener = nullptr;
    float m_savedPanDistance = 1.0f;  ///< the console's pan setting as it was before the level
    std::array<std::array<olVoice3D*, c_voicesASound>, Sound_Count> m_voices{};
    std::array<int, Sound_Count> m_nextVoice{};
    std::array<zlSceneNode*, c_puffCount> m_puffGroups{};  ///< the level root's children, deleted here
    std::array<zlxParticleEmitterBase*, c_puffCount> m_puffs{};
    int m_nextPuff = 0;
    bool m_dropped = false;
    int m_contactsHeard = 0;
    uint32_t m_seed = 1;
};
