/*
 * Describes procedural motion by a translation mode and a rotation mode, and leaves the motion
 * itself to the controller it creates. It animates a single node, the one that bears the source's
 * own name.
 */
#include "RU_AnimationProcedural.h"

#include "QL_Serialiser.h"
#include "RU_AnimationControllerProcedural.h"
#include "ZL_Serialise.h"

namespace
{
const ruAnimationProceduralFactory s_proceduralFactory;
}  // namespace

const nuxString& ruAnimationProcedural::TypeName()
{
    static const nuxString s_typeName("ruAnimationProcedural");
    return s_typeName;
}

int ruAnimationProcedural::GetMemorySize() const
{
    return ruAnimationSource::GetMemorySize() + c_modeBytes;
}

ruAnimationSource* ruAnimationProcedural::Clone() const
{
    auto* copy = new ruAnimationProcedural;
    copy->SetName(GetName());
    copy->SetLOD(GetLOD());
    copy->m_translationMode = m_translationMode;
    copy->m_rotationMode = m_rotationMode;
    return copy;
}

const nuxString& ruAnimationProcedural::GetAnimatedNodeName(int index) const
{
    return index == 0 ? GetName() : nuxEmptyString;
}

ruAnimationController* ruAnimationProcedural::GetController(ruAnimationActor* actor)
{
    return new ruAnimationControllerProcedural(this, actor);
}

void ruAnimationProcedural::SerialiseData(qlSerialiser& serialiser)
{
    // The mode passes through an int so that one call serves both reading and writing; when
    // writing, the cast back restores the same value.
    int mode = m_translationMode;
    zlSerialise(serialiser, mode, "TranslationMode");
    m_translationMode = static_cast<TranslationMode>(mode);
}
