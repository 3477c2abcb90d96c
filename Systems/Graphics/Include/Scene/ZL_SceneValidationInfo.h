#pragma once

#include <cstdint>

/// Bits of a validation pass's option word; each class checks the ones it knows.
enum zlSceneValidationOption : uint32_t
{
    zlSceneValidationOption_VertexSets = 0x1,  ///< a mesh's vertex set and its positions inside the node sphere
    zlSceneValidationOption_BoundingVolumes = 0x2,
    zlSceneValidationOption_MeshElements = 0x4,  ///< each mesh element's material
    zlSceneValidationOption_Transforms = 0x8,
};

/// What one validation pass of a scene checks.
class zlSceneValidationInfo
{
public:
    explicit zlSceneValidationInfo(uint32_t options = 0) : m_options(options) {}

    uint32_t GetOptions() const { return m_options; }
    void SetOptions(uint32_t options) { m_options = options; }
    bool HasOption(uint32_t option) const { return (m_options & option) != 0; }

private:
    uint32_t m_options = 0;
};
