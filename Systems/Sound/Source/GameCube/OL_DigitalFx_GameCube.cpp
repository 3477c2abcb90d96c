/*
 * Runs a reverb on auxiliary bus A, chosen by preset name and scaled by a return level. The block
 * m_reverb is shared with the AX callback, so a change keeps to one order: take the callback off,
 * shut the reverb down, edit the fields, initialise it and put the callback back. The preset's own
 * mix is kept in m_presetLevel, which decides whether DoSetReturnLevel may act at all.
 */
#include "OL_DigitalFx_GameCube.h"

#include "ML_FloatToInteger.h"
#include "OL_AudioDevice_GameCube.h"

namespace
{

struct Preset
{
    const char* name;
    float coloration;
    float mix;
    float time;
    float damping;
    float preDelay;
};

constexpr Preset c_presets[] = {
    {"Room", 0.5f, 1.0f, 1.0f, 0.5f, 0.05f},     {"Studio A", 0.5f, 1.0f, 1.5f, 0.5f, 0.05f},
    {"Studio B", 0.5f, 1.0f, 2.0f, 0.5f, 0.05f}, {"Studio C", 0.5f, 1.0f, 2.5f, 0.5f, 0.05f},
    {"Hall", 0.5f, 1.0f, 3.0f, 0.5f, 0.05f},     {"Space", 0.5f, 1.0f, 3.0f, 0.5f, 0.1f},
    {"Echo", 0.5f, 1.0f, 3.0f, 0.5f, 0.1f},      {"Delay", 0.5f, 1.0f, 3.0f, 0.5f, 0.01f},
    {"Pipe", 0.5f, 1.0f, 2.5f, 0.5f, 0.01f},
};
// Used at construction and for a name that matches no preset. Its mix of 0 sets m_presetLevel to
// 0, which makes DoSetReturnLevel return early.
constexpr Preset c_neutral = {"", 0.0f, 0.0f, 0.01f, 0.0f, 0.0f};
constexpr float c_levelSteps = 20.0f;

void Apply(AXFXReverbStd& reverb, const Preset& preset)
{
    reverb.coloration = preset.coloration;
    reverb.mix = preset.mix;
    reverb.time = preset.time;
    reverb.damping = preset.damping;
    reverb.preDelay = preset.preDelay;
}

}  // namespace

// Indexed by the return level in steps of 1/20, so 21 entries cover 0 to 1 with both ends. A level
// of 0.48 gives 20 * 0.48 + 0.5 = 10.1, entry 10, a mix of 0.840896.
const std::array<float, 21> RetLevTab = {0.0f,      0.157624f, 0.187447f, 0.622333f, 0.668740f, 0.707107f, 0.740083f,
                                         0.769161f, 0.795271f, 0.819036f, 0.840896f, 0.861174f, 0.880112f, 0.897901f,
                                         0.914691f, 0.930605f, 0.945742f, 0.960185f, 0.974004f, 0.987259f, 1.0f};

void* myalloc(uint32_t size)
{
    return new char[size];
}

void myfree(void* block)
{
    delete[] static_cast<char*>(block);
}

olDigitalFx_GameCube::olDigitalFx_GameCube(unsigned int attributes, olAudioDevice_GameCube& device)
    : olDigitalFx(attributes, device)
{
    // The hooks go in before the first init, which takes its delay memory through myalloc;
    // shutdown gives it back through myfree.
    AXFXSetHooks(myalloc, myfree);
    m_reverb = AXFXReverbStd{};
    Apply(m_reverb, c_neutral);
    m_presetLevel = m_reverb.mix;
    AXFXReverbStdInit(&m_reverb);
    AXRegisterAuxACallback(AXFXReverbStdCallback, &m_reverb);
}

olDigitalFx_GameCube::~olDigitalFx_GameCube()
{
    AXRegisterAuxACallback(nullptr, nullptr);
    AXFXReverbStdShutdown(&m_reverb);
}

bool olDigitalFx_GameCube::DoIsAttributeSupported(Attribute attribute) const
{
    return (m_attributes & static_cast<unsigned int>(attribute)) != 0;
}

void olDigitalFx_GameCube::DoSelectEffect(const nuxString& name)
{
    AXRegisterAuxACallback(nullptr, nullptr);
    AXFXReverbStdShutdown(&m_reverb);
    // The mix in use outlives the change of preset. After construction it is 0, so a first preset
    // stays at mix 0 until DoSetReturnLevel raises it.
    const float mix = m_reverb.mix;
    m_reverb = AXFXReverbStd{};
    const Preset* preset = &c_neutral;
    for (const Preset& candidate : c_presets)
    {
        if (name == candidate.name)
        {
            preset = &candidate;
        }
    }
    Apply(m_reverb, *preset);
    m_presetLevel = m_reverb.mix;
    m_reverb.mix = mix;
    AXFXReverbStdInit(&m_reverb);
    AXRegisterAuxACallback(AXFXReverbStdCallback, &m_reverb);
}

void olDigitalFx_GameCube::DoSetReturnLevel(float level)
{
    if (m_presetLevel == 0.0f || level == m_reverb.mix)
    {
        return;
    }
    AXRegisterAuxACallback(nullptr, nullptr);
    AXFXReverbStdShutdown(&m_reverb);
    // The ends skip the table, so a level outside 0 to 1 does not become an index.
    if (level >= 1.0f)
    {
        m_reverb.mix = 1.0f;
    }
    else if (level <= 0.0f)
    {
        m_reverb.mix = 0.0f;
    }
    else
    {
        m_reverb.mix = RetLevTab[mlFloatToInteger<size_t>(c_levelSteps * level + 0.5f)];
    }
    AXFXReverbStdInit(&m_reverb);
    AXRegisterAuxACallback(AXFXReverbStdCallback, &m_reverb);
}

olDigitalFx* olAudioDevice_GameCube::DoCreateDigitalFx(unsigned int attributes)
{
    return new olDigitalFx_GameCube(attributes, *this);
}

void olAudioDevice_GameCube::DoDeleteDigitalFx(olDigitalFx* unit)
{
    delete static_cast<olDigitalFx_GameCube*>(unit);
}
