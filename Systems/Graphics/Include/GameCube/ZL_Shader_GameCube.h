#pragma once

#include "ZL_Shader.h"
#include "ZL_ShaderManager.h"

#include <initializer_list>
#include <memory>
#include <span>

class zlRenderDeviceBase;
class zlShaderContextSourceBase;
class zlShaderGroup;
class zlTextureNative_GameCube;

/// The console's shader manager: the device registers its shaders itself, so this one registers none.
class zlShaderManager_GameCube : public zlShaderManager
{
public:
    void RegisterShaders() override {}
};

/// A shader made of one channel operation followed by one stage operation of `zlShaderHelper`.
class zlShader_GameCube : public zlShader
{
public:
    using Operation = void (*)();

    zlShader_GameCube(Operation channel, Operation stage, std::initializer_list<zlShaderContextSourceBase*> sources);
    zlShader_GameCube(Operation channel, Operation stage, std::span<zlShaderContextSourceBase* const> sources);
    void LoadContext() override;

private:
    Operation m_channel = nullptr;
    Operation m_stage = nullptr;
};

class zlShader_Null : public zlShader
{
};

class zlShader_Sprite : public zlShader_GameCube
{
public:
    zlShader_Sprite();
};

class zlShader_P : public zlShader_GameCube
{
public:
    zlShader_P();
};

class zlShader_PC : public zlShader_GameCube
{
public:
    zlShader_PC();
};

class zlShader_PT : public zlShader_GameCube
{
public:
    zlShader_PT();
};

class zlShader_PCT : public zlShader_GameCube
{
public:
    zlShader_PCT();
};

class zlShader_PNT : public zlShader_GameCube
{
public:
    zlShader_PNT();
};

class zlShader_PTT : public zlShader_GameCube
{
public:
    zlShader_PTT();
};

class zlShader_PCTT : public zlShader_GameCube
{
public:
    zlShader_PCTT();
};

class zlShader_PNTT : public zlShader_GameCube
{
public:
    zlShader_PNTT();
};

class zlShader_Prim : public zlShader_GameCube
{
public:
    zlShader_Prim();
};

class zlShader_SphericalReflection : public zlShader_GameCube
{
public:
    zlShader_SphericalReflection();
};

/// Pre-lit texturing plus, for each light that is on, its fall-off read from the attenuation map.
class zlShader_AttenuationMap : public zlShader
{
public:
    zlShader_AttenuationMap();
    ~zlShader_AttenuationMap() override;
    void LoadContext() override;

    /// Makes the attenuation map once; it is owned by the shader.
    void InitTexture();

private:
    zlTextureNative_GameCube* m_texture = nullptr;
};

/// Makes the next standard texture read its coordinates through `g_textureTransform`.
class zlShader_TextureTransform : public zlShader
{
public:
    zlShader_TextureTransform();
    void LoadContext() override;
};

/// The last shader of every geometry block: commits the stages the shaders before it set and calls the
/// geometry set's display list.
class zlShader_DisplayList : public zlShader
{
public:
    zlShader_DisplayList();
    void LoadContext() override;
};

extern zlShaderManager_GameCube* g_defaultShaderManager;
extern zlShaderGroup* g_defaultShaderGroup;
extern zlShader* g_defaultNull;
extern zlShader* g_defaultSpriteShader;
extern zlShader* g_PShader;
extern zlShader* g_PCShader;
extern zlShader* g_PTShader;
extern zlShader* g_PCTShader;
extern zlShader* g_PNTShader;
extern zlShader* g_PTTShader;
extern zlShader* g_PCTTShader;
extern zlShader* g_PNTTShader;
extern zlShader* g_PrimShader;
extern zlShader_AttenuationMap* g_AttenuationMapShader;
extern zlShader* g_SphericalReflectionShader;
extern zlShader* g_textureTransformShader;
extern zlShader* g_defaultDisplayListShader;
extern unsigned g_primitiveShaderBlock;
extern unsigned g_AttenuationMapShaderBlock;
extern unsigned g_SphericalReflectionShaderBlock;

/// Makes the shader manager, the fifteen shaders, the default group and its blocks, through `device`.
void SetUpShaders(zlRenderDeviceBase& device);
/// Deletes the default group and the shader manager (which lets the shaders go) and clears their globals.
void ShutdownShaders();
