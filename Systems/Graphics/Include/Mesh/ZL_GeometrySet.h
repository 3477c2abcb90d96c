#pragma once

#include <cstdint>

#include "ZL_GeometryDescription.h"
#include "ZL_SharedObject.h"

class qlSerialiser;

/// The device's vertex formats; the console device chooses one for every compiled set.
using zlVertexFormat = int32_t;

/// What a mesh element asks of the device when it compiles.
struct zlGeometrySetInfo
{
    enum Flag : uint32_t
    {
        Flag_KeepFloats = 0x1,  ///< normals and texture coordinates stay floats instead of being compressed
        Flag_Surface4 = 0x4,    ///< passed through from the surface attributes
        Flag_Surface8 = 0x8,    ///< passed through from the surface attributes
    };

    uint32_t flags = 0;
    uint32_t attributeMask = 0;  ///< g_attributeMask; the console device does not read it
};

/// The attribute mask of every compile request; 0 unless the game changes it.
extern uint32_t g_attributeMask;

/// The device's compiled, ready-to-draw form of one vertex set with one face set. Created and deleted by the
/// device and counted like vertex sets: the device holds one reference, every holder one more. It holds a
/// reference to its vertex set. Nothing of it is stored in files.
class zlGeometrySet : public zlSharedResource<5>
{
public:
    /// Selects the shader group's vertex-format block.
    static constexpr uint32_t c_defaultShaderBlock = 0x80000001;

    zlGeometrySet() = default;

    virtual void GetDescription(zlGeometryDescription& description) = 0;
    virtual void SetShaderBlock(unsigned int block) { m_shaderBlock = block; }
    /// Reads and writes nothing.
    virtual void Serialise(qlSerialiser& serialiser);

    unsigned int GetShaderBlock() const { return m_shaderBlock; }
    zlVertexFormat GetVertexFormat() const { return m_vertexFormat; }
    void SetVertexFormat(zlVertexFormat format) { m_vertexFormat = format; }
    unsigned int GetVertexAttributeGroup() const { return m_vertexAttributeGroup; }
    void SetVertexAttributeGroup(unsigned int attributes) { m_vertexAttributeGroup = attributes; }

    /// Drops a reference as `zlVertexSet::Release` does, through the device's `DeleteGeometrySet`.
    void Release();

protected:
    uint32_t m_shaderBlock = c_defaultShaderBlock;
    zlVertexFormat m_vertexFormat = 0;
    uint32_t m_vertexAttributeGroup = 0;
};
