/*
 * Keeps an IK animation source as a fixed table of node names. The names are what gets cloned and
 * serialised; each controller created here looks up its nodes by them in its own actor.
 */
#include "RU_AnimationIK.h"

#include "QL_Serialiser.h"
#include "RU_AnimationIKController.h"

namespace
{
const ruAnimationIKFactory s_ikFactory;
}  // namespace

const nuxString& ruAnimationIK::TypeName()
{
    static const nuxString s_typeName("ruAnimationIK");
    return s_typeName;
}

ruAnimationSource* ruAnimationIK::Clone() const
{
    auto* copy = new ruAnimationIK;
    copy->SetName(GetName());
    copy->SetLOD(GetLOD());
    for (int name = 0; name < NodeName_Count; ++name)
    {
        copy->m_names[name] = m_names[name];
    }
    return copy;
}

const nuxString& ruAnimationIK::GetAnimatedNodeName(int index) const
{
    return index >= 0 && index < NodeName_Count ? m_names[index] : nuxEmptyString;
}

ruAnimationController* ruAnimationIK::GetController(ruAnimationActor* actor)
{
    return new ruAnimationIKController(this, actor);
}

void ruAnimationIK::SerialiseData(qlSerialiser& serialiser)
{
    // The names carry no labels and are matched by position alone, so reordering NodeName changes
    // the meaning of saved data.
    for (nuxString& name : m_names)
    {
        serialiser.StringData(name);
        serialiser.TextNewLine();
    }
}
