#pragma once

#include "NUX_String.h"

#include <cstdint>

/// Where scene-validation findings go.
class zlValidationManager
{
public:
    /// Composes the finding, indented by the open contexts, and drops it: validation never stops the caller.
    /// The last finding dropped and the number dropped can be read back.
    static void ThrowError(const char* format, ...) __attribute__((format(printf, 1, 2)));

    static const nuxString& GetLastFinding();
    static uint32_t GetFindingCount();
};
