#pragma once

#include <memory>

#include "OL_EnvelopeADSR.h"

struct SPSoundEntry;

/// A sound of a bank: its sound-table entry and, for an instrument, its envelope.
class olTone_GameCube
{
public:
    explicit olTone_GameCube(SPSoundEntry* entry) : m_entry(entry) {}

    SPSoundEntry* GetEntry() const { return m_entry; }
    olEnvelope_ADSR* GetEnvelope() const { return m_envelope.get(); }
    void SetEnvelope(std::unique_ptr<olEnvelope_ADSR> envelope) { m_envelope = std::move(envelope); }

private:
    SPSoundEntry* m_entry = nullptr;
    std::unique_ptr<olEnvelope_ADSR> m_envelope;
};
