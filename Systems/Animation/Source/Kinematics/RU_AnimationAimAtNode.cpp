/*
 * Describes an aim-at animation by two names, the node to turn and the node to aim at. The names
 * are only stored, cloned and serialised here; the controller made by GetController looks them up
 * in an actor and does the turning.
 */
#include "RU_AnimationAimAtNode.h"

#include "QL_Serialiser.h"
#include "RU_AnimationAimAtNodeController.h"

namespace
{
const ruAnimationAimAtNodeFactory s_aimAtNodeFactory;
}  // namespace

const nuxString& ruAnimationAimAtNode::TypeName()
{
    static const nuxString s_typeName("ruAnimationAimAtNode");
    return s_typeName;
}

ruAnimationSource* ruAnimationAimAtNode::Clone() const
{
    // The caller owns the copy, which shares nothing with controllers already made from this
    // source.
    auto* copy = new ruAnimationAimAtNode;
    copy->SetName(GetName());
    copy->SetLOD(GetLOD());
    copy->m_nodeName = m_nodeName;
    copy->m_targetName = m_targetName;
    return copy;
}

const nuxString& ruAnimationAimAtNode::GetAnimatedNodeName(int index) const
{
    // Index 0 is the turned node and 1 its target; any other index gives the empty string.
    switch (index)
    {
    case 0:
        return m_nodeName;
    case 1:
        return m_targetName;
    default:
        return nuxEmptyString;
    }
}

ruAnimationController* ruAnimationAimAtNode::GetController(ruAnimationActor* actor)
{
    return new ruAnimationAimAtNodeController(this, actor);
}

void ruAnimationAimAtNode::SerialiseData(qlSerialiser& serialiser)
{
    serialiser.StringData(m_nodeName);
    serialiser.TextNewLine();
    serialiser.StringData(m_targetName);
    serialiser.TextNewLine();
}
