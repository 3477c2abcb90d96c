/*
 * Reads and writes the system's block as a sequence of nested screen blocks. Reading peeks at a
 * block's type and name, creates the screen through the factory, stores it in m_screens and only
 * then lets it read its own block.
 */
#include "NUX_FatalError.h"
#include "PE_Screen.h"
#include "PE_System.h"
#include "QL_Serialiser.h"

void peSystem::GetVersion(nuxString& version) const
{
    addVersionNumberToString(version, c_version);
}

bool peSystem::serialiseCheck(nuxString& version)
{
    return serialiseCheckTest(version, c_version);
}

void peSystem::serialiseData(qlSerialiser& serialiser)
{
    if (serialiser.IsInput())
    {
        ReadScreens(serialiser);
        return;
    }
    for (auto& entry : m_screens)
    {
        entry.second->Serialise(serialiser);
    }
}

void peSystem::ReadScreens(qlSerialiser& serialiser)
{
    while (!serialiser.BlockEnded())
    {
        nuxString type;
        nuxString name;
        serialiser.PeekBlockInfo(type, name);
        if (!serialiser.Good())
        {
            return;
        }
        // A screen that is already loaded wins over a later block of the same name.
        if (GetScreen(name) != nullptr)
        {
            serialiser.SkipBlock();
            continue;
        }
        peScreen* screen = m_screenFactory != nullptr ? m_screenFactory->Create(type) : nullptr;
        if (screen == nullptr)
        {
            nuxInternal::FatalErrorStream::s_instance << nuxInternal::FormatDebugString(
                "peSystem::Serialise - screen type \"%s\" not found in factory or out of memory, screen not created\n",
                type.c_str());
            serialiser.SkipBlock();
            continue;
        }
        const auto entry = m_screens.emplace(name, std::unique_ptr<peScreen>(screen)).first;
        // The name passed is the map's own key, as the local one ends with this pass. Initialise
        // precedes Serialise because the screen creates its items through the system.
        screen->Initialise(this, &entry->first);
        screen->Serialise(serialiser);
    }
}
