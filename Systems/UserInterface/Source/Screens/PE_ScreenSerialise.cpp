/*
 * Writes and reads a screen's block: default focus and the two speeds first, then one nested block
 * per item. Writing follows m_itemOrder, while reading creates each item from its block's type and
 * lets it read the rest itself. Both directions share the field calls, so their order is the
 * format.
 */
#include "NUX_FatalError.h"
#include "PE_Item.h"
#include "PE_Screen.h"
#include "PE_System.h"
#include "QL_Serialiser.h"

void peScreen::GetVersion(nuxString& version) const
{
    addVersionNumberToString(version, c_version);
}

bool peScreen::serialiseCheck(nuxString& version)
{
    return serialiseCheckTest(version, c_version);
}

void peScreen::serialiseData(qlSerialiser& serialiser)
{
    serialiser.StringData(m_defaultFocus);
    serialiser.Serialise(m_moveInSpeed);
    serialiser.Serialise(m_moveOutSpeed);
    serialiser.TextNewLine();
    if (serialiser.IsInput())
    {
        ReadItems(serialiser);
        return;
    }
    for (peItem* item : m_itemOrder)
    {
        item->Serialise(serialiser);
    }
}

void peScreen::ReadItems(qlSerialiser& serialiser)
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
        // A name already in the screen keeps its item. The peek leaves the block unread, so it
        // must be skipped or the loop would meet it again.
        if (GetItem(name) != nullptr)
        {
            serialiser.SkipBlock();
            continue;
        }
        peItem* item = m_system != nullptr ? m_system->CreateItemType(type) : nullptr;
        if (item == nullptr)
        {
            nuxInternal::FatalErrorStream::s_instance << nuxInternal::FormatDebugString(
                "peScreen::Serialise - item type [%s] not found in factory or out of memory, item not created\n",
                type.c_str());
            serialiser.SkipBlock();
            continue;
        }
        AddItem(name, item);
        item->Serialise(serialiser);
    }
}
