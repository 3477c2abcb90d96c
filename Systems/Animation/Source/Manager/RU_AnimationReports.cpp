/*
 * Packs printf-style arguments into one finished string, so that error handlers never deal with a
 * va_list.
 */
#include "RU_AnimationReports.h"

#include <cstdarg>

void ruReportFileLoadError(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const nuxString message = nuxFormatStringVarArg(format, arguments);
    va_end(arguments);
    ruAnimationManager::FileLoadError(message);
}
