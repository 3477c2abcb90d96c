/*
 * Passes the envelope's five values through one serialiser block, each as a label, a value and a
 * new line.
 */
#include "OL_EnvelopeADSR.h"

#include "QL_Serialiser.h"

void olEnvelope_ADSR::Serialise(qlSerialiser& serialiser)
{
    struct Field
    {
        const char* label;
        float* value;
    };
    // Holds the members' addresses, so the loop serialises the members themselves; row order fixes
    // their order in the stream.
    const Field fields[] = {{"DelayTime: ", &DelayTime},
                            {"AttackTime: ", &AttackTime},
                            {"DecayTime: ", &DecayTime},
                            {"SustainLevel: ", &SustainLevel},
                            {"ReleaseTime: ", &ReleaseTime}};
    serialiser.BeginBlock("ADSR", nullptr);
    for (const Field& field : fields)
    {
        serialiser.TextFormatting(field.label);
        serialiser.Serialise(*field.value);
        serialiser.TextNewLine();
    }
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
}
