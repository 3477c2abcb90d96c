#pragma once

// The figure: a skinned robot read from the archive as an animation prototype, its walk and idle cycles and an
// embedded actor, which is built and stood in the level. The pad turns it and walks it about; left alone for a
// while it walks by itself, weaving in and out of the ring of stones. The walk plays as fast as it moves, blended
// with the idle cycle as it slows.

#include "ML_Vector2D.h"
#include "ML_Vector3D.h"

#include <memory>

class DemoLevel;
class ruAnimationActor;
class ruAnimationController;
class zlSceneNode;

class DemoFigure
{
public:
    /// Reads the figure's file and stands its actor in the level, which must outlive the figure.
    explicit DemoFigure(DemoLevel& level);
    /// Takes the actor out of the level again.
    ~DemoFigure();
    DemoFigure(const DemoFigure&) = delete;
    DemoFigure& operator=(const DemoFigure&) = delete;

    /// One frame of `timeStep` seconds; nothing when the file could not be read or holds no figure. `steering` turns it
    /// (x, right positive) and walks it (y, forward positive), each from -1 to 1; after a while at zero the autopilot
    /// takes over.
    void Update(const mlVector2D& steering, float timeStep);

    const mlVector3D& Position() const { return m_position; }
    /// Radians about z; 0 faces along x.
    float Heading() const { return m_heading; }

private:
    /// Where the autopilot wants to go: the turn (-1 to 1) and the walk (0 to 1) that take it to its next point.
    mlVector2D Autopilot();
    void Walk(const mlVector2D& steering, float timeStep);
    void Animate();

    std::unique_ptr<zlSceneNode> m_file;  ///< the prototype and the source set, which the actor plays from
    ruAnimationActor* m_actor = nullptr;  ///< owned; in the level while the figure lives
    ruAnimationController* m_walk = nullptr;
    ruAnimationController* m_idle = nullptr;
    mlVector3D m_position;
    float m_heading = 0.0f;
    float m_speed = 0.0f;      ///< metres a second, negative backwards
    float m_untouched = 0.0f;  ///< seconds since the pad last steered
    int m_waypoint = 0;
};
