#pragma once

class qlSerialiser;

/// An instrument's envelope; times in seconds.
class olEnvelope_ADSR
{
public:
    olEnvelope_ADSR() = default;

    /// Reads or writes the block "ADSR".
    void Serialise(qlSerialiser& serialiser);

    float DelayTime = 0.0f;
    float AttackTime = 0.0f;
    float DecayTime = 0.0f;
    float SustainLevel = 1.0f;
    float ReleaseTime = 0.0f;
};
