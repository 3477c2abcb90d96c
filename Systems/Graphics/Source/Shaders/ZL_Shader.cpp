/*
 * Holds the plain data behind shaders and shader groups: a shader's context sources, a group's
 * shader slots and its block per vertex format.
 */
#include "ZL_Shader.h"

#include "ZL_ShaderContextSource.h"
#include "ZL_ShaderGroup.h"

// One bit per loaded context source; a set bit makes active shaders that use the source reload
// their context.
uint32_t g_shaderSourceChanges = 0;

void zlShader::LoadContext() {}

void zlShader::SetName(const char* name)
{
    m_name = name;
}

void zlShader::AddContextSource(zlShaderContextSourceBase* source)
{
    m_sources.push_back(source);
}

void zlShaderGroup::AddShader(zlShader* shader)
{
    if (m_shaderCount < c_maxShaders)
    {
        m_shaders[m_shaderCount++] = shader;
    }
}

void zlShaderGroup::SetVertexFormatShaderBlock(zlVertexFormat format, unsigned block)
{
    if (format >= 0 && format < c_vertexFormatCount)
    {
        m_vertexFormatBlocks[format] = block;
    }
}

unsigned zlShaderGroup::GetVertexFormatShaderBlock(zlVertexFormat format) const
{
    return format >= 0 && format < c_vertexFormatCount ? m_vertexFormatBlocks[format] : 0;
}
