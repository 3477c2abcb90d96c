#pragma once

#include <array>

#include "AXFX.h"
#include "OL_DigitalFx.h"

class olAudioDevice_GameCube;

/// The console's effect unit: the standard reverb on auxiliary bus A, chosen by preset name, with a return level.
class olDigitalFx_GameCube : public olDigitalFx
{
public:
    olDigitalFx_GameCube(unsigned int attributes, olAudioDevice_GameCube& device);
    ~olDigitalFx_GameCube() override;

    bool DoIsAttributeSupported(Attribute attribute) const override;
    /// "Room", "Studio A", "Studio B", "Studio C", "Hall", "Space", "Echo", "Delay", "Pipe"; any other name is neutral.
    void DoSelectEffect(const nuxString& name) override;
    void DoSetReturnLevel(float level) override;
    void DoSetDelay(float) override {}
    void DoSetFeedback(float) override {}

    const AXFXReverbStd& GetReverb() const { return m_reverb; }
    float GetPresetLevel() const { return m_presetLevel; }

private:
    AXFXReverbStd m_reverb;
    float m_presetLevel = 0.0f;
};

/// The reverb's mix for return levels in steps of 0.05.
extern const std::array<float, 21> RetLevTab;

/// The effect library's allocation hooks, on the program's heap.
void* myalloc(uint32_t size);
void myfree(void* block);
