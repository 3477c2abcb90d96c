/*
 * Builds an actor by copying a prototype's node subtree, pairs the copied nodes with the
 * prototype's, and plays animation sources on the copy through controllers. Registering a source
 * adds the controller it makes and rebuilds the priority order that updates follow. An update
 * first advances and resets the controllers, then applies them only if m_lod asks for it.
 * Controllers and node data displaced by a rebuild, and controllers that lose their source, are
 * set aside instead of destroyed, because pointers to them may still be held.
 */
#include "RU_AnimationActor.h"

#include "NUX_Memory.h"
#include "RU_AnimationControllerScript.h"
#include "RU_AnimationControllerStream.h"
#include "RU_AnimationManager.h"
#include "RU_AnimationPrototype.h"
#include "RU_AnimationSource.h"
#include "RU_AnimationSourceSet.h"
#include "ZL_SceneOptimiser.h"

#include <algorithm>
#include <utility>

namespace
{
const zlSceneNodeClassRegistration s_registration("ruAnimationActor", typeid(ruAnimationActor),
                                                  ruAnimationActorMaker::CreateInstance);

constexpr const char* c_prototypePrefix = "AnimProto";

/// The actor's own links of PrefetchAnimation, in the order the update reaches them.
constexpr int c_prefetchActor = 0;
constexpr int c_prefetchArrays = 1;
constexpr int c_prefetchControllers = 2;
// PrefetchAnimation subtracts c_ownPrefetchLinks to number the controllers' links, so the actor's
// own links must fill 0 to 2 without a gap.
static_assert(c_prefetchControllers + 1 == ruAnimationActor::c_ownPrefetchLinks);
}  // namespace

constinit bool g_ruDisableActorLODing = false;

ruAnimationActor::ruAnimationActor()
{
    ruAnimationManager::AddActor(this);
    SetAttribute(zlSceneNodeAttribute_Visible);
}

ruAnimationActor::ruAnimationActor(ruAnimationPrototype* prototype) : ruAnimationActor()
{
    CreateFromPrototype(prototype);
}

ruAnimationActor::~ruAnimationActor()
{
    ruAnimationManager::RemoveActor(this);
    // Controllers first: a script controller leaves its script as it goes.
    m_controllers.clear();
    // Emptied in the body, while the node data that the controllers' instance data point into
    // still exists as members.
    m_retiredControllers.clear();
}

// Moving a vector hands over its buffer, so the node data keep their addresses and the retired
// controllers' pointers into them stay valid.
void ruAnimationActor::RetireBuild()
{
    for (auto& controller : m_controllers)
    {
        m_retiredControllers.push_back(std::move(controller));
    }
    m_controllers.clear();
    m_controllerOrder.clear();
    if (!m_nodeData.empty())
    {
        m_retiredNodeData.push_back(std::move(m_nodeData));
        // A moved-from vector has no guaranteed content; clearing it gives PairNodes an empty one
        // to fill.
        m_nodeData.clear();
    }
}

void ruAnimationActor::CreateFromPrototype(const ruAnimationPrototype* prototype)
{
    m_prototype = prototype;
    RetireBuild();

    const zlSceneNode* prototypeRoot = prototype != nullptr ? prototype->GetFirstChild() : nullptr;
    m_subtreeRoot = prototypeRoot != nullptr ? prototypeRoot->CloneTree() : nullptr;
    if (m_subtreeRoot != nullptr)
    {
        m_subtreeRoot->SetParent(this, 0);
    }
    // Pairing walks both trees in step, so it runs while the copy still has the prototype's shape,
    // before the optimiser gets to it.
    PairNodes(prototypeRoot);
    zlSceneOptimiser::Optimise(this, zlSceneOptimiser::Recurse, nullptr);

    if (prototype == nullptr)
    {
        return;
    }
    const nuxString name(prototype->GetName());
    const size_t underscore = name.find('_');
    // The whole part before the first underscore must equal the prefix: "AnimProto_Big_Bear"
    // becomes "Big_Bear", while "AnimProto2_Bear" keeps its full name.
    if (underscore != nuxString::npos && name.compare(0, underscore, c_prototypePrefix) == 0)
    {
        SetName(name.substr(underscore + 1).c_str());
    }
    else
    {
        SetName(name.c_str());
    }
    SetBoundingVolumeTree(prototype->GetBoundingVolumeTree());
}

