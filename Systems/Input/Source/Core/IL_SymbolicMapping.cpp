#include "IL_SymbolicMapping.h"

#include "IL_Types.h"

const nuxString* ilSymbolicMapping::FirstNameOf(unsigned int value) const
{
    for (const auto& [name, entry] : *this)
    {
        if (entry == value)
        {
            return &name;
        }
    }
    return nullptr;
}

PeripheralNameMapping::PeripheralNameMapping()
{
    insert("Gamepad", ilPeripheralType_Gamepad);
}

PeripheralNameMapping& PeripheralNameMapping::Instance()
{
    static PeripheralNameMapping* instance = new PeripheralNameMapping();  // lives to the end, as its users do
    return *instance;
}

PeripheralNameMapping& g_NameToType = PeripheralNameMapping::Instance();
