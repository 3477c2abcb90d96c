/*
 * Formats each finding, indents it by the current context depth and keeps the latest text with a
 * running count. A new finding replaces the text of the one before.
 */
#include "ZL_ValidationManager.h"

#include "ZL_ValidationContext.h"

#include <cstdarg>

namespace
{
// The indent goes in front of the whole text, so it moves the first line only: level 2 gives four
// spaces.
constexpr int c_indentPerLevel = 2;

constinit uint32_t s_findingCount = 0;

nuxString& LastFinding()
{
    static nuxString finding;
    return finding;
}
}  // namespace

void zlValidationManager::ThrowError(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const nuxString text = nuxFormatStringVarArg(format, arguments);
    va_end(arguments);

    // Findings are composed and dropped here: they reach no handler and print nothing.
    LastFinding() = nuxString(static_cast<size_t>(g_validationContextLevel * c_indentPerLevel), ' ') + text;
    ++s_findingCount;
}

const nuxString& zlValidationManager::GetLastFinding()
{
    return LastFinding();
}

uint32_t zlValidationManager::GetFindingCount()
{
    return s_findingCount;
}
