/*
 * Loads collision data from arbitrary bytes and then puts the engine to work on it, for a whole
 * scene and for a single node. The collision manager and scene are global state, so each input
 * starts them and shuts them down again, and objects that use them live inside that span. The
 * scene target reads a file and runs a fixed set of queries; the node target reads one record,
 * ticks it beside a second node, clones it and writes it out. The seed functions build small valid
 * data and pass it through the same Serialise calls, which both read and write.
 */
#include <memory>
#include <string>

#include "AU_CollisionScene.h"
#include "FuzzRecordSeeds.h"
#include "FuzzTargets.h"
#include "ML_Matrix3x4.h"
#include "NUX_FatalError.h"
#include "PLX_CollisionNode.h"
#include "PL_CollisionManager.h"
#include "PL_CollisionModelBox.h"
#include "PL_CollisionModelPath.h"
#include "PL_CollisionModelSphere.h"
#include "PL_CollisionScene.h"
#include "PL_SceneIntersectionResult.h"
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"

namespace
{

constexpr int c_materials = 8;

/// The collision manager and scene, started for one input.
class SceneRig
{
public:
    // The manager is started before the scene, and the destructor takes them down in the opposite
    // order.
    SceneRig()
    {
        g_nuxDisplayFatalError = false;
        plCollisionManager::Startup(1, 1, 1, c_materials);
        plCollisionScene::Startup();
    }
    ~SceneRig()
    {
        plCollisionScene::Shutdown();
        plCollisionManager::Shutdown();
    }
    // A copy would shut the same global manager and scene down a second time when it was
    // destroyed.
    SceneRig(const SceneRig&) = delete;
    SceneRig& operator=(const SceneRig&) = delete;
};

mlMatrix3x4 Placement(const mlVector3D& translation)
{
    mlMatrix3x4 matrix = mlMatrix3x4Identity;
    matrix.SetTranslation(translation);
    return matrix;
}

/// Every kind of query over the seeds' world, from each of a few places: rays, swept spheres, spheres and boxes at
/// rest (with and without a cache set), a box moving along its path, and the ground.
void QueryScene()
{
    const mlVector3D places[] = {{0.5f, 0.5f, 3.0f}, {-2.0f, -1.0f, 1.0f}, {4.0f, 3.0f, 0.5f}};
    // Added to a place, this gives the far end of a ray: (0.5, 0.5, 3) leads to (1, 1.5, -3),
    // which passes through the heights -0.5 to 1 where SmallWorld has its faces.
    const mlVector3D drop(0.5f, 1.0f, -6.0f);
    const plCollisionModelSphere ball(mlVector3D(0, 0, 0), 1.0f);
    const plCollisionModelBox crate(mlVector3D(-0.5f, -0.5f, -0.5f), mlVector3D(0.5f, 0.5f, 0.5f));
    // One cache set, obtained for crate, serves all the places. It is passed only with the current
    // model of a path over that same crate, and must be released once the loop is done.
    plCollisionSceneCacheSet* cacheSet = plCollisionScene::GetCollisionModelCacheSet(&crate);
    plHeightMapHint hint = 0;
    for (const mlVector3D& place : places)
    {
        // The same result object goes to each intersection query of this place, with no reset
        // between them here.
        plSceneIntersectionResult result;
        plCollisionScene::GetIntersection(result, place, place + drop, plCollisionScene::c_allTypes);
        plCollisionScene::GetIntersection(result, place, place + drop, 0.5f, plCollisionScene::c_allTypes);
        // Lowered by 2.5 so that it rests among the faces: for the first place the centre is (0.5,
        // 0.5, 0.5), and radius 1 covers heights from -0.5 to 1.5.
        const plCollisionModelSphere sphere(place - mlVector3D(0, 0, 2.5f), 1.0f);
        plCollisionScene::GetIntersection(result, sphere, nullptr, plCollisionScene::c_allTypes);
        // Lower corner first, then upper: the first place gives (-0.5, -0.5, -1) to (0.5, 0.5,
        // 0.5).
        const plCollisionModelBox box(place - mlVector3D(1, 1, 4), place - mlVector3D(0, 0, 2.5f));
        plCollisionScene::GetIntersection(result, box, nullptr, plCollisionScene::c_allTypes);
        plCollisionModelPath path(&crate);
        // Two transforms in a row give the path its start and its end, so the order of these calls
        // decides which way the box moves.
        path.SetCurrentTransform(Placement(place));
        path.SetCurrentTransform(Placement(place + drop));
        plCollisionScene::GetFirstCollision(result, path, plCollisionScene::c_allTypes);
        // The path now stands at its second transform, so this tests the crate at rest at the end
        // of its drop.
        plCollisionScene::GetIntersection(result, *path.GetCurrentModel(), cacheSet, plCollisionScene::c_allTypes);
        plCollisionModelPath rolling(&ball);
        rolling.SetCurrentTransform(Placement(place));
        rolling.SetCurrentTransform(Placement(place + mlVector3D(3, 2, -3)));
        // Only faces are asked for here, where the other queries take all types.
        plCollisionScene::GetFirstCollision(result, rolling, plCollisionScene::c_faceType);
        plHeightMapResult ground;
        if (plCollisionScene::GetHeightMapData(ground, place, hint))
        {
            // The area found becomes the hint for the next place. A failed lookup leaves the
            // earlier hint as it was, and the first lookup starts from 0.
            hint = reinterpret_cast<plHeightMapHint>(ground.m_area);
        }
    }
    plCollisionScene::ReleaseCollisionModelCacheSet(cacheSet);
}

/// A few of everything over uneven cells: faces of three and four sides, edges, and areas of the height map of
/// both shapes.
auCollisionScene SmallWorld()
{
    auCollisionScene scene;
    scene.grid = {.minX = -2.0f,
                  .minY = -1.0f,
                  .cellSizeX = 1.5f,
                  .cellSizeY = 0.75f,
                  .blocksX = 2,
                  .blocksY = 3,
                  .subGridSize = 4};
    // The first two triangles share the edge from (2, 0, 0.2) to (0, 2, 0.1). The third lies
    // across the first when seen from above, so one vertical line can meet several faces.
    scene.triangles = {{{0, 0, 0}, {2, 0, 0.2f}, {0, 2, 0.1f}},
                       {{2, 0, 0.2f}, {2, 2, 0.5f}, {0, 2, 0.1f}},
                       {{-1, -1, -0.5f}, {3, -1, 1}, {-1, 3, 0.3f}},
                       {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0x1000000 | 0x8000000}};
    scene.edges = {{{0, 0, 0.5f}, {3, 0, 0.5f}, {0, -1, 0}, 0x2000001}, {{3, 0, 0}, {3, 3, 0}, {1, 0, 0}}};
    scene.areas = {{{-2, -1, 0}, {-2, 2, 0.5f}, {1, -1, 0.25f}},
                   {{1, -1, 0.25f}, {1, 2, 0.75f}, {4, -1, 0.5f}, 0x8000000}};
    scene.faceThickness = 0.05f;
    // Far below every face, edge and area of this world, so a height that comes from the default
    // stands out.
    scene.defaultHeight = -40.0f;
    scene.snapUpDistance = 0.5f;
    return scene;
}

}  // namespace

