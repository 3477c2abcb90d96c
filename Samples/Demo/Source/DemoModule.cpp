// The demo game: a title menu over a lit, textured cube turning in front of the camera, a mesh built through the
// mesh interface and compiled for the console's render device, with the console's reset and disc-drive watch at the
// end of each frame, so that a reset or a disc error can be tried on it. Play shows the cube on its own for a while
// and comes back to the title; Quit shuts every library down and returns. Music plays throughout. Everything else it
// reads comes from a zip archive on the disc.

#include "DemoPad.h"
#include "DemoTitle.h"
#include "ML_Matrix4x4.h"
#include "ML_Quaternion.h"
#include "NUX_MemoryAllocator.h"
#include "NUX_String.h"
#include "NUX_TimeMark.h"
#include "NUX_Trace.h"
#include "OL_AudioDeviceBase.h"
#include "OL_MusicStream.h"
#include "OL_System.h"
#include "QL_FileStreams.h"
#include "QL_Serialiser.h"
#include "QL_ZipArchive.h"
#include "TL_DictionaryManager.h"
#include "WS_StringTable.h"
#include "ZLX_FontManager.h"
#include "ZL_DeviceLight.h"
#include "ZL_FaceSet.h"
#include "ZL_Immediate.h"
#include "ZL_Material.h"
#include "ZL_MatrixUtil.h"
#include "ZL_MeshOptimiseOptions.h"
#include "ZL_MeshSurface.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_RenderDeviceManager.h"
#include "ZL_SceneOptimiser.h"
#include "ZL_TextureArchiveSimple.h"
#include "ZL_VertexIteratorGroup.h"
#include "ZL_VertexSet.h"

#include "VI.h"

#include <functional>
#include <memory>

