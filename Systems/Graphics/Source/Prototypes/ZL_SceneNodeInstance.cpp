/*
 * Lets several nodes draw one shared prototype tree. An instance holds a counted reference to its
 * prototype and installs a cull behaviour with a plain pointer to it; UsePrototype and
 * ReleasePrototype keep the two in step. On reading, the key from the file is put behind that
 * file's directory, then looked up in the archive or loaded. Culling a visible instance culls the
 * prototype's tree, and optimising takes the instance's bounds from that tree.
 */
#include "ZL_SceneNodeInstance.h"

#include "NUX_FatalError.h"
#include "QL_Directory.h"
#include "QL_Serialiser.h"
#include "ZL_PrototypeArchive.h"
#include "ZL_SceneNodePrototype.h"
#include "ZL_SceneNodeSerialisationState.h"
#include "ZL_SceneOptimiser.h"
#include "ZL_Serialise.h"

namespace
{
constexpr int c_instanceVersion = 1;
constexpr const char* c_copySuffix = "_copy";

/// Options that would push the instance's transform into its shared prototype.
constexpr uint32_t c_movesTransform =
    zlSceneOptimiser::CollapseTransform | zlSceneOptimiser::BakeRotation | zlSceneOptimiser::BakeScale;
/// Options of the prototype tree's own bounds pass, and the caller's bits it passes on.
constexpr uint32_t c_prototypeBoundsOptions = zlSceneOptimiser::UpdateBoundingVolumeTree | zlSceneOptimiser::Recurse;
constexpr uint32_t c_prototypePassedOn = 0x8 | 0x80000;  // mesh options that the prototype's meshes need too

/// What reading a key from `fileName` puts in front of it: the file's directory, its slash and one more.
/// The doubled slash is kept; the file library resolves it.
nuxString KeyPrefix(const nuxString& fileName)
{
    // If the simplified path is art/props/tree.zbin, with or without a closing slash, dropping the
    // last character and cutting after the last remaining slash gives art/props/, and the result
    // is art/props//. A key lamp then becomes art/props//lamp. A path with no directory gives a
    // lone slash.
    nuxString path = qlDirectory::Simplify(fileName);
    if (!path.empty())
    {
        path.erase(path.size() - 1);
    }
    const size_t slash = path.rfind('/');
    nuxString prefix = slash != nuxString::npos ? path.substr(0, slash + 1) : nuxString();
    prefix += "/";
    return prefix;
}

/// Sets the in-progress flag aside for its lifetime, so that prototypes and children are read completely.
class ConnectionSetAside
{
public:
    ConnectionSetAside() : m_saved(zlSceneNodeSerialisationState::isSceneStreamConnectionInProgress)
    {
        zlSceneNodeSerialisationState::isSceneStreamConnectionInProgress = false;
    }
    ConnectionSetAside(const ConnectionSetAside&) = delete;
    ConnectionSetAside& operator=(const ConnectionSetAside&) = delete;
    // Puts back the value found, not simply true: an instance read inside a prototype finds false
    // and leaves false, and only the outermost one restores the caller's flag.
    ~ConnectionSetAside() { zlSceneNodeSerialisationState::isSceneStreamConnectionInProgress = m_saved; }

private:
    bool m_saved = false;
};

void ReportFailedLoad(const nuxString& key)
{
    nuxInternal::FatalErrorStream::s_instance
        << nuxInternal::FormatDebugString("Zelvane - FATAL ERROR -- Failed to load prototype %s\n", key.c_str());
}
}  // namespace

zlSceneNodeInstance::zlSceneNodeInstance(zlSceneNodePrototype* prototype, unsigned int /*options*/)
{
    UsePrototype(prototype);
}

zlSceneNodeInstance::~zlSceneNodeInstance()
{
    // The behaviour goes first because it points at the prototype, which may be deleted when this
    // instance's reference is dropped.
    SetCullBehaviour(nullptr, zlSceneNodeBehaviourUsage_Owned);
    ReleasePrototype();
}

void zlSceneNodeInstance::UsePrototype(zlSceneNodePrototype* prototype)
{
    ReleasePrototype();
    // Null only lets go of the old prototype; m_key stays, and a behaviour already installed is
    // left with nothing to draw.
    if (prototype == nullptr)
    {
        return;
    }
    m_prototype = prototype;
    m_key = prototype->GetName();
    prototype->AddReference();
    SetCullBehaviour(new zlSceneNodeInstanceCullBehaviour(prototype), zlSceneNodeBehaviourUsage_Owned);
    SetAttribute(zlSceneNodeAttribute_Visible);
}

void zlSceneNodeInstance::ReleasePrototype()
{
    if (m_prototype == nullptr)
    {
        return;
    }
    if (auto* behaviour = dynamic_cast<zlSceneNodeInstanceCullBehaviour*>(GetCullBehaviour()))
    {
        behaviour->SetPrototype(nullptr);
    }
    zlSceneNodePrototype* const prototype = m_prototype;
    // Cleared before the reference goes, since dropping the last one deletes the prototype and its
    // tree.
    m_prototype = nullptr;
    prototype->RemoveReference();
}

