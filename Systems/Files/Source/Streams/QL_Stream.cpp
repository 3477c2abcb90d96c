/*
 * Supplies one shared placeholder name, returned by reference to a static string.
 */
#include "QL_Stream.h"

const nuxString& qlStream::FileName() const
{
    static const nuxString unknown("***UNKNOWN***");
    return unknown;
}
