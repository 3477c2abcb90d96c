#pragma once

#include "NUX_String.h"

/// The name that ports, peripherals, buttons and axes are found by.
class ilNamedObject
{
public:
    explicit ilNamedObject(const nuxString& name) : m_name(name) {}

    nuxString Name() const { return m_name; }

private:
    nuxString m_name;
};
