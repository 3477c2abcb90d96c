#pragma once

#include "NUX_String.h"

#include <vector>

/// The texts of the open validation contexts, outermost first, made on first use with room for 40; contexts
/// nested deeper grow it. Entries past the level are left from earlier contexts.
extern std::vector<nuxString>* g_validationContextArray;
/// The number of validation contexts open.
extern int g_validationContextLevel;

/// One open context of validation findings: a text naming what is being checked, nested as deep as needed.
/// Findings are indented two spaces per open context.
class zlValidationContext
{
public:
    /// printf-style, through the debug-string formatter.
    explicit zlValidationContext(const char* format, ...) __attribute__((format(printf, 2, 3)));
    ~zlValidationContext();
    zlValidationContext(const zlValidationContext&) = delete;
    zlValidationContext& operator=(const zlValidationContext&) = delete;

    static int GetLevel();
    /// The text of open context `level` (0 is the outermost).
    static const nuxString& GetContext(int level);
};
