#include <memory>
#include <string>

#include "FuzzTargets.h"
#include "IL_PeripheralConfig.h"
#include "NUX_FatalError.h"
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"

void FuzzPadConfiguration(const uint8_t* data, size_t size)
{
    // The first byte chooses the form and whether symbols are given; the rest is the file.
    if (size == 0)
    {
        return;
    }
    const bool binary = (data[0] & 1) != 0;
    const bool withSymbols = (data[0] & 2) != 0;
    g_nuxDisplayFatalError = false;
    ilConfigSymbolicMapping symbols;
    symbols.ButtonSymbol("JUMP", 0x1);
    symbols.ButtonSymbol("FIRE", 0x80000000u);
    symbols.AxisSymbol("STEER", 2);
    const std::unique_ptr<qlStream> stream =
        qlTestInput(binary, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    qlSerialiser serialiser(stream.get());
    ilPeripheralConfig config(ilPeripheralType_Gamepad);
    while (serialiser.Good() && !serialiser.Eof())
    {
        const int position = serialiser.Tell();
        config.Serialise(serialiser, withSymbols ? &symbols : nullptr);
        if (config.Type() == ilPeripheralType_Unknown || serialiser.Tell() == position)
        {
            break;
        }
    }
}
