// Calls the engine and casts its types across the module's boundary, then prints what it found; says goodbye when
// it is unloaded.

#include "NUX_String.h"
#include "NUX_Trace.h"
#include "QL_MemoryStreams.h"

extern "C" void _prolog()
{
    unsigned char bytes[4] = {1, 2, 3, 4};
    qlBinaryMemoryInputStream stream(bytes, sizeof(bytes));
    qlBinaryInputStream* input = &stream;
    const bool cast = dynamic_cast<qlMemoryStream*>(input) == &stream;
    input->Seek(3);

    const nuxString greeting = nuxFormatString("The module greets: cast %s, at byte %d of %s", cast ? "found" : "lost",
                                               input->Tell(), input->FileName().c_str());
    nuxSetTraceMask(1);
    nuxTraceOutput("%s\n", greeting.c_str());
}

extern "C" void _epilog()
{
    nuxTraceOutput("The module says goodbye\n");
}
