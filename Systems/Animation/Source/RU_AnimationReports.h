#pragma once

#include "NUX_String.h"
#include "RU_AnimationManager.h"

/// Formats a load problem and hands it to the animation manager's error handler.
void ruReportFileLoadError(const char* format, ...) __attribute__((format(printf, 1, 2)));
