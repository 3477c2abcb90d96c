/*
 * Owns a scene tree that instances share, taking a scene root out of the scene manager's register
 * on construction and deleting the tree on destruction.
 */
#include "ZL_SceneNodePrototype.h"

#include "ZL_PrototypeArchive.h"
#include "ZL_Scene.h"
#include "ZL_SceneManager.h"
#include "ZL_SceneNode.h"

zlSceneNodePrototype::zlSceneNodePrototype(zlSceneNode* root)
    : m_root(root), m_name(nuxString(c_prototypeNamePrefix) + (root != nullptr ? root->GetName() : ""))
{
    if (root != nullptr && root->HasAttribute(zlSceneNodeAttribute_Scene))
    {
        zlSceneManager::UnregisterScene(static_cast<zlScene*>(root));
    }
}

zlSceneNodePrototype::~zlSceneNodePrototype()
{
    if (m_archive != nullptr)
    {
        // The archive keeps plain pointers, so its records go before the object does, under
        // whatever keys they stand.
        m_archive->RemovePrototype(this);
    }
    m_root.reset();
}

void zlSceneNodePrototype::SetSceneNode(zlSceneNode* root)
{
    (void)m_root.release();  // The old tree goes back to whoever replaced it.
    m_root.reset(root);
}

void zlSceneNodePrototype::DeleteSceneNode()
{
    m_root.reset();
}
