/*
 * Throws arbitrary bytes at the reader of a gamepad's button and axis configuration, and builds
 * the inputs to start from. Target and seeds share one layout: a first byte of flags, with bit 0
 * for the binary form and bit 1 for symbols, then the serialised records. They also share the
 * table from GameSymbols, so a symbol written into a seed is known when the target reads it back.
 */
#include <memory>
#include <string>

#include "FuzzRecordSeeds.h"
#include "FuzzTargets.h"
#include "IL_PeripheralConfig.h"
#include "NUX_FatalError.h"
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"

namespace
{

constexpr uint8_t c_withSymbols = 2;  // in the first byte, beside the form

ilConfigSymbolicMapping GameSymbols()
{
    ilConfigSymbolicMapping symbols;
    symbols.ButtonSymbol("JUMP", 0x1);
    symbols.ButtonSymbol("FIRE", 0x80000000u);
    symbols.AxisSymbol("STEER", 2);
    return symbols;
}

}  // namespace

void FuzzPadConfiguration(const uint8_t* data, size_t size)
{
    // The first byte chooses the form and whether symbols are given; the rest is the file.
    if (size == 0)
    {
        return;
    }
    const bool binary = (data[0] & 1) != 0;
    const bool withSymbols = (data[0] & c_withSymbols) != 0;
    g_nuxDisplayFatalError = false;
    ilConfigSymbolicMapping symbols = GameSymbols();
    // An input of one byte gives an empty stream here, since size - 1 is then 0.
    const std::unique_ptr<qlStream> stream =
        qlTestInput(binary, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    // The serialiser gets a bare pointer, so the stream is declared before it and destroyed after
    // it.
    qlSerialiser serialiser(stream.get());
    ilPeripheralConfig config(ilPeripheralType_Gamepad);
    while (serialiser.Good() && !serialiser.Eof())
    {
        const int position = serialiser.Tell();
        config.Serialise(serialiser, withSymbols ? &symbols : nullptr);
        // A pass that moves the stream no further would repeat for ever, as neither Good nor Eof
        // need change; comparing positions ends the loop.
        if (config.Type() == ilPeripheralType_Unknown || serialiser.Tell() == position)
        {
            break;
        }
    }
}

std::vector<std::vector<uint8_t>> PadConfigurationSeeds()
{
    // A file of two pads' configurations, written with the game's symbols and without them.
    std::vector<std::vector<uint8_t>> seeds;
    for (const bool withSymbols : {false, true})
    {
        ilConfigSymbolicMapping symbols = GameSymbols();
        ilPeripheralConfig pad(ilPeripheralType_Gamepad);
        pad.ButtonMapping().insert("A", 0x1);
        pad.ButtonMapping().insert("Start", 0x80000000u);
        // 0x40 here and axis 3 below have no entry in GameSymbols, so a seed with symbols also
        // holds values that lack one.
        pad.ButtonMapping().insert("Z", 0x40);
        pad.AxisMapping().insert("LX", 2);
        pad.AxisMapping().insert("LY", 3);
        ilPeripheralConfig second(ilPeripheralType_Gamepad);
        second.ButtonMapping().insert("B", 0x2);
        for (std::vector<uint8_t>& seed : FuzzRecordSeeds([&](qlSerialiser& serialiser) {
                 pad.Serialise(serialiser, withSymbols ? &symbols : nullptr);
                 second.Serialise(serialiser, withSymbols ? &symbols : nullptr);
             }))
        {
            // ORed in so that the form bit stays: a binary seed with symbols starts with 1 | 2 =
            // 3.
            seed[0] |= withSymbols ? c_withSymbols : 0;
            seeds.push_back(std::move(seed));
        }
    }
    return seeds;
}
