#include "FuzzTargets.h"
#include "NUX_FatalError.h"
#include "PE_Factories.h"
#include "PE_System.h"
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"

#include <memory>
#include <string>

void FuzzMenuDescription(const uint8_t* data, size_t size)
{
    // The first byte chooses the form; the rest is the description.
    if (size == 0)
    {
        return;
    }
    const bool binary = (data[0] & 1) != 0;
    g_nuxDisplayFatalError = false;
    const std::unique_ptr<qlStream> stream =
        qlTestInput(binary, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    qlSerialiser serialiser(stream.get());
    if (!serialiser.Good())
    {
        return;
    }
    peItemFactory items;
    peScreenFactory screens;
    peSystem system(&items, &screens);
    system.LoadFromSerialiser(serialiser);
    // What did load is written out again in both forms.
    for (const bool written : {false, true})
    {
        qlTestOutput output(written, 1 << 20);
        qlSerialiser writer(&output.Stream());
        system.WriteToSerialiser(writer);
    }
}
