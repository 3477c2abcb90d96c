#include "RU_AnimationActor.h"
#include "RU_AnimationManager.h"
#include "RU_AnimationPrototype.h"
#include "RU_AnimationReports.h"
#include "RU_AnimationSourceSet.h"
#include "ZLX_MeshPrimitives.h"
#include "ZL_MeshSurface.h"

namespace
{
constexpr float c_placeholderSize = 1.0f;
/// Positions, normals and texture coordinates.
constexpr unsigned int c_placeholderAttributes = 0x45;

/// A registered prototype with the name that could not be found, holding a cube, so that the actor shows as one
/// (without a render device, an empty one). Every later actor that names it finds it. It belongs to the game, like
/// the prototypes it loads.
ruAnimationPrototype* MakePlaceholderPrototype(const nuxString& name)
{
    auto* prototype = new ruAnimationPrototype;
    prototype->SetName(name.c_str());
    if (zlMeshSurface* cube = zlxMeshPrimitives::CreateCube(c_placeholderSize, c_placeholderAttributes))
    {
        cube->SetParent(prototype, 0);
    }
    return prototype;
}
}  // namespace

void ruAnimationActor::BuildEmbedded()
{
    if (m_embeddedData == nullptr)
    {
        return;
    }
    const EmbeddedActorData data = *m_embeddedData;
    const nuxString actorName(GetName());

    ruAnimationPrototype* prototype = ruAnimationManager::FindPrototype(data.m_prototypeName);
    if (prototype != nullptr && WouldContainItself(prototype))
    {
        // The actor stands inside what it would copy: building it would copy it again without end.
        ruReportFileLoadError("Embedded actor %s could not find prototype %s\n", actorName.c_str(),
                              data.m_prototypeName.c_str());
        m_embeddedData.reset();
        return;
    }
    if (prototype == nullptr)
    {
        ruReportFileLoadError("Embedded actor %s could not find prototype %s\n", actorName.c_str(),
                              data.m_prototypeName.c_str());
        prototype = MakePlaceholderPrototype(data.m_prototypeName);
    }
    CreateFromPrototype(prototype);

    ruAnimationSourceSet* set = ruAnimationManager::FindSourceSet(data.m_sourceSetName);
    if (set == nullptr)
    {
        ruReportFileLoadError("Embedded actor %s could not find source set %s\n", actorName.c_str(),
                              data.m_sourceSetName.c_str());
    }
    else
    {
        RegisterAnimation(set);
    }

    if (ruAnimationController* controller = GetController(data.m_sourceName))
    {
        controller->SetPlaying(true);
        controller->SetTime(data.m_startTime);
    }
    else
    {
        ruReportFileLoadError("Embedded actor %s could not find source %s\n", actorName.c_str(),
                              data.m_sourceName.c_str());
    }
    m_embeddedData.reset();
}
