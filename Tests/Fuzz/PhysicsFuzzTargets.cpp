#include <memory>
#include <string>

#include "FuzzTargets.h"
#include "NUX_FatalError.h"
#include "PLX_CollisionNode.h"
#include "PL_CollisionManager.h"
#include "PL_CollisionModelSphere.h"
#include "PL_CollisionScene.h"
#include "PL_SceneIntersectionResult.h"
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"

namespace
{

constexpr int c_materials = 8;

}  // namespace

void FuzzCollisionScene(const uint8_t* data, size_t size)
{
    // The first byte chooses the form; the rest is the file. Whatever loaded is then queried near the origin.
    if (size == 0)
    {
        return;
    }
    const bool binary = (data[0] & 1) != 0;
    g_nuxDisplayFatalError = false;
    plCollisionManager::Startup(1, 1, 1, c_materials);
    plCollisionScene::Startup();
    {
        const std::unique_ptr<qlStream> stream =
            qlTestInput(binary, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
        qlSerialiser serialiser(stream.get());
        if (serialiser.Good())
        {
            plCollisionScene::Serialise(serialiser);
        }
        plSceneIntersectionResult result;
        plCollisionScene::GetIntersection(result, mlVector3D(0.5f, 0.5f, 10), mlVector3D(1.5f, 2.5f, -10),
                                          plCollisionScene::c_allTypes);
        plCollisionScene::GetIntersection(result, mlVector3D(0.5f, 0.5f, 3), mlVector3D(0.5f, 1.5f, -3), 0.5f,
                                          plCollisionScene::c_allTypes);
        const plCollisionModelSphere sphere(mlVector3D(1, 1, 0), 1.0f);
        plCollisionScene::GetIntersection(result, sphere, nullptr, plCollisionScene::c_allTypes);
        plHeightMapResult ground;
        plCollisionScene::GetHeightMapData(ground, mlVector3D(1, 1, 1), 0);
    }
    plCollisionScene::Shutdown();
    plCollisionManager::Shutdown();
}

void FuzzCollisionNode(const uint8_t* data, size_t size)
{
    // The first byte chooses the form; the rest is the node's record.
    if (size == 0)
    {
        return;
    }
    const bool binary = (data[0] & 1) != 0;
    g_nuxDisplayFatalError = false;
    plCollisionManager::Startup(2, 2, 2, c_materials);
    {
        const std::unique_ptr<qlStream> stream =
            qlTestInput(binary, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
        qlSerialiser serialiser(stream.get());
        plxCollisionNode node;
        if (serialiser.Good())
        {
            node.SerialiseData(serialiser);
        }
        node.Register("");
        node.Enable();
        node.Update();
        plCollisionManager::Tick(1.0f / 60.0f);
        plxCollisionNode clone;
        node.CloneData(clone);
        qlTestOutput output(binary);
        qlSerialiser writer(&output.Stream());
        node.SerialiseData(writer);
        node.Disable();
    }
    plCollisionManager::Shutdown();
}
