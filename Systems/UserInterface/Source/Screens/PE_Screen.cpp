/*
 * Holds a screen's items and tracks which one has the focus. The map owns the items and finds them
 * by name, while m_itemOrder keeps the order they were added in, which drawing, resource calls and
 * ForEachItem follow. GetState and RestoreState carry the focus by item name, and switching
 * screens is left to the system.
 */
#include "PE_Screen.h"

#include "PE_DatabaseFields.h"
#include "PE_Item.h"
#include "PE_System.h"

#include <utility>

namespace
{
constexpr size_t c_tempStringReserve = 31;

/// Item names looked up by character string are built here, in storage taken once, by the first look-up.
nuxString& TempString()
{
    static nuxString g_tempString(c_tempStringReserve, ' ');
    return g_tempString;
}
}  // namespace

peScreen::~peScreen()
{
    // The plain pointers go before the items they point to. Resetting keeps the map entry, so the
    // name an item points to outlives the item.
    m_focusedItem = nullptr;
    m_itemOrder.clear();
    for (auto& entry : m_items)
    {
        entry.second.reset();
    }
}

void peScreen::ExecTransition_MoveIn() {}

void peScreen::ExecTransition_Active() {}

void peScreen::ExecTransition_MoveOut() {}

void peScreen::ExecTransition_Inactive() {}

void peScreen::Initialise(peSystem* system, const nuxString* name)
{
    m_system = system;
    m_name = name;
}

const nuxString& peScreen::GetName() const
{
    return m_name != nullptr ? *m_name : nuxEmptyString;
}

peItem* peScreen::GetItem(const char* name)
{
    nuxString& work = TempString();
    work = name != nullptr ? name : "";
    return GetItem(work);
}

peItem* peScreen::GetItem(const nuxString& name)
{
    const auto found = m_items.find(name);
    return found != m_items.end() ? found->second.get() : nullptr;
}

void peScreen::ForEachItem(ItemWalk walk, void* data)
{
    // The walk must not add items, as growing the list would break this loop; returning false ends
    // it early.
    for (peItem* item : m_itemOrder)
    {
        if (!(this->*walk)(*item, data))
        {
            return;
        }
    }
}

bool peScreen::AddItem(const nuxString& name, peItem* item)
{
    // Ownership passes in at once: a duplicate name deletes the new item, so the caller must not
    // use it after false.
    std::unique_ptr<peItem> owned(item);
    if (!owned || m_items.count(name) != 0)
    {
        return false;
    }
    const auto entry = m_items.emplace(name, std::move(owned)).first;
    m_itemOrder.push_back(entry->second.get());
    entry->second->Initialise(this, &entry->first);
    return true;
}

void peScreen::SetFocusedItem(const nuxString& name)
{
    peItem* item = GetItem(name);
    if (item != nullptr && !item->IsFocused())
    {
        Focus(*item);
    }
}

void peScreen::SetFocusedItemDefault()
{
    SetFocusedItem(m_defaultFocus);
}

void peScreen::Focus(peItem& item)
{
    // The old item goes first, so that focusing the same item again still leaves it focused.
    if (m_focusedItem != nullptr)
    {
        m_focusedItem->SetFocused(false);
    }
    item.SetFocused(true);
    m_focusedItem = &item;
}

peState peScreen::GetState()
{
    return peState(GetName(), m_focusedItem != nullptr ? m_focusedItem->GetName() : nuxEmptyString);
}

void peScreen::RestoreState(const peState& state)
{
    SetFocusedItem(state.m_focusedItemName);
}

void peScreen::SetTlobject(tlObject* object)
{
    m_tlObject = object;
}

void peScreen::LoadResources()
{
    for (peItem* item : m_itemOrder)
    {
        // Counts beside the load that an item's own move-in takes, so resources stay through
        // Inactive until UnloadResources.
        item->LoadResources();
    }
}

void peScreen::UnloadResources()
{
    for (peItem* item : m_itemOrder)
    {
        item->UnloadResources();
    }
}

void peScreen::Render()
{
    for (peItem* item : m_itemOrder)
    {
        if (item->GetTransition() != peTransition_Inactive && (item->GetFlags() & peItemFlag_Visible) != 0)
        {
            item->Render();
        }
    }
}

float peScreen::GetMoveInLength() const
{
    // A speed of 0.5 gives a length of 2; a speed of 0 gives 0 instead of dividing by zero.
    return m_moveInSpeed != 0.0f ? 1.0f / m_moveInSpeed : 0.0f;
}

float peScreen::GetMoveOutLength() const
{
    return m_moveOutSpeed != 0.0f ? 1.0f / m_moveOutSpeed : 0.0f;
}

zlTextureArchive* peScreen::GetTextureArchive() const
{
    return m_system != nullptr ? m_system->GetTextureArchive() : nullptr;
}

zlRenderDeviceBase* peScreen::GetDevice() const
{
    return m_system != nullptr ? m_system->GetDevice() : nullptr;
}

void peScreen::TapselToPellam()
{
    // Only the name is stored here; SetFocusedItemDefault moves the focus. The object must have
    // been set by SetTlobject first, or the values stay as they are.
    peReadString(m_tlObject, "m_DefaultFocus", m_defaultFocus);
    peReadFloat(m_tlObject, "m_TransInSpeed", m_moveInSpeed);
    peReadFloat(m_tlObject, "m_TransOutSpeed", m_moveOutSpeed);
}
