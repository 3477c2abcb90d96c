#pragma once

#include "NUX_String.h"

#include <map>

/// Names to values, ordered by plain byte comparison of the names.
class ilSymbolicMapping : public std::map<nuxString, unsigned int>
{
public:
    /// Sets or replaces the entry.
    void insert(const nuxString& name, unsigned int value) { (*this)[name] = value; }

    /// The first name in order whose value is `value`, null when none has it.
    const nuxString* FirstNameOf(unsigned int value) const;
};

/// The symbols a game gives text configuration files, so that they can name button masks and axis indices.
class ilConfigSymbolicMapping
{
public:
    void ButtonSymbol(const nuxString& name, unsigned int value) { m_buttonSymbols.insert(name, value); }
    void AxisSymbol(const nuxString& name, unsigned int value) { m_axisSymbols.insert(name, value); }

    const ilSymbolicMapping& ButtonSymbols() const { return m_buttonSymbols; }
    const ilSymbolicMapping& AxisSymbols() const { return m_axisSymbols; }

private:
    ilSymbolicMapping m_buttonSymbols;
    ilSymbolicMapping m_axisSymbols;
};

/// The names of peripheral types in configuration blocks.
/// The one instance holds "Gamepad" -> 0; it is built on first use, so that configurations read before main
/// find it.
class PeripheralNameMapping : public ilSymbolicMapping
{
public:
    static PeripheralNameMapping& Instance();

private:
    PeripheralNameMapping();
};

/// The instance, for the game; it is bound by the library's static initialiser.
extern PeripheralNameMapping& g_NameToType;
