/*
 * Drives a screen through MoveIn, Active, MoveOut and Inactive and carries its items along.
 * SetTransition enters a state, running its hook before passing the state to the items; Update
 * advances m_progress between 0 and 1 and asks for the next state at either end. GetTransitionMode
 * combines the screen's own state with its items', using m_transitionDirty to know when the items
 * still need looking at.
 */
#include "PE_Item.h"
#include "PE_Screen.h"

void peScreen::SetTransition(peTransition transition)
{
    if (transition == m_transition)
    {
        return;
    }
    m_transitionDirty = true;
    if (!peIsTransition(transition))
    {
        return;
    }
    // Unlike an item's, the state before is entered again even when its hooks have moved the screen on, so a
    // screen's hook can run twice at speed 0; games rely on the sequence as it stands.
    const peTransition previous = pePreviousTransition(transition);
    if (m_transition != previous)
    {
        // With m_moveInSpeed 0, asking an inactive screen for Active first enters MoveIn, which
        // goes on to Active by itself; this call then returns and Active is entered a second time
        // below.
        SetTransition(previous);
    }
    m_transition = transition;
    switch (transition)
    {
    case peTransition_MoveIn:
        if (m_focusedItem == nullptr)
        {
            SetFocusedItemDefault();
        }
        ExecTransition_MoveIn();
        // Items already in MoveIn are not told again, whereas the other three states go to every
        // item.
        SetItemTransitions(peTransition_MoveIn, true);
        // At speed 0 Update would add nothing to m_progress and the move would never end, so it is
        // completed here.
        if (m_moveInSpeed == 0.0f)
        {
            m_progress = 1.0f;
            SetTransition(peTransition_Active);
        }
        else
        {
            m_progress = 0.0f;
        }
        break;
    case peTransition_Active:
        ExecTransition_Active();
        SetItemTransitions(peTransition_Active, false);
        m_progress = 1.0f;
        break;
    case peTransition_MoveOut:
        ExecTransition_MoveOut();
        SetItemTransitions(peTransition_MoveOut, false);
        if (m_moveOutSpeed == 0.0f)
        {
            m_progress = 0.0f;
            SetTransition(peTransition_Inactive);
        }
        else
        {
            m_progress = 1.0f;
        }
        break;
    case peTransition_Inactive:
        ExecTransition_Inactive();
        SetItemTransitions(peTransition_Inactive, false);
        m_progress = 0.0f;
        break;
    }
}

void peScreen::SetItemTransitions(peTransition transition, bool onlyDiffering)
{
    for (peItem* item : m_itemOrder)
    {
        if (!onlyDiffering || item->GetTransition() != transition)
        {
            item->SetTransition(transition);
        }
    }
}

void peScreen::Update(float timeStep)
{
    if (m_transition == peTransition_MoveIn)
    {
        m_progress += m_moveInSpeed * timeStep;
        // The end must be passed, not just reached: at speed 2 and steps of 0.25, progress goes
        // 0.5, 1.0, and only the third step, at 1.5, is clamped and activates the screen.
        if (m_progress > 1.0f)
        {
            m_progress = 1.0f;
            SetTransition(peTransition_Active);
        }
    }
    else if (m_transition == peTransition_MoveOut)
    {
        m_progress -= m_moveOutSpeed * timeStep;
        if (m_progress < 0.0f)
        {
            m_progress = 0.0f;
            SetTransition(peTransition_Inactive);
        }
    }
    for (peItem* item : m_itemOrder)
    {
        if (item->GetTransition() != peTransition_Inactive)
        {
            item->Update(timeStep);
        }
    }
}

peTransition peScreen::GetTransitionMode()
{
    if (m_transition == peTransition_MoveIn || m_transition == peTransition_MoveOut)
    {
        return m_transition;
    }
    if (!m_transitionDirty)
    {
        return m_transition;
    }
    // A moving item outranks an active one, and an active one outranks inactive ones, so a screen
    // that is itself Inactive reports MoveOut while an item is still moving out.
    peTransition mode = peTransition_Inactive;
    bool moving = false;
    for (const peItem* item : m_itemOrder)
    {
        const peTransition itemTransition = item->GetTransition();
        if (itemTransition == peTransition_MoveIn || itemTransition == peTransition_MoveOut)
        {
            mode = itemTransition;
            moving = true;
            break;
        }
    }
    if (!moving)
    {
        for (const peItem* item : m_itemOrder)
        {
            if (item->GetTransition() == peTransition_Active)
            {
                mode = peTransition_Active;
                break;
            }
        }
    }
    // Once the items agree with the screen, they are not examined again until the next change of
    // transition.
    if (mode == m_transition)
    {
        m_transitionDirty = false;
    }
    return mode;
}
