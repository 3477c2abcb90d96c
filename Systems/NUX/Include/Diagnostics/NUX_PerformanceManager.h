#pragma once

/// Whether warnings about work that does not belong in a running frame are printed.
enum nuxPerformanceMode
{
    nuxPerformanceMode_Warn = 0,
    nuxPerformanceMode_Silent = 1,  // at load
};

extern constinit nuxPerformanceMode g_nuxPerformanceMode;

/// Flags an operation not meant for a running frame (file opens, device and voice changes and the like). The
/// operation still works; the warning prints on the "[Perform] " channel only in `nuxPerformanceMode_Warn`.
void nuxPerformanceManagerWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));

void nuxPerformanceManagerSetMode(nuxPerformanceMode mode);
nuxPerformanceMode nuxPerformanceManagerGetMode();