namespace
{
constexpr uint32_t c_plainTraceChannel = 0x1;
constexpr int c_frameRate = 60;  ///< frames a second, as many as the television shows
constexpr int c_palFrameRate = 50;
constexpr int c_levelSeconds = 8;
constexpr int c_bytesInKilobyte = 1024;
constexpr const char* c_archiveName = "Demo.zip";
constexpr const char* c_textureName = "checker";  ///< checker.tpl in the archive
constexpr const char* c_groundTextureName = "ground";
constexpr const char* c_fontFolder = "fonts";
constexpr const char* c_stringTableName = "Strings.txt";
constexpr const char* c_albumName = "music/demo.alb";  ///< on the disc itself, where the drive streams from
constexpr float c_musicLoudness = 1.0f;
constexpr uint32_t c_background = 0xFFA0B8FF;  ///< a hazy sky, and the fog that meets it: the device brightens
                                               ///< every fog colour to a full channel
constexpr float c_turnPerFrame = 0.02f;
constexpr float c_cubeDistance = 6.0f;
constexpr float c_cubeAside = 1.5f;  ///< right of the centre, beside the menu
constexpr float c_fieldOfView = 1.0f;
constexpr float c_nearClip = 0.5f;
constexpr float c_farClip = 40.0f;
constexpr float c_fogStart = 10.0f;
constexpr float c_fogEnd = 36.0f;
constexpr float c_groundHeight = -1.5f;  ///< below the eye
constexpr float c_groundHalfWidth = 24.0f;
constexpr float c_groundNear = 1.0f;
constexpr float c_groundFar = 41.0f;
constexpr float c_groundTile = 4.0f;  ///< the ground's texture repeats every 4 m
constexpr int c_groundQuads = 8;      ///< a side
/// Where the props stand, x and z: the cube's smaller copies going off into the fog on both sides.
constexpr float c_props[][2] = {{-9, 13}, {6, 15}, {-12, 22}, {4, 26}, {-4, 32}, {10, 34}};
constexpr float c_propTurnPerFrame = 0.005f;
constexpr int c_faceCount = 6;
constexpr int c_cornerCount = 4;
constexpr int c_vertexCount = c_cornerCount * c_faceCount;
constexpr int c_indicesPerFace = 6;

int FrameRate()
{
    return VIGetTvFormat() == VITvFormat_Pal ? c_palFrameRate : c_frameRate;
}

const char* TvFormatName()
{
    switch (VIGetTvFormat())
    {
    case VITvFormat_Pal:
        return "PAL";
    case VITvFormat_Mpal:
        return "MPAL";
    default:
        return "NTSC";
    }
}

/// A cube of side 2 about the origin, each face with its own normal and the whole texture, as a mesh of one
/// element compiled into a geometry set: the mesh keeps neither its vertex set nor its face set.
std::unique_ptr<zlMeshSurface> MakeCube(zlRenderDeviceBase& device, zlTexture* texture)
{
    const uint32_t attributes =
        zlVertexSet::Attribute_Position | zlVertexSet::Attribute_Normal | zlVertexSet::Attribute_TextureCoords;
    zlVertexSet* vertexSet = device.CreateVertexSet(c_vertexCount, attributes);
    if (vertexSet == nullptr)
    {
        return nullptr;
    }
    const mlVector3D axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const float cornerU[c_cornerCount] = {0, 1, 1, 0};
    const float cornerV[c_cornerCount] = {0, 0, 1, 1};
    unsigned short indices[c_indicesPerFace * c_faceCount];
    {
        zlVertexIteratorGroup vertices(*vertexSet, zlVertexSet::AccessMode_Write);
        for (int face = 0; face < c_faceCount; ++face)
        {
            const float sign = face % 2 == 0 ? 1.0f : -1.0f;
            const mlVector3D normal = axes[face / 2] * sign;
            const mlVector3D u = axes[(face / 2 + 1) % 3];
            const mlVector3D v = axes[(face / 2 + 2) % 3] * sign;
            for (int corner = 0; corner < c_cornerCount; ++corner)
            {
                const int vertex = c_cornerCount * face + corner;
                vertices.m_position[vertex] = normal + u * (2 * cornerU[corner] - 1) + v * (2 * cornerV[corner] - 1);
                vertices.m_normal[vertex] = normal;
                vertices.m_textureCoords[vertex][0] = {cornerU[corner], cornerV[corner]};
            }
            const int first = c_cornerCount * face;
            const int triangles[c_indicesPerFace] = {first, first + 1, first + 2, first, first + 2, first + 3};
            for (int index = 0; index < c_indicesPerFace; ++index)
            {
                indices[c_indicesPerFace * face + index] = static_cast<unsigned short>(triangles[index]);
            }
        }
    }
    vertexSet->Unlock();

    auto cube = std::make_unique<zlMeshSurface>();
    cube->SetVertexSet(vertexSet);
    cube->CreateElement(new zlFaceSet(zlFaceSet::PrimitiveType_TriangleList, indices, c_indicesPerFace * c_faceCount),
                        zlMaterialDefault, texture);
    zlSceneOptimiserInfo compile(zlMeshOptimise_BuildGeometrySets | zlMeshOptimise_BuildStateBlocks |
                                 zlMeshOptimise_DropFaceSets | zlMeshOptimise_DropVertexSet);
    cube->Optimise(compile);
    return cube;
}

/// A flat ground of c_groundQuads x c_groundQuads squares facing up, its texture repeating every c_groundTile,
/// compiled like the cube.
std::unique_ptr<zlMeshSurface> MakeGround(zlRenderDeviceBase& device, zlTexture* texture)
{
    constexpr int c_corners = (c_groundQuads + 1) * (c_groundQuads + 1);
    const uint32_t attributes =
        zlVertexSet::Attribute_Position | zlVertexSet::Attribute_Normal | zlVertexSet::Attribute_TextureCoords;
    zlVertexSet* vertexSet = device.CreateVertexSet(c_corners, attributes);
    if (vertexSet == nullptr)
    {
        return nullptr;
    }
    {
        zlVertexIteratorGroup vertices(*vertexSet, zlVertexSet::AccessMode_Write);
        for (int row = 0; row <= c_groundQuads; ++row)
        {
            for (int column = 0; column <= c_groundQuads; ++column)
            {
                const int vertex = row * (c_groundQuads + 1) + column;
                const float x = -c_groundHalfWidth + 2 * c_groundHalfWidth * static_cast<float>(column) / c_groundQuads;
                const float z = c_groundNear + (c_groundFar - c_groundNear) * static_cast<float>(row) / c_groundQuads;
                vertices.m_position[vertex] = {x, c_groundHeight, z};
                vertices.m_normal[vertex] = {0.0f, 1.0f, 0.0f};
                vertices.m_textureCoords[vertex][0] = {x / c_groundTile, z / c_groundTile};
            }
        }
    }
    vertexSet->Unlock();
    unsigned short indices[c_indicesPerFace * c_groundQuads * c_groundQuads];
    int index = 0;
    for (int row = 0; row < c_groundQuads; ++row)
    {
        for (int column = 0; column < c_groundQuads; ++column)
        {
            const int first = row * (c_groundQuads + 1) + column;
            const int next = first + c_groundQuads + 1;
            for (const int corner : {first, next, next + 1, first, next + 1, first + 1})
            {
                indices[index++] = static_cast<unsigned short>(corner);
            }
        }
    }
    auto ground = std::make_unique<zlMeshSurface>();
    ground->SetVertexSet(vertexSet);
    ground->CreateElement(new zlFaceSet(zlFaceSet::PrimitiveType_TriangleList, indices, index), zlMaterialDefault,
                          texture);
    zlSceneOptimiserInfo compile(zlMeshOptimise_BuildGeometrySets | zlMeshOptimise_BuildStateBlocks |
                                 zlMeshOptimise_DropFaceSets | zlMeshOptimise_DropVertexSet);
    ground->Optimise(compile);
    return ground;
}

/// The scene: the fogged ground with its props, and the cube turned to where it is on `frame`.
void DrawScene(zlRenderDeviceBase& device, zlMeshSurface& cube, zlMeshSurface& ground, int frame)
{
    const zlDisplayModeInfo mode = device.GetDisplayModeInfo(-1);
    mlMatrix4x4 projection;
    // The engine's aspect is height over width.
    zlMatrixUtil::SetProjectionMatrixPerspective(projection, c_nearClip, c_farClip,
                                                 static_cast<float>(mode.height) / static_cast<float>(mode.width),
                                                 c_fieldOfView);
    device.SetTransform(zlRenderTransform_Projection, projection);
    device.SetTransform(zlRenderTransform_View, mlMatrix4x4Identity);

    mlMatrix3x4 model;
    const float angle = c_turnPerFrame * static_cast<float>(frame);
    mlVector3D axis(0.3f, 1.0f, 0.2f);
    axis.Normalise();
    model.SetRotation(mlQuaternion(axis, angle));
    model.SetTranslation({c_cubeAside, 0.0f, c_cubeDistance});
    device.SetTransform(zlRenderTransform_Model, mlMatrix4x4(model));

    zlDeviceLight light;
    light.type = zlDeviceLight_Directional;
    light.direction = {0.5f, -0.6f, 1.0f};
    light.direction.Normalise();
    light.color = zlColor(1.0f, 0.9f, 0.9f, 0.85f);
    device.SetLight(0, light);
    device.SetLightEnabled(0, true);
    device.SetRenderState(zlRenderState_AmbientColor, static_cast<int>(0xFF303030));
    device.SetRenderOption(zlRenderOption_Fog, true);
    device.SetRenderState(zlRenderState_FogColor, static_cast<int>(c_background));
    device.SetRenderValue(zlRenderValue_FogStart, c_fogStart);
    device.SetRenderValue(zlRenderValue_FogEnd, c_fogEnd);

    device.SetRenderState(zlRenderState_CullMode, zlCullMode_None);
    device.SetTransform(zlRenderTransform_Model, mlMatrix4x4Identity);
    ground.Render();
    device.SetRenderState(zlRenderState_CullMode, zlCullMode_Back);
    for (const auto& [x, z] : c_props)
    {
        mlMatrix3x4 prop;
        prop.SetRotation(mlQuaternion({0.0f, 1.0f, 0.0f}, c_propTurnPerFrame * static_cast<float>(frame) + x));
        prop.SetTranslation({x, c_groundHeight + 1.0f, z});
        device.SetTransform(zlRenderTransform_Model, mlMatrix4x4(prop));
        cube.Render();
    }
    device.SetTransform(zlRenderTransform_Model, mlMatrix4x4(model));
    cube.Render();
}

/// The game after the title: the scene on its own until the time is up or the player presses Back.
void PlayLevel(zlRenderDeviceBase& device, DemoPad& pad, int frameRate, const std::function<void()>& drawScene)
{
    for (int played = 0; played < c_levelSeconds * frameRate; ++played)
    {
        pad.Update();
        if ((pad.Pressed() & DemoPad::c_back) != 0)
        {
            return;
        }
        device.BeginFrame();
        drawScene();
        device.EndFrame();
    }
}
}  // namespace