void zlSceneNodeInstance::SerialiseData(qlSerialiser& serialiser)
{
    const ConnectionSetAside setAside;
    zlSerialiseVersion(serialiser, c_instanceVersion, zlVersionCompatibility_OlderOrEqual);

    const nuxString prefix = KeyPrefix(serialiser.FileName());
    nuxString key = m_key;
    if (!serialiser.IsInput() && key.compare(0, prefix.size(), prefix) == 0)
    {
        key.erase(0, prefix.size());  // so that reading this file finds the same prototype again
    }
    serialiser.TextFormatting("Prototype\t");
    serialiser.StringData(key);
    serialiser.TextNewLine();

    if (serialiser.IsInput() && serialiser.Good())
    {
        key = prefix + key;
        m_key = key;  // kept when no prototype comes of it, so that writing the node back keeps the reference
        zlPrototypeArchive* const archive = zlPrototypeArchive::GetInstance();
        zlSceneNodePrototype* prototype = archive != nullptr ? archive->FindPrototype(key) : nullptr;
        if (prototype == nullptr && archive != nullptr)
        {
            prototype = archive->LoadPrototype(key);
            if (prototype != nullptr)
            {
                // LoadPrototype enters the prototype without a reference of the archive's own.
                // Taking it here keeps the prototype loaded after the last instance of it has
                // gone.
                archive->ReferencePrototype(key);
            }
        }
        if (prototype != nullptr)
        {
            UsePrototype(prototype);
            // The prototype is used and then released so that the key and the Visible attribute
            // are set as usual, while nothing is drawn.
            if (g_ignorePrototypes)
            {
                ReleasePrototype();
            }
        }
        else
        {
            ReportFailedLoad(key);
        }
    }

    serialiser.TextNewLine();
    zlSceneNode::SerialiseData(serialiser);
}

void zlSceneNodeInstance::CloneData(zlSceneNode& target) const
{
    zlSceneNode::CloneData(target);
    auto* copy = dynamic_cast<zlSceneNodeInstance*>(&target);
    if (copy == nullptr || m_prototype == nullptr)
    {
        return;
    }

    zlSceneNodePrototype* prototype = m_prototype;
    if ((GetDefaultCloneOptions() & c_cloneCopiesPrototypes) != 0)
    {
        // With an archive, a second clone of art//lamp finds art//lamp_copy already there and
        // shares it, so the tree is not cloned again for each instance.
        const nuxString copyName = m_prototype->GetName() + c_copySuffix;
        zlPrototypeArchive* const archive = zlPrototypeArchive::GetInstance();
        prototype = archive != nullptr ? archive->FindPrototype(copyName) : nullptr;
        if (prototype == nullptr)
        {
            zlSceneNode* tree =
                m_prototype->GetSceneNode() != nullptr ? m_prototype->GetSceneNode()->CloneTree() : nullptr;
            if (tree != nullptr)
            {
                tree->SetName(copyName.c_str());
            }
            prototype = new zlSceneNodePrototype(tree);
            prototype->SetName(copyName);
            if (archive != nullptr)
            {
                archive->RemovePrototype(nuxString(zlSceneNodePrototype::c_prototypeNamePrefix) + copyName);
                archive->AddPrototype(copyName, prototype, true);
            }
        }
    }
    copy->UsePrototype(prototype);
}

void zlSceneNodeInstance::Optimise(zlSceneOptimiserInfo& info)
{
    // Options are changed on a copy, so that the caller's other nodes still see the full set; the
    // description is copied in and back out so that it carries on through this node.
    zlSceneOptimiserInfo own(info.GetOptions());
    own.GetDescription() = info.GetDescription();
    uint32_t options = own.GetOptions();
    if (!g_ignorePrototypes)
    {
        options &= ~c_movesTransform;
    }

    if ((options & zlSceneOptimiser::UpdateBoundingVolumeTree) != 0)
    {
        zlSceneNode* const tree = m_prototype != nullptr ? m_prototype->GetSceneNode() : nullptr;
        if (tree != nullptr)
        {
            zlSceneOptimiser::Optimise(tree, c_prototypeBoundsOptions | (options & c_prototypePassedOn), nullptr);
            // The tree's volume is in its root's own space, and the root's transform brings it
            // into the instance's: a root moved 5 along x moves the centre by 5 as well.
            zlBoundingVolume bounds = tree->GetBoundingVolumeTree();
            bounds.Transform(tree->GetLocalToParentTransform());
            SetBoundingVolume(bounds);
            SetBoundingVolumeTree(bounds);
        }
        else if (m_prototype == nullptr)
        {
            const zlBoundingVolume unit(mlVector3D(), 1.0f);
            SetBoundingVolume(unit);
            SetBoundingVolumeTree(unit);
        }
        // Both bits are cleared so that the base class does not reset or recompute the tree volume
        // just set.
        options &= ~(zlSceneOptimiser::UpdateBoundingVolumeTree | zlSceneOptimiser::RebuildBoundingVolumeTree);
    }

    own.SetOptions(options);
    zlSceneNode::Optimise(own);
    info.GetDescription() = own.GetDescription();
}

zlSceneNodeInstanceCullBehaviour::CullResult zlSceneNodeInstanceCullBehaviour::PostCull(CullResult result)
{
    if (result == CullResult_Visible && m_prototype != nullptr && m_prototype->GetSceneNode() != nullptr)
    {
        m_prototype->GetSceneNode()->Cull();
    }
    // Abort passes through; Visible becomes Culled too, since the prototype's tree has by then
    // been culled in its own right.
    return result == CullResult_Abort ? CullResult_Abort : CullResult_Culled;
}
