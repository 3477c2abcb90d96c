// The bouncing bodies' files: the collision scene of what they bounce off, the ball's and the crate's prototypes,
// the puff of dust that a contact raises and the sounds of the contacts.

#include "AU_CollisionScene.h"
#include "AU_SoundBank.h"
#include "AU_TextureFile.h"
#include "DemoDiscFiles.h"
#include "DemoFiles.h"
#include "DemoMeshBuilder.h"
#include "ML_Quaternion.h"
#include "ML_Transform.h"
#include "ZLX_EffectGroup.h"
#include "ZLX_ParticleEmitterBallistic.h"
#include "ZL_MeshOptimiseOptions.h"
#include "ZL_MeshSurface.h"
#include "ZL_RenderStates.h"
#include "ZL_SceneOptimiser.h"
#include "ZL_Texture.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <numbers>

namespace
{
// What the bodies bounce off: the level's paving, flat at z = 0 over x and y from -24 to 24 m, and its standing
// stones, as faces of a version-110 face database indexed by a grid of 2 m cells.
constexpr int c_sceneVersion = 110;
constexpr float c_groundHalfWidth = demoFiles::c_groundHalfWidth;
constexpr float c_gridCell = 2.0f;
constexpr int c_gridBlocks = 6;
constexpr int c_subGridSize = 4;

// The puff: a burst of soft dots that rise, spread and fade, drawn added to what is behind them.
constexpr int c_puffParticles = 8;
constexpr float c_puffReleaseRate = 1000.0f;  ///< particles a second: a burst releases them all in one frame
constexpr float c_puffLife = 0.5f;            ///< seconds
constexpr float c_puffRadius = 0.08f;         ///< metres, growing by c_puffGrowth over a life
constexpr float c_puffGrowth = 0.22f;
constexpr float c_puffRise = 1.6f;    ///< metres a second, straight up
constexpr float c_puffSpread = 1.8f;  ///< metres a second, at most, added to each axis of a particle's release
constexpr float c_puffFall = -2.5f;   ///< metres a second squared
constexpr float c_puffDamping = 2.5f;
constexpr int c_dotSize = 32;

// The bodies' looks: a ball of gores in bright colours and a crate of planks.
constexpr int c_ballSegments = 10;
constexpr int c_ballRings = 6;

// The sounds, at the mixer's rate.
constexpr uint32_t c_sampleRate = 32'000;
constexpr float c_soundLevel = 24'000.0f;  ///< the peak of a sound

auVector Corner(const mlVector3D& point)
{
    return {point.x, point.y, point.z};
}

/// The two triangles of a quad whose corners turn anticlockwise seen from its front.
void AddQuad(std::vector<auSceneTriangle>& triangles, const mlVector3D& a, const mlVector3D& b, const mlVector3D& c,
             const mlVector3D& d)
{
    triangles.push_back({Corner(a), Corner(b), Corner(c)});
    triangles.push_back({Corner(a), Corner(c), Corner(d)});
}

/// The ground and the four sides and top of every stone, each facing out.
Bytes CollisionSceneFile(std::string* error)
{
    std::vector<auSceneTriangle> triangles;
    const float edge = c_groundHalfWidth;
    AddQuad(triangles, {-edge, -edge, 0.0f}, {edge, -edge, 0.0f}, {edge, edge, 0.0f}, {-edge, edge, 0.0f});
    for (const auto& [x, y, turn, scale] : c_stones)
    {
        const mlTransform place(mlQuaternion(mlAxis_Z, turn), {x, y, 0.0f}, scale);
        const float half = c_stoneHalfWidth;
        // The foot's corners anticlockwise seen from above, and the top's above them.
        const mlVector3D foot[] = {{-half, -half, 0.0f}, {half, -half, 0.0f}, {half, half, 0.0f}, {-half, half, 0.0f}};
        mlVector3D low[std::size(foot)];
        mlVector3D high[std::size(foot)];
        for (size_t corner = 0; corner < std::size(foot); ++corner)
        {
            low[corner] = place.TransformPoint(foot[corner]);
            high[corner] = place.TransformPoint(foot[corner] + mlVector3D(0.0f, 0.0f, c_stoneHeight));
        }
        for (size_t side = 0; side < std::size(foot); ++side)
        {
            const size_t next = (side + 1) % std::size(foot);
            AddQuad(triangles, low[side], low[next], high[next], high[side]);
        }
        AddQuad(triangles, high[0], high[1], high[2], high[3]);
    }
    auCollisionScene scene;
    scene.grid = {-c_groundHalfWidth, -c_groundHalfWidth, c_gridCell,   c_gridCell,
                  c_gridBlocks,       c_gridBlocks,       c_subGridSize};
    scene.triangles = std::move(triangles);
    return scene.Write(c_sceneVersion, error);
}

/// A white dot fading to black at its rim: added to the picture, its black corners add nothing.
auTextureImage Dot()
{
    auTextureImage image;
    image.width = c_dotSize;
    image.height = c_dotSize;
    image.format = GX_TF_I8;
    const float centre = (c_dotSize - 1) / 2.0f;
    for (int row = 0; row < c_dotSize; ++row)
    {
        for (int column = 0; column < c_dotSize; ++column)
        {
            const float distance = std::hypot(static_cast<float>(column) - centre, static_cast<float>(row) - centre);
            const float falloff = std::clamp(1.0f - distance / (c_dotSize / 2.0f), 0.0f, 1.0f);
            const auto level = static_cast<uint32_t>(255.0f * falloff * falloff);
            image.texels.push_back(level << 24 | level << 16 | level << 8 | 0xFF);
        }
    }
    return image;
}

/// A ballistic emitter with a ring of `count` particles, which the engine's own only gets from a record.
class PuffEmitter : public zlxParticleEmitterBallistic
{
public:
    explicit PuffEmitter(int count) { AllocateParticles(count); }
};

/// One effect group holding one emitter that waits, release off, until the game backdates it into a burst.
Bytes PuffFile(zlTexture& dot)
{
    auto* emitter = new PuffEmitter(c_puffParticles);
    emitter->EnableRelease(false);
    emitter->SetReleaseRate(c_puffReleaseRate);
    emitter->SetParticleLife(c_puffLife);
    emitter->SetRenderStyle(zlxParticleEmitterBase::RenderStyle_Balls);
    emitter->SetRadius(c_puffRadius);
    emitter->SetRadiusDelta(c_puffGrowth);
    emitter->SetColorFunction(zlxParticleEmitterBase::ColorFunction_FadeToBlack);
    emitter->SetColor(zlColor(1.0f, 0.45f, 0.42f, 0.36f));
    emitter->SetPixelBlend(zlPixelBlend_Additive);
    emitter->SetReleaseVelocity({0.0f, 0.0f, c_puffRise});
    emitter->SetReleaseVelocitySpread(c_puffSpread);
    emitter->SetAcceleration({0.0f, 0.0f, c_puffFall});
    emitter->SetDamping(c_puffDamping);
    emitter->SetTexture(&dot);
    zlxEffectGroup group;
    group.AddEffect(emitter);
    return SceneFile(group);
}

/// A decaying sine of `frequency` gliding down by `glide` over its life, added into `samples`.
void AddPartial(std::vector<int16_t>& samples, float frequency, float glide, float decay, float level)
{
    double phase = 0.0;
    for (size_t index = 0; index < samples.size(); ++index)
    {
        const float time = static_cast<float>(index) / c_sampleRate;
        const float pitch = frequency * (1.0f - glide * std::min(time * decay, 1.0f));
        phase += 2.0 * std::numbers::pi * pitch / c_sampleRate;
        const float value = static_cast<float>(samples[index]) +
                            level * c_soundLevel * std::exp(-decay * time) * static_cast<float>(std::sin(phase));
        samples[index] = static_cast<int16_t>(std::clamp(value, -32'767.0f, 32'767.0f));
    }
}

/// A short click at the start, which makes a contact sound hard: noise from a fixed seed, dying in 3 ms.
void AddClick(std::vector<int16_t>& samples, float level)
{
    uint32_t seed = 1;
    constexpr float c_clickDecay = 900.0f;
    for (size_t index = 0; index < samples.size(); ++index)
    {
        seed = seed * 1'103'515'245u + 12'345u;
        const float noise = static_cast<float>((seed >> 16) & 0x7FFF) / 16'384.0f - 1.0f;
        const float time = static_cast<float>(index) / c_sampleRate;
        const float value =
            static_cast<float>(samples[index]) + level * c_soundLevel * std::exp(-c_clickDecay * time) * noise;
        samples[index] = static_cast<int16_t>(std::clamp(value, -32'767.0f, 32'767.0f));
    }
}

std::vector<int16_t> Silence(float seconds)
{
    return std::vector<int16_t>(static_cast<size_t>(seconds * c_sampleRate), 0);
}

/// A rubber ball on stone: a low thump that drops in pitch.
std::vector<int16_t> Bounce()
{
    std::vector<int16_t> samples = Silence(0.25f);
    AddPartial(samples, 190.0f, 0.35f, 22.0f, 0.7f);
    AddPartial(samples, 420.0f, 0.3f, 40.0f, 0.25f);
    AddClick(samples, 0.15f);
    return samples;
}

/// A wooden crate on stone: a hollow knock of a few partials that do not make a chord.
std::vector<int16_t> Knock()
{
    std::vector<int16_t> samples = Silence(0.2f);
    AddPartial(samples, 310.0f, 0.05f, 30.0f, 0.5f);
    AddPartial(samples, 740.0f, 0.0f, 45.0f, 0.3f);
    AddPartial(samples, 1'270.0f, 0.0f, 70.0f, 0.2f);
    AddClick(samples, 0.35f);
    return samples;
}

/// Two bodies striking each other: a bright clack.
std::vector<int16_t> Clack()
{
    std::vector<int16_t> samples = Silence(0.15f);
    AddPartial(samples, 1'050.0f, 0.0f, 55.0f, 0.45f);
    AddPartial(samples, 1'890.0f, 0.0f, 80.0f, 0.3f);
    AddPartial(samples, 2'730.0f, 0.0f, 110.0f, 0.15f);
    AddClick(samples, 0.4f);
    return samples;
}

/// "ids.bxt": the names of the bank's sounds in table order.
Bytes SoundNames(const std::vector<const char*>& names)
{
    return SerialisedFile<qlBinaryMemoryOutputStream>([&names](qlSerialiser& serialiser) {
        serialiser.BeginBlock("SoundIDs", nullptr);
        for (const char* name : names)
        {
            nuxString text(name);
            serialiser.StringData(text);
            serialiser.TextNewLine();
        }
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
    });
}
/// Six gores of bright colours round the ball, from pole to pole, with white caps: its turning shows.
auTextureImage BallFace()
{
    static constexpr uint32_t c_gores[] = {0xD83030FF, 0xF0D040FF, 0x3060D0FF, 0xF4F0E8FF, 0x40A050FF, 0xF08830FF};
    constexpr uint32_t c_cap = 0xF4F0E8FF;
    constexpr int c_capRows = c_textureSize / 8;  ///< at each pole
    return OpaqueImage(c_textureSize, [](int row, int column) {
        const bool cap = row < c_capRows || row >= c_textureSize - c_capRows;
        return cap ? c_cap : c_gores[static_cast<size_t>(column) * std::size(c_gores) / c_textureSize];
    });
}

/// Planks of wood across a crate's side inside a darker frame.
auTextureImage CrateFace()
{
    constexpr uint32_t c_frame = 0x6A4424FF;
    constexpr uint32_t c_joint = 0x3C2410FF;
    static constexpr uint32_t c_plankShades[] = {0xB07840FF, 0xA46E3AFF, 0xBA8248FF, 0xA87440FF};
    constexpr int c_frameWidth = 8;
    constexpr int c_plankWidth = 12;
    return OpaqueImage(c_textureSize, [](int row, int column) {
        const bool frame = std::min({row, column, c_textureSize - 1 - row, c_textureSize - 1 - column}) < c_frameWidth;
        const int plank = (row - c_frameWidth) / c_plankWidth;
        const bool joint = (row - c_frameWidth) % c_plankWidth == 0;
        return frame ? c_frame : joint ? c_joint : c_plankShades[static_cast<size_t>(plank) % std::size(c_plankShades)];
    });
}

/// The prototype file of `mesh`, its bounding sphere worked out.
Bytes PrototypeFile(std::unique_ptr<zlMeshSurface> mesh)
{
    zlSceneOptimiser::Optimise(mesh.get(), c_boundsOptions, nullptr);
    return SceneFile(*mesh);
}

}  // namespace

std::vector<NamedFile> BodyFiles(zlRenderDeviceBase& device, std::string* error)
{
    // Records name their textures; the module's texture archive finds them by those names.
    zlTexture ballFace(demoFiles::c_ballTexture, demoFiles::c_ballTexture);
    zlTexture crateFace(demoFiles::c_crateTexture, demoFiles::c_crateTexture);
    zlTexture dot(demoFiles::c_puffTexture, demoFiles::c_puffTexture);
    DemoMeshBuilder ball;
    ball.AddSphere(1.0f, c_ballSegments, c_ballRings);
    DemoMeshBuilder crate;
    crate.AddBox({-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f}, 2.0f);

    std::vector<NamedFile> files;
    files.emplace_back(demoFiles::c_bodyGround, CollisionSceneFile(error));
    files.emplace_back(std::string(demoFiles::c_ballPrototype) + ".zbin",
                       PrototypeFile(ball.MakeMesh(device, ballFace, "Ball")));
    files.emplace_back(std::string(demoFiles::c_cratePrototype) + ".zbin",
                       PrototypeFile(crate.MakeMesh(device, crateFace, "Crate")));
    files.emplace_back(std::string(demoFiles::c_puff) + ".zbin", PuffFile(dot));
    const std::pair<const char*, auTextureImage> textures[] = {{demoFiles::c_ballTexture, BallFace()},
                                                               {demoFiles::c_crateTexture, CrateFace()},
                                                               {demoFiles::c_puffTexture, Dot()}};
    for (const auto& [name, image] : textures)
    {
        files.emplace_back(std::string(name) + ".tpl", TextureFile(image, error));
    }
    return files;
}

std::vector<NamedFile> BodySoundFiles()
{
    auSoundBank bank;
    bank.Add({Bounce(), c_sampleRate});
    bank.Add({Knock(), c_sampleRate});
    bank.Add({Clack(), c_sampleRate});
    const std::string bankName = std::string(demoFiles::c_soundFolder) + demoFiles::c_contactSounds;
    return {{bankName + ".spt", bank.WriteTable()},
            {bankName + ".spd", bank.WriteSamples()},
            {std::string(demoFiles::c_soundFolder) + "ids.bxt",
             SoundNames({demoFiles::c_bounce, demoFiles::c_knock, demoFiles::c_clack})}};
}
