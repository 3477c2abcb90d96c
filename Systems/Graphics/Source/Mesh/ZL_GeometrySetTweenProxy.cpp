/*
 * Presents a list of key geometry sets as one geometry set, taking its format and description from
 * the first key and passing a shader block on to each key.
 */
#include "ZL_MeshVertexTween.h"

zlGeometrySetTweenProxy::zlGeometrySetTweenProxy(std::vector<zlGeometrySet*> keyGeometry)
    : m_keyGeometry(std::move(keyGeometry))
{
    // With an empty list or a null first key the inherited fields keep their defaults.
    if (!m_keyGeometry.empty() && m_keyGeometry.front() != nullptr)
    {
        const zlGeometrySet& first = *m_keyGeometry.front();
        m_shaderBlock = first.GetShaderBlock();
        m_vertexFormat = first.GetVertexFormat();
        m_vertexAttributeGroup = first.GetVertexAttributeGroup();
    }
}

void zlGeometrySetTweenProxy::GetDescription(zlGeometryDescription& description)
{
    if (!m_keyGeometry.empty() && m_keyGeometry.front() != nullptr)
    {
        m_keyGeometry.front()->GetDescription(description);
    }
}

void zlGeometrySetTweenProxy::SetShaderBlock(unsigned int block)
{
    zlGeometrySet::SetShaderBlock(block);
    for (zlGeometrySet* geometry : m_keyGeometry)
    {
        if (geometry != nullptr)
        {
            geometry->SetShaderBlock(block);
        }
    }
}
