#include "DemoFigure.h"

#include "DemoFiles.h"
#include "DemoLevel.h"
#include "ML_Quaternion.h"
#include "ML_Scalar.h"
#include "ML_Trigonometry.h"
#include "NUX_Trace.h"
#include "RU_AnimationActor.h"
#include "RU_AnimationController.h"
#include "RU_AnimationManager.h"
#include "ZL_SceneManager.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float c_walkSpeed = 1.6f;  ///< metres a second, forwards at full stick
constexpr float c_backSpeed = 0.8f;
constexpr float c_turnRate = 2.2f;       ///< radians a second at full stick
constexpr float c_speedUp = 4.0f;        ///< the share of the way to the wanted speed closed in a second
constexpr float c_deadZone = 0.2f;       ///< of the stick's travel
constexpr float c_handOver = 2.0f;       ///< seconds without steering before the autopilot walks again
constexpr float c_edgeMargin = 1.0f;     ///< metres the figure keeps from the ground's edge
constexpr float c_arrived = 1.0f;        ///< metres from a waypoint at which the autopilot heads for the next
constexpr float c_autopilotTurn = 2.0f;  ///< turn asked for a radian off course

/// The autopilot's round: the gaps between the stones of the inner ring lie at 22.5 degrees and every 45 from
/// there; it walks out through one gap, along the outside past two stones, in through a gap and across the inside.
constexpr float c_gapAngle = mlPi / 8.0f;  ///< radians, 22.5 degrees
constexpr float c_gapStep = mlPi / 4.0f;   ///< 45 degrees
constexpr float c_inside = 3.5f;           ///< metres from the centre
constexpr float c_outside = 10.5f;
struct Waypoint
{
    int gap;
    float radius;
};
constexpr Waypoint c_round[] = {{0, c_outside}, {2, c_outside}, {2, c_inside}, {4, c_inside},
                                {4, c_outside}, {6, c_outside}, {6, c_inside}, {0, c_inside}};
constexpr int c_roundLength = static_cast<int>(sizeof(c_round) / sizeof(c_round[0]));

mlVector3D WaypointPosition(int index)
{
    const Waypoint& point = c_round[index];
    const float angle = c_gapAngle + c_gapStep * static_cast<float>(point.gap);
    return {point.radius * std::cos(angle), point.radius * std::sin(angle), 0.0f};
}

float DeadZone(float value)
{
    return std::fabs(value) < c_deadZone ? 0.0f : value;
}
}  // namespace

DemoFigure::DemoFigure(DemoLevel& level)
{
    m_file.reset(zlSceneManager::LoadSceneNode(demoFiles::c_figureFile, zlSceneFileFormat_Binary));
    if (m_file == nullptr)
    {
        nuxTraceOutput("Cannot read %s\n", demoFiles::c_figureFile);
        return;
    }
    ruAnimationManager::BuildEmbeddedActors();
    auto* actor = dynamic_cast<ruAnimationActor*>(m_file->FindNode(demoFiles::c_figureActor));
    ruAnimationController* walk = actor != nullptr ? actor->GetController(nuxString(demoFiles::c_walk)) : nullptr;
    ruAnimationController* idle = actor != nullptr ? actor->GetController(nuxString(demoFiles::c_idle)) : nullptr;
    if (walk == nullptr || idle == nullptr)
    {
        nuxTraceOutput("%s holds no figure\n", demoFiles::c_figureFile);
        return;
    }
    m_actor = actor;
    m_walk = walk;
    m_idle = idle;

    // It starts inside the ring, facing the first gap it walks out through.
    m_position = WaypointPosition(c_roundLength - 1);
    const mlVector3D ahead = WaypointPosition(0) - m_position;
    m_heading = std::atan2(ahead.y, ahead.x);
    m_actor->SetParent(&level.Root(), zlSceneNode::c_lastPosition);
    m_actor->SetLocalToParentTransform(mlTransform(mlQuaternion(mlAxis_Z, m_heading), m_position, 1.0f));
    Animate();
}

DemoFigure::~DemoFigure()
{
    delete m_actor;  // before the prototype and the moves it was built from
}

void DemoFigure::Update(const mlVector2D& steering, float timeStep)
{
    if (m_actor == nullptr)
    {
        return;
    }
    const mlVector2D steered(DeadZone(steering.x), DeadZone(steering.y));
    const bool touched = steered.x != 0.0f || steered.y != 0.0f;
    m_untouched = touched ? 0.0f : m_untouched + timeStep;
    Walk(touched || m_untouched < c_handOver ? steered : Autopilot(), timeStep);
    Animate();
}

mlVector2D DemoFigure::Autopilot()
{
    mlVector3D ahead = WaypointPosition(m_waypoint) - m_position;
    if (ahead.x * ahead.x + ahead.y * ahead.y < c_arrived * c_arrived)
    {
        m_waypoint = (m_waypoint + 1) % c_roundLength;
        ahead = WaypointPosition(m_waypoint) - m_position;
    }
    const float offCourse = mlAngleNormalise(std::atan2(ahead.y, ahead.x) - m_heading);
    // It turns towards the point, slowing down for a sharp turn.
    return {std::clamp(-c_autopilotTurn * offCourse, -1.0f, 1.0f), std::max(0.3f, std::cos(offCourse))};
}

void DemoFigure::Walk(const mlVector2D& steering, float timeStep)
{
    m_heading = mlAngleNormalise(m_heading - c_turnRate * steering.x * timeStep);
    const float wanted = steering.y * (steering.y >= 0.0f ? c_walkSpeed : c_backSpeed);
    m_speed += (wanted - m_speed) * std::min(1.0f, c_speedUp * timeStep);
    const float edge = demoFiles::c_groundHalfWidth - c_edgeMargin;
    m_position.x = std::clamp(m_position.x + std::cos(m_heading) * m_speed * timeStep, -edge, edge);
    m_position.y = std::clamp(m_position.y + std::sin(m_heading) * m_speed * timeStep, -edge, edge);
    m_actor->SetLocalToParentTransform(mlTransform(mlQuaternion(mlAxis_Z, m_heading), m_position, 1.0f));
}

void DemoFigure::Animate()
{
    // The feet keep pace with the ground: one walk cycle carries the figure one stride.
    const float pace = std::fabs(m_speed);
    const float walking = std::min(1.0f, pace / c_walkSpeed);
    m_walk->SetWeight(walking);
    m_walk->SetPlaybackSpeed(pace * m_walk->GetLength() / demoFiles::c_strideLength);
    m_walk->SetPlayReverse(m_speed < 0.0f);
    m_idle->SetWeight(1.0f - walking);
}
