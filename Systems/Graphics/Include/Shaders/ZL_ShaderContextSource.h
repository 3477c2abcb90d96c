#pragma once

#include "NUX_String.h"
#include "ZL_SharedObject.h"

#include <cstdint>

/// The sources changed since the shader manager last flushed its contexts: one bit a source.
extern uint32_t g_shaderSourceChanges;

/// A piece of device state that shaders depend on (a texture, a colour, a matrix, a light set). Each source of
/// the loaded shader group owns one bit of the change mask; writers of the state mark it changed.
class zlShaderContextSourceBase : public zlSharedObject
{
public:
    zlShaderContextSourceBase() = default;

    /// 0 until a shader group that uses the source is loaded.
    uint32_t GetChangeBit() const { return m_changeBit; }
    void SetChangeBit(uint32_t changeBit) { m_changeBit = changeBit; }
    void MarkChanged() const { g_shaderSourceChanges |= m_changeBit; }

    const nuxString& GetName() const { return m_name; }
    void SetName(const nuxString& name) { m_name = name; }

private:
    uint32_t m_changeBit = 0;
    nuxString m_name;
};
