/*
 * Plays a script by steering other controllers of the same actor. Refresh resolves the controller
 * names in the script's events and defaults into pointers, Update moves the time on and remembers
 * the previous one, and Apply resets the default controllers before applying the events touched by
 * that step. The script and this controller point at each other, and whichever is destroyed first
 * cuts the link.
 */
#include "RU_AnimationControllerScript.h"

#include "RU_AnimationActor.h"
#include "RU_AnimationScript.h"

ruAnimationControllerScript::ruAnimationControllerScript(ruAnimationScript* script, ruAnimationActor* actor)
    : ruAnimationController(script, actor), m_script(script)
{
    Refresh();
    script->AddLiveController(this);
}

ruAnimationControllerScript::~ruAnimationControllerScript()
{
    if (m_script != nullptr)
    {
        m_script->RemoveLiveController(this);
    }
}

// Called by the script's destructor while it walks its list of controllers, so this must not call
// RemoveLiveController, which would change that list. The pairs are dropped because their events
// are destroyed with the script.
void ruAnimationControllerScript::Detach()
{
    m_script = nullptr;
    DetachSource();
    m_eventPairs.clear();
    m_defaultControllers.clear();
}

void ruAnimationControllerScript::Refresh()
{
    m_eventPairs.clear();
    m_defaultControllers.clear();
    if (m_script == nullptr || m_actor == nullptr)
    {
        return;
    }
    for (const auto& event : m_script->GetEvents())
    {
        // The event pointer is borrowed from the script, so this list must be rebuilt whenever
        // events are removed. Apply skips a pair whose controller is null.
        m_eventPairs.push_back({m_actor->GetController(event->m_controllerName), event.get()});
    }
    for (const ruAnimationScript::ControllerDefaults& defaults : m_script->GetControllerDefaults())
    {
        m_defaultControllers.push_back(m_actor->GetController(defaults.m_controllerName));
    }
}

void ruAnimationControllerScript::Update(float dt)
{
    if (m_script == nullptr || !m_playing)
    {
        return;
    }
    // Must be saved before the base class moves the time on, since ApplyEvent compares the two
    // times to find the edges crossed.
    m_previousTime = m_time;
    ruAnimationController::Update(dt);
}

void ruAnimationControllerScript::Apply()
{
    if (m_script == nullptr || !m_playing || m_lod < c_minimumLOD ||
        (m_speed >= -c_stillSpeed && m_speed <= c_stillSpeed))
    {
        return;
    }
    // The defaults come first: run after the events, this loop would stop the controllers the
    // events had just started.
    for (ruAnimationController* controller : m_defaultControllers)
    {
        if (controller != nullptr)
        {
            controller->SetPlaying(false);
            controller->SetPlaybackType(ruAnimationPlaybackType_Once);
        }
    }
    for (const EventPair& pair : m_eventPairs)
    {
        if (pair.m_controller != nullptr)
        {
            ApplyEvent(*pair.m_controller, *pair.m_event);
        }
    }
}

// Takes an event from 1 to 2. A step from 0.9 to 1.5 ends inside it with progress 0.5; from 1.8 to
// 2.1, or even 0.9 to 2.1, crosses the end; backwards from 1.2 to 0.9 crosses the start. Any other
// step leaves the controller alone.
void ruAnimationControllerScript::ApplyEvent(ruAnimationController& controller,
                                             const ruAnimationScriptEvent& event) const
{
    const float now = m_time;
    const float previous = m_previousTime;
    const bool reverse = now < previous;
    const float start = event.m_startTime;
    const float end = event.m_endTime;

    const bool inside = start < now && now < end;
    const bool crossedEnd = !inside && !reverse && end > previous && end <= now;
    const bool crossedStart = !inside && reverse && start < previous && start >= now;
    if (!inside && !crossedEnd && !crossedStart)
    {
        return;
    }
    // Being strictly inside implies that the end is later than the start, so the division cannot
    // be by zero.
    const float progress = inside ? (now - start) / (end - start) : 0.0f;

    switch (event.m_type)
    {
    case OsterikScriptEventType_Play:
    {
        const float entry = event.GetValue1Float();
        const float exit = event.m_value2;
        if (inside)
        {
            controller.SetPlaying(true);
            controller.SetPaused(true);
            controller.SetPlayReverse(reverse);
            // Entry and exit are fractions of the controller's length: from 0.25 to 0.75 at
            // progress 0.5, a length of 4 gives time 2.
            controller.SetTime((entry + progress * (exit - entry)) * controller.GetLength());
        }
        else if (controller.GetPlaybackType() == ruAnimationPlaybackType_Hold)
        {
            // A held animation rests at the edge the script left by: entry when running backwards,
            // exit otherwise.
            controller.SetTime((crossedStart ? entry : exit) * controller.GetLength());
        }
        else
        {
            controller.SetPlaying(false);
            controller.SetTime(0.0f);
        }
        break;
    }
    case OsterikScriptEventType_Weight:
    {
        const float startWeight = event.GetValue1Float();
        const float endWeight = event.m_value2;
        if (inside)
        {
            controller.SetWeight(startWeight + progress * (endWeight - startWeight));
        }
        else
        {
            controller.SetWeight(crossedStart ? startWeight : endWeight);
        }
        break;
    }
    case OsterikScriptEventType_PlaybackType:
        // Events are applied in list order, so a Play event sees this type only if it comes later
        // in the list.
        controller.SetPlaybackType(static_cast<ruAnimationPlaybackType>(event.GetValue1Int()));
        break;
    default:
        break;
    }
}
