#pragma once

#include "ZL_ShaderContextSource.h"

/// A piece of the device's state that the console's shaders read: it points at the field and names its type.
/// Whoever writes the field calls `MarkChanged`, so that the shaders that read it are loaded again.
template <typename T>
class zlShaderContextSource : public zlShaderContextSourceBase
{
public:
    zlShaderContextSource(T* field, const char* typeName) : m_field(field)
    {
        SetName(nuxString("zlShaderContextSource<") + typeName + ">");
    }

    T* GetField() const { return m_field; }

private:
    T* m_field = nullptr;
};
