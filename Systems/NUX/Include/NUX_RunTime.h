#pragma once

/// The support library's run-time: nothing to start; its shutdown stops the memory manager.
bool nuxStartupRunTimeEnvironment();
void nuxShutdownRunTimeEnvironment();
