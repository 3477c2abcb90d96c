#pragma once

#include "IL_Types.h"
#include "NUX_String.h"

class ilPort;

/// Makes the port of one ID; registered with ilPort::RegisterCreator. The registry does not own it.
class ilPortCreatorBase
{
public:
    ilPortCreatorBase() = default;
    virtual ~ilPortCreatorBase() = default;
    ilPortCreatorBase(const ilPortCreatorBase&) = delete;
    ilPortCreatorBase& operator=(const ilPortCreatorBase&) = delete;

    /// A new port, or null when none can be made.
    virtual ilPort* Create(ilPortID id, ilPeripheralType type) const = 0;
};

/// Creates ports of class T, which takes (ID, name, peripheral type), under the creator's name.
template <typename T>
class ilPortCreator : public ilPortCreatorBase
{
public:
    explicit ilPortCreator(const char* name) : m_name(name) {}

    ilPort* Create(ilPortID id, ilPeripheralType type) const override { return new T(id, m_name, type); }

    const nuxString& Name() const { return m_name; }

private:
    nuxString m_name;
};
