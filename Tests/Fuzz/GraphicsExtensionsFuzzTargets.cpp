#include <memory>
#include <string>

#include "FuzzTargets.h"
#include "NUX_FatalError.h"
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"
#include "ZLX_Font.h"

void FuzzFont(const uint8_t* data, size_t size)
{
    // The first byte chooses the form; the rest is the file.
    if (size == 0)
    {
        return;
    }
    const bool binary = (data[0] & 1) != 0;
    g_nuxDisplayFatalError = false;
    const std::unique_ptr<qlStream> stream =
        qlTestInput(binary, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    qlSerialiser serialiser(stream.get());
    zlxFont font;
    if (serialiser.Good())
    {
        font.Serialise(serialiser);
    }
}
