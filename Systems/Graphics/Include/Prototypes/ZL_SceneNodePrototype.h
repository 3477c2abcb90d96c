#pragma once

#include <memory>

#include "NUX_String.h"
#include "ZL_SharedObject.h"

class zlPrototypeArchive;
class zlSceneNode;

/// A node tree stored once and drawn by any number of instances. The archive and every instance that uses
/// the prototype each hold one reference; the prototype owns its tree.
class zlSceneNodePrototype : public zlSharedObject
{
public:
    static constexpr const char* c_prototypeNamePrefix = "proto_";

    /// Named "proto_" and the root's name. A root that is a scene leaves the scene list: the prototype
    /// deletes it, not the scene manager.
    explicit zlSceneNodePrototype(zlSceneNode* root);
    /// Leaves the archive that holds it, if that still exists, and deletes the tree.
    ~zlSceneNodePrototype() override;

    zlSceneNode* GetSceneNode() const { return m_root.get(); }
    /// Replaces the root; the old tree is not deleted and goes back to the caller.
    void SetSceneNode(zlSceneNode* root);
    /// Deletes the tree now; the prototype stays, without one.
    void DeleteSceneNode();

    const nuxString& GetName() const { return m_name; }
    void SetName(const nuxString& name) { m_name = name; }

    /// The archive whose map holds this prototype, or null.
    zlPrototypeArchive* GetArchive() const { return m_archive; }
    void SetArchive(zlPrototypeArchive* archive) { m_archive = archive; }

    /// The options with which the archive optimises every prototype it loads (0x203 at start).
    static uint32_t GetDefaultOptimisations() { return s_defaultOptimiserOptions; }
    static void SetDefaultOptimisations(unsigned int options) { s_defaultOptimiserOptions = options; }

private:
    static inline constinit uint32_t s_defaultOptimiserOptions = 0x203;

    std::unique_ptr<zlSceneNode> m_root;
    nuxString m_name;
    zlPrototypeArchive* m_archive = nullptr;
};
