/*
 * Owns a list of timed events and a list of controller defaults, and keeps the live script
 * controllers in step with both. Those controllers hold pointers to the events, so the methods
 * that add or remove entries end by refreshing them. An edit made directly to an event, such as a
 * new controller name, reaches them only at the next refresh. The controllers themselves are not
 * owned: they register and unregister, and are detached when the script is destroyed.
 */
#include "RU_AnimationScript.h"

#include "QL_Serialiser.h"
#include "RU_AnimationControllerScript.h"

#include <algorithm>

namespace
{
const ruAnimationScriptFactory s_scriptFactory;

/// The least an event's block occupies in a binary record.
constexpr int c_minimumEventBytes = 4;
}  // namespace

const nuxString& ruAnimationScript::TypeName()
{
    static const nuxString s_typeName("ruAnimationScript");
    return s_typeName;
}

ruAnimationScript::ruAnimationScript(const ruAnimationScript& other)
    : ruAnimationSource(other), m_length(other.m_length)
{
    for (const auto& event : other.m_events)
    {
        ruAnimationScriptEvent* copy = GetNewScriptEvent(event->m_controllerName);
        *copy = *event;
    }
    for (const ControllerDefaults& defaults : other.m_defaults)
    {
        ControllerDefaults* copy = CreateNewControllerDefaults(defaults.m_controllerName);
        // The setup is looked up by name, so if a name occurs twice both copies receive the setup
        // of its first entry.
        const auto first =
            std::find_if(other.m_defaults.begin(), other.m_defaults.end(), [&](const ControllerDefaults& entry) {
                return entry.m_controllerName == defaults.m_controllerName;
            });
        copy->m_setup = first->m_setup;
    }
}

ruAnimationScript::~ruAnimationScript()
{
    // The controllers may outlive the script: they stop reaching it.
    for (ruAnimationControllerScript* controller : m_controllers)
    {
        controller->Detach();
    }
    // Emptied first, so that the refresh inside RemoveAllEvents finds no controller to call.
    m_controllers.clear();
    RemoveAllEvents();
    m_defaults.clear();
}

const nuxString& ruAnimationScript::GetAnimatedNodeName(int index) const
{
    return m_controllers[static_cast<size_t>(index)]->GetName();
}

ruAnimationController* ruAnimationScript::GetController(ruAnimationActor* actor)
{
    return new ruAnimationControllerScript(this, actor);
}

// New events go to the front, so the list runs from newest to oldest. Each event is allocated on
// its own, and the returned pointer stays good while the list grows, until the event is removed.
ruAnimationScriptEvent* ruAnimationScript::GetNewScriptEvent(const nuxString& controllerName)
{
    m_events.push_front(std::make_unique<ruAnimationScriptEvent>(controllerName));
    ruAnimationScriptEvent* event = m_events.front().get();
    RefreshControllers();
    return event;
}

void ruAnimationScript::RemoveScriptEvent(ruAnimationScriptEvent* event)
{
    // Events are matched by address, not by content; a pointer the script does not hold changes
    // nothing.
    const auto found =
        std::find_if(m_events.begin(), m_events.end(), [event](const auto& held) { return held.get() == event; });
    if (found == m_events.end())
    {
        return;
    }
    m_events.erase(found);
    // Until this refresh the live controllers still hold a pointer to the destroyed event.
    RefreshControllers();
}

void ruAnimationScript::RemoveAllEvents()
{
    m_events.clear();
    RefreshControllers();
}

ruAnimationScript::ControllerDefaults* ruAnimationScript::CreateNewControllerDefaults(const nuxString& controllerName)
{
    m_defaults.push_front({controllerName, nullptr});
    ControllerDefaults* defaults = &m_defaults.front();
    RefreshControllers();
    return defaults;
}

// Resolves every name again for every live controller. Reading 10 events therefore costs each of
// them 12 rebuilds: one on emptying the list, ten on adding events and one at the end.
void ruAnimationScript::RefreshControllers()
{
    for (ruAnimationControllerScript* controller : m_controllers)
    {
        controller->Refresh();
    }
}

void ruAnimationScript::AddLiveController(ruAnimationControllerScript* controller)
{
    // No refresh is needed here, as the controller's constructor has already done its own.
    m_controllers.push_back(controller);
}

void ruAnimationScript::RemoveLiveController(ruAnimationControllerScript* controller)
{
    std::erase(m_controllers, controller);
}

void ruAnimationScript::SerialiseData(qlSerialiser& serialiser)
{
    const bool reading = serialiser.IsInput();
    if (reading)
    {
        // Reading replaces the events instead of adding to them.
        RemoveAllEvents();
    }
    int count = GetEventCount();
    serialiser.TextFormatting("scriptEventCount:\t");
    serialiser.SerialiseCount(count, c_minimumEventBytes);
    serialiser.TextNewLine();
    serialiser.TextFormatting("scriptLength:\t");
    serialiser.Serialise(m_length);
    serialiser.TextNewLine();
    if (reading)
    {
        for (int index = 0; index < count; ++index)
        {
            // Blank events are made first so that the loop below can serve both reading and
            // writing. It fills them from front to back, which keeps the order in which they were
            // written.
            GetNewScriptEvent(nuxEmptyString);
        }
    }

    serialiser.BeginBlock("script", nullptr);
    for (const auto& event : m_events)
    {
        // A block may hold fewer events than the count says: with a count of 5 and three in the
        // block, the last two stay blank with an empty controller name.
        if (reading && serialiser.BlockEnded())
        {
            break;
        }
        event->SerialiseData(serialiser);
        serialiser.TextNewLine();
    }
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
    if (reading)
    {
        RefreshControllers();  // the names are known only now
    }
}
