/*
 * Holds the screens by name and runs the operations that reach across them: lookup, loading,
 * resources, shutdown and drawing. Serialise fills or writes the screens, and the current and
 * pending screens are plain pointers to entries in m_screens, which owns them. Whether the system
 * or a screen counts as inactive is decided by GetTransitionMode, so items still in motion keep a
 * screen drawn and the system busy.
 */
#include "PE_System.h"

#include "PE_Item.h"
#include "PE_Screen.h"
#include "QL_Serialiser.h"
#include "TL_Database.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_TextureArchive.h"

peSystem::peSystem(peFactory<peItem>* items, peFactory<peScreen>* screens)
    : m_itemFactory(items), m_screenFactory(screens), m_database(std::make_unique<tlDatabase>())
{
    // Takes the stack's first block now rather than in the frame of the first push.
    m_states.emplace_back();
    m_states.pop_back();
}

peSystem::~peSystem()
{
    // The unowned screen pointers are cleared before their targets go. Screens are then destroyed
    // while their map entries still stand, because each was given the address of its key as its
    // name, and the database goes after them.
    m_states.clear();
    m_currentScreen = nullptr;
    m_pendingScreen = nullptr;
    for (auto& entry : m_screens)
    {
        entry.second.reset();
    }
    m_database.reset();
}

const nuxString& peSystem::GetInclude() const
{
    return Includes;
}

const nuxString& peSystem::GetName() const
{
    return nuxEmptyString;
}

bool peSystem::LoadFromSerialiser(qlSerialiser& serialiser)
{
    Serialise(serialiser);
    return serialiser.Good();
}

void peSystem::WriteToSerialiser(qlSerialiser& serialiser)
{
    Serialise(serialiser);
}

peScreen* peSystem::GetScreen(const nuxString& name) const
{
    const auto found = m_screens.find(name);
    return found != m_screens.end() ? found->second.get() : nullptr;
}

peItem* peSystem::CreateItemType(const nuxString& type) const
{
    return m_itemFactory != nullptr ? m_itemFactory->Create(type) : nullptr;
}

void peSystem::PushState(const peState& state)
{
    m_states.push_back(state);
}

bool peSystem::IsInactive()
{
    // A waiting screen counts as activity, since the current one may have finished before Update
    // starts the next.
    if (m_pendingScreen != nullptr)
    {
        return false;
    }
    return m_currentScreen == nullptr || m_currentScreen->GetTransitionMode() == peTransition_Inactive;
}

void peSystem::LoadResources()
{
    for (auto& entry : m_screens)
    {
        entry.second->LoadResources();
    }
}

void peSystem::UnloadResources()
{
    for (auto& entry : m_screens)
    {
        entry.second->UnloadResources();
    }
}

void peSystem::Shutdown(bool immediate)
{
    for (auto& entry : m_screens)
    {
        // Every screen is told, not just the current one. Without immediate, a screen with a
        // non-zero move-out speed needs further Update calls to finish.
        entry.second->SetTransition(immediate ? peTransition_Inactive : peTransition_MoveOut);
    }
}

zlTextureArchive* peSystem::GetTextureArchive() const
{
    return zlTextureArchive::GetInstance();
}

void peSystem::Render()
{
    zlRenderDeviceBase* device = zlRenderDeviceBase::s_instance;
    if (device == nullptr)
    {
        return;
    }
    const float scaleX = device->GetRenderValue(zlRenderValue_ScreenScaleX);
    const float scaleY = device->GetRenderValue(zlRenderValue_ScreenScaleY);
    const bool scaling = device->GetRenderOption(zlRenderOption_ScreenScale);
    // The device's own scale counts only if its option was on: 2 with a UI scale of 0.5 gives 1
    // when on, and 0.5 when off.
    device->SetRenderValue(zlRenderValue_ScreenScaleX, scaling ? scaleX * g_peScaleX : g_peScaleX);
    device->SetRenderValue(zlRenderValue_ScreenScaleY, scaling ? scaleY * g_peScaleY : g_peScaleY);
    device->SetRenderOption(zlRenderOption_ScreenScale, true);
    for (auto& entry : m_screens)
    {
        if (entry.second->GetTransitionMode() != peTransition_Inactive)
        {
            entry.second->Render();
        }
    }
    // The values read before drawing go back, so later drawing on the device is not scaled for the
    // UI.
    device->SetRenderValue(zlRenderValue_ScreenScaleX, scaleX);
    device->SetRenderValue(zlRenderValue_ScreenScaleY, scaleY);
    device->SetRenderOption(zlRenderOption_ScreenScale, scaling);
}
