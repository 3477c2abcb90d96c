/*
 * Reads and writes the collision scene through one routine: a version number, then the edge, face
 * and height-map sections in that order. The version selects the class of face database, so
 * reading replaces the registered one before its section is loaded, while the edge and height-map
 * databases are filled in place.
 */
#include "PL_CollisionManager.h"
#include "PL_CollisionMaterial.h"
#include "PL_CollisionScene.h"
#include "PL_CollisionSceneData.h"
#include "PL_CollisionSceneEdgeData.h"
#include "PL_CollisionSceneFaceData.h"
#include "PL_CollisionSceneFaceDataQT.h"
#include "PL_CollisionSceneFaceDataTwo.h"
#include "PL_CollisionSceneHeightMapData.h"
#include "QL_Serialiser.h"

bool plCollisionScene::ReadFaceLayout(int32_t version)
{
    // The old database must leave first, since lookup by material name would otherwise keep
    // finding it ahead of its replacement.
    if (plCollisionSceneDatabase* const old = GetFaceData(); old != nullptr)
    {
        DeregisterDatabase(old);
        delete old;
    }
    const nuxString materialName(s_faceDatabaseName);
    // An existing material is used as it stands; only a newly created one is given its type here.
    plCollisionMaterial* material = plCollisionManager::GetMaterial(materialName);
    if (material == nullptr)
    {
        material = plCollisionManager::CreateMaterial(materialName);
        if (material != nullptr)
        {
            material->m_type = static_cast<int32_t>(c_faceType);
        }
    }
    switch (version)
    {
    case c_faceVersion107:
        RegisterDatabase(new plCollisionSceneFaceData(material));
        return true;
    case c_quadTreeVersion109:
        RegisterDatabase(new plCollisionSceneFaceDataQT(material));
        return true;
    case c_currentVersion:
        RegisterDatabase(new plCollisionSceneFaceDataTwo(material));
        return true;
    default:
        // By now the old database is gone, so an unknown version leaves no face database;
        // Serialise rejects such versions beforehand.
        return false;
    }
}

bool plCollisionScene::Serialise(qlSerialiser& serialiser)
{
    const bool reading = serialiser.IsInput();
    auto* const edges = dynamic_cast<plCollisionSceneEdgeData*>(GetEdgeData());
    auto* const heightMap = dynamic_cast<plCollisionSceneHeightMapData*>(GetHeightmapData());
    auto* const writtenFaces = dynamic_cast<plCollisionSceneFaces*>(GetFaceData());

    serialiser.TextFormatting("Physics Collision Scene \nVersion: ");
    // The version of the face layout that is registered, as no other can be read back.
    int32_t version = writtenFaces != nullptr ? writtenFaces->GetSceneFileVersion() : c_currentVersion;
    serialiser.Serialise(version);
    const bool knownVersion =
        version == c_faceVersion107 || version == c_quadTreeVersion109 || version == c_currentVersion;
    // A missing face database matters only when writing, because reading registers its own.
    if (!serialiser.Good() || !knownVersion || edges == nullptr || heightMap == nullptr ||
        (!reading && writtenFaces == nullptr))
    {
        return false;
    }
    serialiser.TextNewLine();
    serialiser.TextNewLine();

    if (reading)
    {
        // When reading, this deletes the object behind writtenFaces, so the faces are looked up
        // again below.
        ReadFaceLayout(version);
    }
    // Without a face database (its material could not be had) the face section cannot be passed over.
    auto* const faces = dynamic_cast<plCollisionSceneFaces*>(GetFaceData());
    if (faces == nullptr)
    {
        return false;
    }
    // Sections follow one another in the stream, so one that fails stops those after it.
    edges->Serialise(serialiser);
    if (serialiser.Good())
    {
        faces->Serialise(serialiser);
    }
    if (serialiser.Good())
    {
        heightMap->Serialise(serialiser);
    }
    return serialiser.Good();
}