namespace
{
/// The pre-order successor of `node` inside `root`'s subtree, passing over every node that `skip` names and the
/// subtree below it.
template <typename Node, typename Skip>
Node* NextInTree(Node* root, Node* node, const Skip& skip)
{
    // Children come before siblings. A skipped child is never returned, so the walk never descends
    // into it.
    for (Node* child = node->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (!skip(child))
        {
            return child;
        }
    }
    // Climbs until some ancestor has a sibling left. Stopping at `root` keeps the walk from
    // running on into the root's own siblings, and the null that follows ends the caller's loop.
    for (; node != root; node = node->GetParent())
    {
        for (Node* sibling = node->GetNextSibling(); sibling != nullptr; sibling = sibling->GetNextSibling())
        {
            if (!skip(sibling))
            {
                return sibling;
            }
        }
    }
    return nullptr;
}
}  // namespace

void ruAnimationActor::PairNodes(const zlSceneNode* prototypeRoot)
{
    // A built actor nested in the prototype gets a subtree of its own when it is copied, beside the copy of the
    // subtree it had: that one has no counterpart in the prototype, and it is that actor's to drive.
    const auto builtByNestedCopy = [this](const zlSceneNode* node) {
        const auto* actor = dynamic_cast<const ruAnimationActor*>(node->GetParent());
        return actor != nullptr && actor != this && actor->GetSubtreeRoot() == node;
    };
    const auto none = [](const zlSceneNode* /*node*/) { return false; };

    int count = 0;
    // Counts with the same filter as the filling loop below, so the reserve covers every entry and
    // no emplace_back has to move the earlier ones.
    for (zlSceneNode* node = m_subtreeRoot; node != nullptr; node = NextInTree(m_subtreeRoot, node, builtByNestedCopy))
    {
        ++count;
    }
    m_nodeData.reserve(static_cast<size_t>(count));  // the instance data of controllers point into it
    const zlSceneNode* prototypeNode = prototypeRoot;
    for (zlSceneNode* node = m_subtreeRoot; node != nullptr; node = NextInTree(m_subtreeRoot, node, builtByNestedCopy))
    {
        m_nodeData.emplace_back(node, prototypeNode);
        // Advances once for each copied node that is kept. If the prototype's tree runs out first,
        // the remaining nodes are paired with null.
        prototypeNode = prototypeNode != nullptr ? NextInTree(prototypeRoot, prototypeNode, none) : nullptr;
    }
}

bool ruAnimationActor::WouldContainItself(const ruAnimationPrototype* prototype) const
{
    // What holds this actor: the prototypes above it, and the prototypes of the actors above it, whose copies hold
    // copies of it.
    std::vector<const zlSceneNode*> holders;
    // Starts at the parent, so this actor's present prototype does not count as a holder.
    for (const zlSceneNode* node = GetParent(); node != nullptr; node = node->GetParent())
    {
        if (dynamic_cast<const ruAnimationPrototype*>(node) != nullptr)
        {
            holders.push_back(node);
        }
        else if (const auto* actor = dynamic_cast<const ruAnimationActor*>(node); actor != nullptr)
        {
            holders.push_back(actor->m_prototype);
        }
    }

    // Copying a prototype copies the built actors inside it, and each copy builds from its own prototype in turn:
    // building from `prototype` comes back round when those prototypes lead to a holder.
    const auto none = [](const zlSceneNode* /*node*/) { return false; };
    // A work list that grows while it is read, hence the loop by index. If this actor lies under
    // prototype P and `prototype` is Q, which contains an actor built from P, the list becomes Q,
    // P, and P is found among the holders.
    std::vector<const zlSceneNode*> reached{prototype};
    for (size_t next = 0; next < reached.size(); ++next)
    {
        const zlSceneNode* root = reached[next];
        if (std::find(holders.begin(), holders.end(), root) != holders.end())
        {
            return true;
        }
        for (const zlSceneNode* node = root; node != nullptr; node = NextInTree(root, node, none))
        {
            const auto* actor = dynamic_cast<const ruAnimationActor*>(node);
            // Listing each prototype once makes the search end even when prototypes refer to each
            // other in a circle.
            if (actor != nullptr && actor->m_prototype != nullptr &&
                std::find(reached.begin(), reached.end(), actor->m_prototype) == reached.end())
            {
                reached.push_back(actor->m_prototype);
            }
        }
    }
    return false;
}

