/*
 * Default behaviour for interface items: flags, focus, a count of resource users and the walk
 * through the transition states. SetTransition steps an item through the states that lie between,
 * and EnterTransition calls the hook of each state entered, where derived items load, release or
 * move on. An item that loses Active while focused asks its screen to focus the default item.
 */
#include "PE_Item.h"

#include "PE_Screen.h"

void peItem::Initialise(peScreen* screen, const nuxString* name)
{
    m_screen = screen;
    // Kept as a pointer, so the string must outlive the item; AddItem passes the key of the
    // screen's map entry.
    m_name = name;
}

void peItem::SetFloat(float /*value*/) {}

void peItem::SetText(const char* /*text*/) {}

void peItem::SetText(const nuxString& /*text*/) {}

void peItem::SetTextLabel(const nuxString& /*label*/) {}

float peItem::GetFloat()
{
    return 0.0f;
}

const nuxString* peItem::GetText()
{
    return nullptr;
}

const nuxString* peItem::GetTextLabel()
{
    return nullptr;
}

void peItem::SetFlags(int flags)
{
    // Active needs Visible and no Disabled: all three together come out as Visible and Disabled.
    if ((flags & peItemFlag_Visible) == 0 || (flags & peItemFlag_Disabled) != 0)
    {
        flags &= ~peItemFlag_Active;
    }
    if ((flags & peItemFlag_Active) != 0)
    {
        flags |= peItemFlag_Visible;
    }
    else if (m_focused)
    {
        if (m_screen != nullptr)
        {
            m_screen->SetFocusedItem(m_screen->GetDefaultFocusedItemName());
        }
        m_focused = false;
    }
    m_flags = flags;
}

int peItem::GetFlags() const
{
    return m_flags;
}

void peItem::SetFocused(bool focused)
{
    m_focused = focused;
    if (focused)
    {
        // Focus overrides the flags, so a disabled item is enabled by it; losing focus leaves them
        // alone.
        m_flags = (m_flags | peItemFlag_Visible | peItemFlag_Active) & ~peItemFlag_Disabled;
    }
}

bool peItem::IsFocused() const
{
    return m_focused;
}

bool peItem::LoadResources()
{
    // True only for the load that finds the count at 0, as the unload is for the one that returns
    // it to 0. Calls must pair.
    return m_resourceCount++ == 0;
}

bool peItem::UnloadResources()
{
    return --m_resourceCount == 0;
}

void peItem::Render_AsFocused() {}

void peItem::Render_AsDisabled() {}

const char* peItem::ProcessInput(peInput /*input*/, pePlayer /*player*/)
{
    return nullptr;
}

peTransition peItem::GetTransition() const
{
    return m_transition;
}

void peItem::ExecTransition_MoveIn() {}

void peItem::ExecTransition_Active() {}

void peItem::ExecTransition_MoveOut() {}

void peItem::ExecTransition_Inactive() {}

const nuxString& peItem::GetName() const
{
    return m_name != nullptr ? *m_name : nuxEmptyString;
}

void peItem::SetTransition(peTransition transition)
{
    if (transition == m_transition)
    {
        return;
    }
    MarkScreenDirty();
    if (!peIsTransition(transition))
    {
        return;
    }
    // A hook may move the item on by itself; a state reached that way is not entered again, so that resources
    // are loaded and released once each.
    const peTransition previous = pePreviousTransition(transition);
    // From Inactive to Active, MoveIn is entered first; if its hook already moves on to Active,
    // the last test finds nothing left to enter.
    if (m_transition != previous)
    {
        MarkScreenDirty();
        if (m_transition != pePreviousTransition(previous))
        {
            SetTransition(pePreviousTransition(previous));
        }
        if (m_transition != previous)
        {
            EnterTransition(previous);
        }
    }
    if (m_transition != transition)
    {
        EnterTransition(transition);
    }
}

void peItem::EnterTransition(peTransition transition)
{
    // Stored before the hook runs, since a hook may call SetTransition; with the old state still
    // stored, that call would enter this state again.
    m_transition = transition;
    switch (transition)
    {
    case peTransition_Inactive:
        ExecTransition_Inactive();
        break;
    case peTransition_MoveIn:
        ExecTransition_MoveIn();
        break;
    case peTransition_Active:
        ExecTransition_Active();
        break;
    case peTransition_MoveOut:
        ExecTransition_MoveOut();
        break;
    }
}

void peItem::MarkScreenDirty()
{
    if (m_screen != nullptr)
    {
        m_screen->SetTransitionDirty();
    }
}
