#pragma once

#include "ML_Vector3D.h"
#include "ZL_SceneNode.h"

class olMicrophone3D;

/// A scene node that carries a listener: at every update the listener takes the node's world position and axes,
/// and a velocity from its movement since the last update. Mark the node teleported when it jumps.
class olxMicrophoneNode : public zlSceneNode
{
public:
    /// Squared speeds from here on are taken for jumps, not movement (about 216.93 units a second).
    static constexpr float c_fastestSquaredSpeed = 47059.6f;

    /// The listener comes from the audio device there is now; without one the node has none.
    olxMicrophoneNode();
    ~olxMicrophoneNode() override;

    void Update() override;

    /// The world position of the last update.
    const mlVector3D& GetGlobalPosition() const { return m_previousPosition; }
    void SetTeleported() { m_teleported = true; }
    bool IsTeleported() const { return m_teleported; }
    olMicrophone3D* GetMicrophone() const { return m_microphone; }

private:
    /// The listener while the device that made it is still there.
    olMicrophone3D* LiveMicrophone() const;

    olMicrophone3D* m_microphone = nullptr;
    mlVector3D m_previousPosition;
    bool m_teleported = true;
};

/// The rate at which the game updates the scene, by which a node's movement per update becomes a velocity.
class olxUtility
{
public:
    static float GetFrameRate();
    static void SetFrameRate(float rate);
};