void ruAnimationActor::SetEmbeddedActorData(const EmbeddedActorData& data)
{
    m_embeddedData = std::make_unique<EmbeddedActorData>(data);
}

void ruAnimationActor::AddController(ruAnimationController* controller)
{
    if (controller != nullptr)
    {
        // The actor owns the controller from here on, but updates pass it over until
        // SortControllerMapping has put it into the order.
        m_controllers.emplace_back(controller);
    }
}

void ruAnimationActor::RegisterAnimation(ruAnimationSourceSet* set)
{
    if (set == nullptr)
    {
        return;
    }
    for (int index = 0; index < set->GetAnimationSourceCount(); ++index)
    {
        if (ruAnimationSource* source = set->GetAnimationSource(index))
        {
            AddController(source->GetController(this));
        }
    }
    // One sort after the loop serves the whole set.
    SortControllerMapping();
}

ruAnimationController* ruAnimationActor::RegisterAnimation(ruAnimationSource* source)
{
    if (source == nullptr)
    {
        return nullptr;
    }
    ruAnimationController* controller = source->GetController(this);
    AddController(controller);
    SortControllerMapping();
    // The actor keeps ownership; the caller only borrows the pointer.
    return controller;
}

void ruAnimationActor::SortControllerMapping()
{
    // The order holds indices into m_controllers, which go stale when controllers are added or
    // removed, so it is rebuilt from registration order each time. Priorities 5, 1, 5 give the
    // order 1, 0, 2.
    const int count = GetControllerCount();
    m_controllerOrder.resize(static_cast<size_t>(count));
    for (int index = 0; index < count; ++index)
    {
        m_controllerOrder[static_cast<size_t>(index)] = index;
    }
    // A bubble sort that swaps only on a strictly greater priority, so equal priorities keep registration order.
    for (int pass = 0; pass + 1 < count; ++pass)
    {
        for (int index = 0; index + 1 < count - pass; ++index)
        {
            int32_t& earlier = m_controllerOrder[static_cast<size_t>(index)];
            int32_t& later = m_controllerOrder[static_cast<size_t>(index) + 1];
            if (GetController(earlier)->GetPriority() > GetController(later)->GetPriority())
            {
                std::swap(earlier, later);
            }
        }
    }
}

ruAnimationController* ruAnimationActor::GetControllerInOrder(int position) const
{
    return GetController(m_controllerOrder[static_cast<size_t>(position)]);
}

void ruAnimationActor::PrefetchAnimation(int link) const
{
    // Tests the link first, so that link 0, which comes before the actor's memory is fetched, does
    // not read m_frozen.
    if (link != c_prefetchActor && m_frozen)
    {
        return;  // its update reaches nothing
    }
    switch (link)
    {
    case c_prefetchActor:
        nuxPrefetchHint(&m_controllers);
        nuxPrefetchHint(&m_nodeData);
        nuxPrefetchHint(&m_alwaysApply);
        break;
    case c_prefetchArrays:
        nuxPrefetchHintRange(m_nodeData.data(), m_nodeData.size() * sizeof(ruAnimationActorNodeData));
        nuxPrefetchHintRange(m_controllers.data(), m_controllers.size() * sizeof(m_controllers[0]));
        nuxPrefetchHintRange(m_controllerOrder.data(), m_controllerOrder.size() * sizeof(m_controllerOrder[0]));
        break;
    case c_prefetchControllers:
        for (const auto& controller : m_controllers)
        {
            nuxPrefetchHint(controller.get());
        }
        break;
    default:
        for (const auto& controller : m_controllers)
        {
            // Link 3 is the controllers' link 0. The virtual call reads the controller itself,
            // which link 2 has already hinted.
            controller->Prefetch(link - c_ownPrefetchLinks);
        }
        break;
    }
}

