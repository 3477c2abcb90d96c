/*
 * Reads and writes scene node trees, with the same functions serving both directions. A record is
 * a named block holding the node's transform, attributes and volumes, followed by its children as
 * nested blocks. When writing, Serialise and SerialiseChildren call each other down the tree; when
 * reading, SerialiseChildren creates each child through the factory. While a scene stream
 * connection is in progress, children are not read and blocks are not closed here, which leaves
 * both to the connection.
 */
#include <typeinfo>

#include "NUX_FatalError.h"
#include "QL_Serialiser.h"
#include "ZL_NameRegistry.h"
#include "ZL_SceneManager.h"
#include "ZL_SceneNode.h"
#include "ZL_SceneNodeFactory.h"
#include "ZL_SceneNodeSerialisationState.h"
#include "ZL_SceneOptimiser.h"
#include "ZL_Serialise.h"

namespace
{
// Written into each record. Version 1 has neither a tree volume nor attributes, version 2 adds the
// tree volume and version 3 the attributes, so a new field needs a higher number and its own
// version test.
constexpr int c_nodePartVersion = 3;
constexpr int c_firstVersionWithTreeVolume = 2;
constexpr int c_firstVersionWithAttributes = 3;
/// The attribute bits that files carry: KeepName and the upper half.
constexpr uint32_t c_storedAttributes = 0xFFFF0800;
/// The bits that reading keeps from the class's constructor: the lower half but KeepName.
constexpr uint32_t c_constructedAttributes = 0xF7FF;

/// Default optimisations that a node may not run while its children are still unread.
constexpr uint32_t c_notWhileReading = zlSceneOptimiser::Recurse | zlSceneOptimiser::UpdateBoundingVolumeTree |
                                       zlSceneOptimiser::RebuildBoundingVolumeTree;
/// Optimisations that push the node's transform into its children; they would misplace children read later.
constexpr uint32_t c_movesTransform =
    zlSceneOptimiser::CollapseTransform | zlSceneOptimiser::BakeRotation | zlSceneOptimiser::BakeScale;

constexpr const char* c_plainNodeClassName = "SceneNode";

// typeid on a reference gives the object's dynamic type, so a derived node reports its own class,
// or an empty string if that class is not registered.
nuxString ClassNameOf(const zlSceneNode& node)
{
    return zlSceneNodeFactory::FindTypeClassName(typeid(node));
}
}  // namespace

bool zlSceneNodeSerialisationState::fatalErrorOnUnknownNodeTypes = false;
bool zlSceneNodeSerialisationState::isSceneStreamConnectionInProgress = false;

// Holds only the most recent unknown class, as each one overwrites the last.
nuxString& zlSceneNodeSerialisationState::classNameForLastUnsupportedNode()
{
    static nuxString name;
    return name;
}

nuxString& zlSceneNodeSerialisationState::nodeNameForLastUnsupportedNode()
{
    static nuxString name;
    return name;
}

void zlSceneNode::Serialise(qlSerialiser& serialiser)
{
    const nuxString className = ClassNameOf(*this);
    if (serialiser.IsInput())
    {
        nuxString name;
        serialiser.BeginBlock(className.c_str(), &name);
        // If the block cannot be opened, the node keeps its old name and data.
        if (!serialiser.Good())
        {
            return;
        }
        SetName(name.c_str());
    }
    else
    {
        nuxString name(GetName());
        serialiser.BeginBlock(className.c_str(), &name);
    }
    SerialiseData(serialiser);
    // In the streaming case the block stays open, because the node's children are still to be read
    // from it.
    if (!zlSceneNodeSerialisationState::isSceneStreamConnectionInProgress)
    {
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
    }
}

// The order of the fields is the file format, so reading and writing must pass through them in the
// same sequence.
void zlSceneNode::SerialiseData(qlSerialiser& serialiser)
{
    const bool reading = serialiser.IsInput();
    const int version = zlSerialiseVersion(serialiser, c_nodePartVersion, zlVersionCompatibility_OlderOrEqual);

    mlTransform transform = GetLocalToParentTransform();
    zlSerialiseTransform(serialiser, transform);

    if (version >= c_firstVersionWithAttributes)
    {
        // The two masks split the 32 bits with no overlap. A node with 0x00010802 stores
        // 0x00010800; reading that into a node constructed with 0x0002 gives 0x00010802 again.
        unsigned int stored = m_attributes & c_storedAttributes;
        zlSerialiseUnsignedInt(serialiser, stored, "attributes");
        // The lower bits, visibility among them, stay as the class's constructor set them.
        m_attributes = (m_attributes & c_constructedAttributes) | (stored & c_storedAttributes);
    }

    const uint32_t defaults = zlSceneManager::GetDefaultOptimisations();
    // Has to follow the attributes, since the KeepName bit may only just have come from the file.
    if ((defaults & zlSceneOptimiser::StripNames) != 0 && !HasAttribute(zlSceneNodeAttribute_KeepName) &&
        !zlNameRegistry::IsRegisteredName(zlNameRegistry::Category_ProtectedNames, GetName()))
    {
        SetName(nullptr);
    }

    SetLocalToParentTransform(transform);

    zlSerialiseBoundingVolume(serialiser, m_nodeVolume);
    if (version >= c_firstVersionWithTreeVolume)
    {
        zlSerialiseBoundingVolume(serialiser, m_treeVolume);
    }

    if (reading)
    {
        uint32_t options = defaults & ~c_notWhileReading;
        // If the block has ended, the node is a leaf and has no later children to misplace, so its
        // transform may be collapsed or baked now.
        if ((options & c_movesTransform) != 0 && !serialiser.BlockEnded())
        {
            options &= ~c_movesTransform;  // Children follow, placed in this node's frame as the file has it.
        }
        if (options != 0)
        {
            zlSceneOptimiser::Optimise(this, options, nullptr);
        }
    }

    // Last, because the children form the tail of the record and, on reading, are attached to a
    // node whose own data is complete.
    if (!zlSceneNodeSerialisationState::isSceneStreamConnectionInProgress)
    {
        SerialiseChildren(serialiser);
    }
}

