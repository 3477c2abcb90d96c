#pragma once

#include <cstdint>

class zlShader;

/// The kinds of vertex a device draws; each can bind its own list of shaders. Values 0 to 14.
using zlVertexFormat = int32_t;

/// The set of shaders a device loads, with the shader block of each vertex format. The group does not own its
/// shaders: the shader manager's registry does.
class zlShaderGroup
{
public:
    static constexpr int c_maxShaders = 64;  ///< a block indexes shaders with 6 bits
    static constexpr int c_vertexFormatCount = 15;

    /// Appends a shader; a group that is full stays as it is.
    void AddShader(zlShader* shader);
    int GetShaderCount() const { return m_shaderCount; }
    zlShader* GetShader(int slot) const { return m_shaders[slot]; }
    zlShader* const* GetShaders() const { return m_shaders; }

    /// Format 0 to 14; others are ignored.
    void SetVertexFormatShaderBlock(zlVertexFormat format, unsigned block);
    unsigned GetVertexFormatShaderBlock(zlVertexFormat format) const;

private:
    int m_shaderCount = 0;
    zlShader* m_shaders[c_maxShaders] = {};
    unsigned m_vertexFormatBlocks[c_vertexFormatCount] = {};
};

/// The data of a shader's constants: what the two words mean is the platform shader's.
struct zlShaderConstants
{
    zlShaderConstants(const void* data, int first, int second) : m_data(data), m_first(first), m_second(second) {}

    const void* m_data = nullptr;
    int m_first = 0;
    int m_second = 0;
};