void ruAnimationActor::UpdateAnimation(float dt)
{
    if (m_frozen)
    {
        return;
    }
    // By position: a controller can change its priority, and so the order, while it runs.
    for (size_t position = 0; position < m_controllerOrder.size(); ++position)
    {
        ruAnimationController* controller = GetController(m_controllerOrder[position]);
        // Every controller is updated and reset before any is applied, so no Reset can undo an
        // application made in the same update. This also runs when m_lod then skips the applying,
        // so time goes on and the last pose is taken back.
        controller->Update(dt);
        controller->Reset();
    }
    if (m_alwaysApply)
    {
        m_lod = 1.0f;
    }
    if (m_lod == c_notDrawn)
    {
        return;
    }
    for (size_t position = 0; position < m_controllerOrder.size(); ++position)
    {
        GetController(m_controllerOrder[position])->Apply();
    }
    // Uses up the request: unless m_alwaysApply is set, m_lod must be set again before the next
    // update applies anything.
    m_lod = c_notDrawn;
}

ruAnimationController* ruAnimationActor::GetController(const nuxString& name) const
{
    // Searches in registration order, not by priority, so the earliest of several controllers with
    // one name wins. Retired controllers are not found.
    for (const auto& controller : m_controllers)
    {
        if (controller->GetName() == name)
        {
            return controller.get();
        }
    }
    return nullptr;
}

ruAnimationActorNodeData* ruAnimationActor::GetNodeData(const nuxString& name)
{
    for (ruAnimationActorNodeData& nodeData : m_nodeData)
    {
        // Entries lie in pre-order, so among nodes of the same name the first one met in the tree
        // is returned.
        if (name == nodeData.GetNode()->GetName())
        {
            return &nodeData;
        }
    }
    return nullptr;
}

void ruAnimationActor::ForgetSource(const ruAnimationSource* source)
{
    // Those set aside by a rebuild too: the game may still hold them.
    for (const auto& controller : m_retiredControllers)
    {
        if (controller->GetSource() == source)
        {
            controller->DetachSource();
        }
    }
    bool retired = false;
    for (auto& controller : m_controllers)
    {
        if (controller->GetSource() == source)
        {
            controller->DetachSource();
            // Leaves a null in m_controllers for the erase below, since removing elements here
            // would upset the running loop. The controller object stays where it is, so borrowed
            // pointers to it remain valid.
            m_retiredControllers.push_back(std::move(controller));
            retired = true;
        }
    }
    if (!retired)
    {
        return;
    }
    std::erase(m_controllers, nullptr);
    // Erasing shifts the later controllers down, so the old indices would name the wrong ones or
    // run past the end.
    SortControllerMapping();
    // Scripts must not drive what was set aside.
    for (const auto& controller : m_controllers)
    {
        if (auto* script = dynamic_cast<ruAnimationControllerScript*>(controller.get()))
        {
            // Comes last, when the retired controllers have left both the list and the order.
            script->Refresh();
        }
    }
}

void ruAnimationActor::ForgetPrototype(const ruAnimationPrototype* prototype)
{
    if (prototype != m_prototype)
    {
        return;
    }
    m_prototype = nullptr;
    // PairNodes stored pointers to the prototype's nodes in these entries, and they must be
    // dropped before those nodes go.
    for (ruAnimationActorNodeData& nodeData : m_nodeData)
    {
        nodeData.ForgetPrototypeNode();
    }
    for (auto& build : m_retiredNodeData)
    {
        for (ruAnimationActorNodeData& nodeData : build)
        {
            nodeData.ForgetPrototypeNode();
        }
    }
    // Retired controllers are included, because they outlive the build they were made for.
    for (const auto* controllers : {&m_controllers, &m_retiredControllers})
    {
        for (const auto& controller : *controllers)
        {
            if (auto* stream = dynamic_cast<ruAnimationControllerStream*>(controller.get()))
            {
                stream->ForgetPrototype();
            }
        }
    }
}
