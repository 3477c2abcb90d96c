// The demo game: a lit, textured cube turning in front of the camera, drawn through the console's render device,
// with the console's reset and disc-drive watch at the end of each frame, so that a reset or a disc error can be
// tried on it. Its texture is drawn by the device itself into a render surface: the disc holds only the module.

#include "ML_Matrix4x4.h"
#include "ML_Quaternion.h"
#include "NUX_MemoryAllocator.h"
#include "NUX_String.h"
#include "NUX_TimeMark.h"
#include "NUX_Trace.h"
#include "ZL_DeviceLight.h"
#include "ZL_FaceSet.h"
#include "ZL_GeometrySet.h"
#include "ZL_Material.h"
#include "ZL_MatrixUtil.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_RenderDeviceManager.h"
#include "ZL_RenderSurface.h"
#include "ZL_VertexSet.h"

#include "VI.h"

namespace
{
constexpr uint32_t c_plainTraceChannel = 0x1;
constexpr int c_demoFrames = 900;
constexpr int c_bytesInKilobyte = 1024;
constexpr int c_textureSize = 64;
constexpr int c_checkerSquares = 4;
constexpr uint32_t c_lightSquare = 0xFFF0C040;
constexpr uint32_t c_darkSquare = 0xFF3050A0;
constexpr uint32_t c_background = 0xFF101828;
constexpr float c_turnPerFrame = 0.02f;
constexpr float c_cubeDistance = 6.0f;
constexpr float c_fieldOfView = 1.0f;
constexpr float c_nearClip = 0.5f;
constexpr float c_farClip = 20.0f;
constexpr int c_faceCount = 6;
constexpr int c_vertexCount = 4 * c_faceCount;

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

zlScreenVertex Corner(float x, float y, uint32_t colour)
{
    zlScreenVertex vertex;
    vertex.x = x;
    vertex.y = y;
    vertex.color = colour;
    return vertex;
}

/// A checkerboard drawn by the device into a surface, which is then read as a texture.
zlRenderSurface* MakeCheckerTexture(zlRenderDeviceBase& device)
{
    zlRenderSurface* surface =
        device.CreateRenderSurface(c_textureSize, c_textureSize, 16, zlRenderSurfaceType_Texture, nullptr);
    if (surface == nullptr)
    {
        return nullptr;
    }
    device.BeginFrame();
    device.SetTexture(0, nullptr);
    const float square = static_cast<float>(c_textureSize) / c_checkerSquares;
    for (int row = 0; row < c_checkerSquares; ++row)
    {
        for (int column = 0; column < c_checkerSquares; ++column)
        {
            const uint32_t colour = (row + column) % 2 == 0 ? c_lightSquare : c_darkSquare;
            device.RenderRect(Corner(column * square, row * square, colour),
                              Corner((column + 1) * square, (row + 1) * square, colour));
        }
    }
    surface->EndFrame();
    device.EndFrame();
    return surface;
}

/// A cube of side 2 about the origin, each face with its own normal and the whole texture.
zlGeometrySet* MakeCube(zlRenderDeviceBase& device, zlVertexSet*& vertexSet)
{
    const uint32_t attributes =
        zlVertexSet::Attribute_Position | zlVertexSet::Attribute_Normal | zlVertexSet::Attribute_TextureCoords;
    vertexSet = device.CreateVertexSet(c_vertexCount, attributes);
    if (vertexSet == nullptr)
    {
        return nullptr;
    }
    vertexSet->AddReference();
    zlVertexIterator<mlVector3D> positions;
    zlVertexIterator<mlVector3D> normals;
    zlVertexIterator<zlVertexSet::TextureCoords> coords;
    vertexSet->LockPosition(zlVertexSet::AccessMode_Write, 0, c_vertexCount - 1, positions);
    vertexSet->LockNormal(zlVertexSet::AccessMode_Write, 0, c_vertexCount - 1, normals);
    vertexSet->LockTextureCoords(zlVertexSet::AccessMode_Write, 0, c_vertexCount - 1, coords);
    const mlVector3D axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const float cornerU[4] = {0, 1, 1, 0};
    const float cornerV[4] = {0, 0, 1, 1};
    unsigned short indices[6 * c_faceCount];
    for (int face = 0; face < c_faceCount; ++face)
    {
        const mlVector3D normal = axes[face / 2] * (face % 2 == 0 ? 1.0f : -1.0f);
        const mlVector3D u = axes[(face / 2 + 1) % 3];
        const mlVector3D v = axes[(face / 2 + 2) % 3] * (face % 2 == 0 ? 1.0f : -1.0f);
        for (int corner = 0; corner < 4; ++corner)
        {
            const int vertex = 4 * face + corner;
            positions[vertex] = normal + u * (2 * cornerU[corner] - 1) + v * (2 * cornerV[corner] - 1);
            normals[vertex] = normal;
            coords[vertex][0] = {cornerU[corner], cornerV[corner]};
        }
        const int first = 4 * face;
        const unsigned short triangles[6] = {
            static_cast<unsigned short>(first),     static_cast<unsigned short>(first + 1),
            static_cast<unsigned short>(first + 2), static_cast<unsigned short>(first),
            static_cast<unsigned short>(first + 2), static_cast<unsigned short>(first + 3)};
        for (int index = 0; index < 6; ++index)
        {
            indices[6 * face + index] = triangles[index];
        }
    }
    vertexSet->Unlock();
    zlFaceSet faces(zlFaceSet::PrimitiveType_TriangleList, indices, 6 * c_faceCount);
    return device.CreateGeometrySet(*vertexSet, faces, zlGeometrySetInfo{});
}

void DrawFrame(zlRenderDeviceBase& device, zlGeometrySet& cube, const zlTexture* texture, int frame)
{
    device.BeginFrame();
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
    model.SetTranslation({0.0f, 0.0f, c_cubeDistance});
    device.SetTransform(zlRenderTransform_Model, mlMatrix4x4(model));

    zlDeviceLight light;
    light.type = zlDeviceLight_Directional;
    light.direction = {0.5f, -0.6f, 1.0f};
    light.direction.Normalise();
    light.color = zlColor(1.0f, 0.9f, 0.9f, 0.85f);
    device.SetLight(0, light);
    device.SetLightEnabled(0, true);
    device.SetRenderState(zlRenderState_AmbientColor, static_cast<int>(0xFF303030));
    device.SetRenderState(zlRenderState_CullMode, zlCullMode_Back);
    device.SetMaterial(zlMaterial{});
    device.SetTexture(0, texture);
    device.RenderGeometrySet(cube, nullptr);
    device.EndFrame();
}
}  // namespace

