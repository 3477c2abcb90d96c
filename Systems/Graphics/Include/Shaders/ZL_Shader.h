#pragma once

#include "NUX_String.h"
#include "ZL_ResourceManager.h"
#include "ZL_SharedObject.h"

#include <cstdint>
#include <vector>

class zlShaderContextSourceBase;

/// A named, counted object that programs the graphics processor for one kind of drawing. The shader manager
/// calls `LoadContext` before a draw when one of the shader's context sources changed.
class zlShader : public zlSharedResource<zlResourceType_Shader>
{
public:
    zlShader() = default;

    /// Programs the device from the shader's context sources. The base does nothing.
    virtual void LoadContext();

    void SetName(const char* name);
    const nuxString& GetName() const { return m_name; }

    /// The sources are not owned; they outlive the shaders that use them.
    void AddContextSource(zlShaderContextSourceBase* source);
    const std::vector<zlShaderContextSourceBase*>& GetContextSources() const { return m_sources; }

    /// The OR of the change bits of the shader's sources, set when its group is loaded.
    uint32_t GetSourceMask() const { return m_sourceMask; }
    void SetSourceMask(uint32_t sourceMask) { m_sourceMask = sourceMask; }

    /// The platform shader's own words: the stages and coordinates it programs.
    int32_t m_tevStageCount = 0;
    int32_t m_firstTevStage = -1;
    int32_t m_texCoordCount = 0;
    int32_t m_firstTexCoord = -1;
    void* m_platformProgram = nullptr;
    void* m_platformData = nullptr;

private:
    std::vector<zlShaderContextSourceBase*> m_sources;
    uint32_t m_sourceMask = 0;
    nuxString m_name{"<unnamed shader>"};
};

/// The names the engine asks the device for.
inline constexpr const char* zlShaderName_DefaultLighting = "DefaultLighting";
inline constexpr const char* zlShaderName_DiffuseLightingQuadric = "DiffuseLightingQuadric";