extern "C" void _prolog()
{
    nuxSetTraceMask(nuxGetTraceMask() | c_plainTraceChannel);

    const nuxString greeting = nuxFormatString("NUX demo on a %s console", TvFormatName());
    nuxTraceOutput("%s, %d KB free\n", greeting.c_str(), nuxMemoryAllocator::GetTotalFree() / c_bytesInKilobyte);

    // While the archive is open, opening a file finds its entries before the disc's own files.
    const qlZipArchive archive(c_archiveName, nuxEmptyString);
    if (!archive.IsArchiveOpen())
    {
        nuxTraceOutput("Cannot read %s\n", c_archiveName);
        return;
    }
    zlRenderDeviceBase* device = zlRenderDeviceManager::CreateDevice();
    if (device == nullptr)
    {
        nuxTraceOutput("No render device\n");
        return;
    }
    device->Startup();
    device->Startup();  // the second start gives the device its large command FIFO
    device->SetRenderState(zlRenderState_ClearColor, static_cast<int>(c_background));
    zlImmediate::SetDevice(device);
    olSystem::CheckVersion(olSystem::c_version, olSystem::c_configuration);
    olSystem::StartupInternal();
    olAudioDeviceBase* sound = olAudioDeviceManager::CreateDevice();
    sound->Startup();
    olMusicStream* music = sound->CreateMusicStream(0);
    music->Open(c_albumName);
    music->SetLoudness(c_musicLoudness);
    music->Play();
    zlxFontManager::Startup(c_fontFolder, false);
    int frame = 0;
    {
        // The texture archive owns the textures it finds, the font manager the fonts; the mesh goes first.
        zlTextureArchiveSimple textures;
        wessun::stringtable::StringTable strings;
        {
            qlTextFileInputStream file(c_stringTableName);
            qlSerialiser serialiser(&file);
            strings.Serialise(serialiser);
        }
        wessun::stringtable::SetDefaultStringTable(&strings);
        DemoPad pad;
        const std::unique_ptr<zlMeshSurface> cube = MakeCube(*device, textures.GetTexture(c_textureName));
        const std::unique_ptr<zlMeshSurface> ground = MakeGround(*device, textures.GetTexture(c_groundTextureName));
        const int frameRate = FrameRate();
        const float timeStep = 1.0f / static_cast<float>(frameRate);
        // Each frame's scene, and the sound's frame with it.
        const auto drawScene = [&] {
            sound->BeginFrame();
            DrawScene(*device, *cube, *ground, frame++);
            sound->EndFrame();
        };
        while (cube != nullptr && ground != nullptr && RunTitle(*device, pad, timeStep, drawScene) == DemoChoice::Play)
        {
            nuxTraceOutput("The level starts at frame %d with %d bytes free\n", frame,
                           nuxMemoryAllocator::GetTotalFree());
            PlayLevel(*device, pad, frameRate, drawScene);
        }
        wessun::stringtable::SetDefaultStringTable(nullptr);
        device->SetTexture(0, nullptr);
        zlxFontManager::Shutdown();
        tlDictionaryManager::Shutdown();
    }
    music->Close();
    sound->DeleteMusicStream(music);
    olAudioDeviceManager::DeleteDevice(sound);
    olSystem::Shutdown();
    zlImmediate::SetDevice(nullptr);
    zlRenderDeviceManager::DeleteDevice(device);
    nuxTraceOutput("The demo ends after %d frames\n", frame);
}
