/*
 * Moves the system from one screen to another, on request, from a screen's response to input or
 * from the state stack. GoToScreen either starts the target at once or parks it in
 * m_pendingScreen, and Update starts a parked screen when the current one has become inactive.
 */
#include "PE_Screen.h"
#include "PE_System.h"

#include <cstring>

namespace
{
constexpr char c_popCommand[] = "@pop";
constexpr char c_exitCommand[] = "@exit";
}  // namespace

bool peSystem::GoToScreen(const nuxString& name, bool afterCurrent)
{
    peScreen* target = GetScreen(name);
    if (target == nullptr)
    {
        return false;
    }
    // The current screen can be entered again only after it has gone inactive.
    if (target == m_currentScreen && m_currentScreen->GetTransitionMode() != peTransition_Inactive)
    {
        return false;
    }
    if (afterCurrent && m_currentScreen != nullptr)
    {
        if (m_currentScreen->GetTransitionMode() != peTransition_Inactive)
        {
            m_currentScreen->SetTransition(peTransition_MoveOut);
        }
        // Asked again because a move-out at speed 0 can finish inside SetTransition; the switch
        // then goes ahead at once instead of waiting.
        if (m_currentScreen->GetTransitionMode() != peTransition_Inactive)
        {
            m_pendingScreen = target;
            return true;
        }
    }
    else if (m_currentScreen != nullptr && m_currentScreen->GetTransitionMode() != peTransition_Inactive)
    {
        // The old screen moves out while the new one moves in; Update walks all screens, so it
        // still gets its time.
        m_currentScreen->SetTransition(peTransition_MoveOut);
    }
    // A switch that completes now replaces any screen still waiting to move in.
    m_pendingScreen = nullptr;
    target->SetTransition(peTransition_MoveIn);
    m_currentScreen = target;
    return true;
}

void peSystem::ProcessInput(peInput input, pePlayer player)
{
    if (m_currentScreen == nullptr || m_currentScreen->GetTransitionMode() != peTransition_Active)
    {
        return;
    }
    const char* response = m_currentScreen->ProcessInput(input, player);
    if (response == nullptr)
    {
        return;
    }
    if (std::strcmp(response, c_popCommand) == 0)
    {
        PopState();
    }
    else if (std::strcmp(response, c_exitCommand) == 0)
    {
        m_currentScreen->SetTransition(peTransition_MoveOut);
    }
    else if (response[0] == '$' || response[0] == '%')
    {
        // "$Options" switches to Options at once, and "%Options" waits for the current screen to
        // move out.
        const nuxString name(response + 1);
        if (GoToScreen(name, response[0] == '%'))
        {
            GetScreen(name)->SetFocusedItemDefault();
        }
    }
}

void peSystem::PopState()
{
    if (m_states.empty())
    {
        return;
    }
    const peState state = m_states.back();
    if (m_currentScreen == nullptr || state.m_screenName != m_currentScreen->GetName())
    {
        if (!GoToScreen(state.m_screenName, (state.m_flags & peStateFlag_AfterCurrent) != 0))
        {
            // A refused switch leaves the state on the stack.
            return;
        }
    }
    if (peScreen* screen = GetScreen(state.m_screenName))
    {
        // This also runs while the screen is only pending, before it starts to move in.
        screen->RestoreState(state);
    }
    m_states.pop_back();
}

void peSystem::Update(float timeStep)
{
    m_time += timeStep;
    if (m_pendingScreen != nullptr &&
        (m_currentScreen == nullptr || m_currentScreen->GetTransitionMode() == peTransition_Inactive))
    {
        // Started ahead of the loop below, so the screen gets this frame's time step too.
        m_currentScreen = m_pendingScreen;
        m_pendingScreen = nullptr;
        m_currentScreen->SetTransition(peTransition_MoveIn);
    }
    for (auto& entry : m_screens)
    {
        if (entry.second->GetTransition() != peTransition_Inactive)
        {
            entry.second->Update(timeStep);
        }
    }
}