void FuzzCollisionScene(const uint8_t* data, size_t size)
{
    // The first byte chooses the form; the rest is the file. Whatever loaded is then queried.
    if (size == 0)
    {
        return;
    }
    const bool binary = (data[0] & 1) != 0;
    // Declared before the stream and serialiser, so these are destroyed while the scene is still
    // running.
    SceneRig rig;
    const std::unique_ptr<qlStream> stream =
        qlTestInput(binary, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    qlSerialiser serialiser(stream.get());
    if (serialiser.Good())
    {
        plCollisionScene::Serialise(serialiser);
    }
    // Runs even if reading was skipped or failed; the queries then meet a scene that holds little
    // or nothing.
    QueryScene();
}

std::vector<std::vector<uint8_t>> CollisionSceneSeeds()
{
    // Each version as the builder writes it, and as the engine writes it back in both forms.
    std::vector<std::vector<uint8_t>> seeds;
    const auCollisionScene world = SmallWorld();
    for (const int32_t version : {plCollisionScene::c_currentVersion, plCollisionScene::c_faceVersion107,
                                  plCollisionScene::c_quadTreeVersion109})
    {
        std::string error;
        std::vector<uint8_t> file = world.Write(version, &error);
        // An empty result means that the builder could not write this version, which then gives no
        // seeds.
        if (file.empty())
        {
            continue;
        }
        // A new rig for each version, so that nothing loaded from the one before remains in the
        // global scene.
        SceneRig rig;
        const std::unique_ptr<qlStream> stream = qlTestInput(true, std::string(file.begin(), file.end()));
        qlSerialiser reader(stream.get());
        if (plCollisionScene::Serialise(reader))
        {
            // Serialise is passed as the writer here: it saves the scene that it has just loaded
            // through reader.
            for (std::vector<uint8_t>& seed : FuzzRecordSeeds(plCollisionScene::Serialise))
            {
                seeds.push_back(std::move(seed));
            }
        }
        // The form byte goes in only now, because the reader above needed the bare file. A version
        // that loads gives its two written forms and this file; one that does not load still gives
        // this file.
        file.insert(file.begin(), c_fuzzBinaryForm);
        seeds.push_back(std::move(file));
    }
    return seeds;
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
    // The inner block destroys the nodes, stream and serialisers before the manager they depend on
    // is shut down.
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
        // It takes part in a tick beside a node of its own kind, and is cloned and written.
        node.Register("");
        // Both nodes must be registered and enabled before Tick for them to take part in it.
        node.Enable();
        node.Update();
        plxCollisionNode other("ball", mlVector3D(0, 0, 0), 0.5f);
        other.Register("");
        other.Enable();
        plCollisionManager::Tick(1.0f / 60.0f);
        mlVector3D centre;
        float radius = 0.0f;
        node.GetDimensionData(centre, radius);
        // The clone receives the node's data but is neither registered nor enabled, so it needs no
        // Disable below.
        plxCollisionNode clone;
        node.CloneData(clone);
        // Written in the form the input was read in, so the fuzzer reaches both writers through
        // the first byte.
        qlTestOutput output(binary);
        qlSerialiser writer(&output.Stream());
        node.SerialiseData(writer);
        // Both nodes leave the simulation before the end of the block destroys them.
        other.Disable();
        node.Disable();
    }
    plCollisionManager::Shutdown();
}

std::vector<std::vector<uint8_t>> CollisionNodeSeeds()
{
    std::vector<std::vector<uint8_t>> seeds;
    // Nodes are built only while the manager runs, so it is started here too, and the block below
    // ends their lives before Shutdown.
    plCollisionManager::Startup(2, 2, 2, c_materials);
    {
        plxCollisionNode box("crate", mlVector3D(-1, -2, -3), mlVector3D(1, 2, 3));
        plxCollisionNode sphere("ball", mlVector3D(0, 0, 0.5f), 0.5f);
        // One node of each shape: two corners make the box, a centre and a radius make the sphere.
        for (plxCollisionNode* node : {&box, &sphere})
        {
            for (std::vector<uint8_t>& seed :
                 FuzzRecordSeeds([node](qlSerialiser& serialiser) { node->SerialiseData(serialiser); }))
            {
                seeds.push_back(std::move(seed));
            }
        }
    }
    plCollisionManager::Shutdown();
    return seeds;
}
