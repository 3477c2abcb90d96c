/*
 * Reports a read request as a fatal error and returns false.
 */
#include "QL_FileRep.h"

#include "NUX_FatalError.h"

bool qlFileRep::ReadReq(void*, int, int)
{
    nuxInternal::FatalErrorStream::s_instance << nuxInternal::FormatDebugString("Not implemented");
    return false;
}
