/*
 * Puts the translation, rotation or scale of an actor's node back to a base pose, which is the
 * prototype node's transform while there is one and a stored copy otherwise. With neither, the
 * resets leave the node as it is.
 */
#include "RU_AnimationActorNodeData.h"

#include "ZL_SceneNode.h"

const mlTransform* ruAnimationActorNodeData::BasePose() const
{
    if (m_prototypeNode != nullptr)
    {
        return &m_prototypeNode->GetLocalToParentTransform();  // the identity when the node has no transform
    }
    return m_baseTransform.get();
}

void ruAnimationActorNodeData::ResetTranslation()
{
    if (const mlTransform* pose = BasePose())
    {
        m_node->SetPosition(pose->GetTranslation());
    }
}

void ruAnimationActorNodeData::ResetRotation()
{
    if (const mlTransform* pose = BasePose())
    {
        m_node->SetOrientation(pose->GetRotation());
    }
}

void ruAnimationActorNodeData::ResetScale()
{
    if (const mlTransform* pose = BasePose())
    {
        m_node->SetScale(pose->GetScale());
    }
}

void ruAnimationActorNodeData::SetBaseTransform(const mlTransform& transform)
{
    m_baseTransform = std::make_unique<mlTransform>(transform);
}

void ruAnimationActorNodeData::ForgetPrototypeNode()
{
    if (m_prototypeNode == nullptr)
    {
        return;
    }
    // The pose is copied while the prototype node can still be read; a base transform set earlier
    // is kept.
    if (m_baseTransform == nullptr)
    {
        SetBaseTransform(m_prototypeNode->GetLocalToParentTransform());
    }
    m_prototypeNode = nullptr;
}