extern "C" void _prolog()
{
    nuxSetTraceMask(nuxGetTraceMask() | c_plainTraceChannel);

    const nuxString greeting = nuxFormatString("NUX demo on a %s console", TvFormatName());
    nuxTraceOutput("%s, %d KB free\n", greeting.c_str(), nuxMemoryAllocator::GetTotalFree() / c_bytesInKilobyte);

    zlRenderDeviceBase* device = zlRenderDeviceManager::CreateDevice();
    if (device == nullptr)
    {
        nuxTraceOutput("No render device\n");
        return;
    }
    device->Startup();
    device->Startup();  // the second start gives the device its large command FIFO
    zlRenderSurface* checker = MakeCheckerTexture(*device);
    device->SetRenderState(zlRenderState_ClearColor, static_cast<int>(c_background));
    zlVertexSet* vertexSet = nullptr;
    zlGeometrySet* cube = MakeCube(*device, vertexSet);

    const nuxTimeMark start;
    for (int frame = 0; cube != nullptr && frame < c_demoFrames; ++frame)
    {
        DrawFrame(*device, *cube, checker != nullptr ? checker->GetTexture() : nullptr, frame);
    }
    nuxTraceOutput("%d frames in %.2f s\n", c_demoFrames, static_cast<double>(start.SecondsPast()));

    device->SetTexture(0, nullptr);
    if (cube != nullptr)
    {
        cube->Release();
    }
    if (vertexSet != nullptr)
    {
        vertexSet->Release();
    }
    device->DeleteRenderSurface(checker);
    zlRenderDeviceManager::DeleteDevice(device);
}
