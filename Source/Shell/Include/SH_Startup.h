#pragma once

/// The program's start and end around the game module: `main` runs SystemsStartup, LoadGameModules and
/// SystemsShutdown in turn. The console itself is already running by then (the first heap request of a static
/// initialiser starts it).

/// Starts the support run-time, clears the trace mask, names the user trace channels, runs the platform hooks
/// around the console start and turns off the font manager's lower-casing of `nuxString` font names.
void SystemsStartup();

/// Runs the platform hooks around marking the console stopped, then shuts the memory manager down.
void SystemsShutdown();

/// The platform's hooks around the start and the shutdown; they do nothing on this console.
void shPlatformPreStartup();
void shPlatformPostStartup();
void shPlatformPreShutdown();
void shPlatformPostShutdown();
void Startup_ExtraDebuggingFeature();