void zlSceneNode::SerialiseChildren(qlSerialiser& serialiser)
{
    if (serialiser.IsInput())
    {
        // A node may already have children before reading, so new ones go after the existing last
        // child. Keeping track of the last one preserves the file's order without walking the list
        // for each child.
        zlSceneNode* last = m_firstChild;
        while (last != nullptr && last->m_nextSibling != nullptr)
        {
            last = last->m_nextSibling;
        }
        // A null child from an unknown class is passed over and the loop goes on; an empty class
        // name clears Good and ends it.
        while (serialiser.Good() && !serialiser.BlockEnded())
        {
            serialiser.TextNewLine();
            if (zlSceneNode* child = zlInternal_CreateSceneNodeFromSerialiser(serialiser))
            {
                // A child whose record failed part way is attached too, so it belongs to the tree
                // and is not lost.
                child->SetParentAfter(this, last);
                last = child;
            }
        }
        return;
    }

    for (zlSceneNode* child = m_firstChild; child != nullptr; child = child->m_nextSibling)
    {
        serialiser.TextNewLine();
        // Only registered classes go through their own Serialise, because reading needs a creator
        // for the name written.
        if (!ClassNameOf(*child).empty())
        {
            child->Serialise(serialiser);
            continue;
        }
        // A class the factory does not know could not be read back under its own name: write its node part
        // as a plain node, whose own children follow in the same way.
        nuxString name(child->GetName());
        serialiser.BeginBlock(c_plainNodeClassName, &name);
        // The qualified call bypasses any override, so no derived fields end up in a record
        // labelled as a plain node.
        child->zlSceneNode::SerialiseData(serialiser);
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
    }
}

// Reads one record and returns the new node for the caller to attach or delete. Null means that
// the class name was empty or that the factory could not create it.
zlSceneNode* zlInternal_CreateSceneNodeFromSerialiser(qlSerialiser& serialiser)
{
    // The type is only peeked at, since BeginBlock or SkipBlock below still has to start from the
    // head of the record.
    const nuxString type = serialiser.PeekBlockType();
    if (type.empty())
    {
        // A damaged record ends the list it stands in.
        serialiser.SetGood(false);
        nuxInternal::FatalErrorStream::s_instance
            << "zlInternal_CreateSceneNodeFromSerialiser() -- illegal scene node class (empty string)\n";
        return nullptr;
    }

    zlSceneNode* node = zlSceneNodeFactory::CreateInstance(type.c_str());
    if (node == nullptr)
    {
        if (zlSceneNodeSerialisationState::fatalErrorOnUnknownNodeTypes)
        {
            nuxInternal::FatalErrorStream::s_instance << nuxInternal::FormatDebugString(
                "unknown scene node class: \"%s\" -- %s.\n", type.c_str(), "fatal error");
        }
        else
        {
            zlSceneNodeSerialisationState::classNameForLastUnsupportedNode() = type;
        }
        // Moves past the record with its children, so that SerialiseChildren can continue with the
        // next sibling.
        serialiser.SkipBlock();
        return nullptr;
    }

    nuxString name;
    // Expects the name the factory holds for the created object's type, the same lookup that
    // Serialise uses when writing.
    serialiser.BeginBlock(ClassNameOf(*node).c_str(), &name);
    if (!serialiser.Good())
    {
        // The node is returned despite the failure, since the caller would otherwise have no
        // pointer to free it by; the serialiser's state tells that reading failed.
        return node;
    }
    // The name must be set before SerialiseData, which checks it against the protected names when
    // names are being stripped.
    node->SetName(name.c_str());
    node->SerialiseData(serialiser);
    if (!zlSceneNodeSerialisationState::isSceneStreamConnectionInProgress)
    {
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
    }
    return node;
}
