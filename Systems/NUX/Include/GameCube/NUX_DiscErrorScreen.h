#pragma once

#include "NUX_DiscWatch.h"

/// What the disc watch, the console's render device and the disc-error screen share. The screen's library sits
/// above both, so it fills these when it is linked in; until then the watch draws nothing.

/// Draws one frame of the disc-error screen for the pending error (`show` not 0), or takes the screen down and
/// whatever it started (0). Never waits. The screen's library points this at its own function at static
/// initialisation; the default draws nothing.
using nuxDVDErrorDisplay = void (*)(int show);
extern constinit nuxDVDErrorDisplay DisplayDVDError;

/// One language's messages, indexed by error code (nuxDVDError_...): the watch chooses the language at the console
/// start, the screen owns and fills the texts. Entries stay null until then.
using nuxDVDErrorMessageTable = const char* [nuxDVDError_Count];
extern constinit nuxDVDErrorMessageTable ErrorMessagesEnglish;
extern constinit nuxDVDErrorMessageTable ErrorMessagesGerman;
extern constinit nuxDVDErrorMessageTable ErrorMessagesFrench;
extern constinit nuxDVDErrorMessageTable ErrorMessagesSpanish;
extern constinit nuxDVDErrorMessageTable ErrorMessagesItalian;

/// The table of the chosen language.
extern constinit const char** ErrorMessages;

class zlRenderDeviceBase;

/// Whether the disc-error screen runs a render device of its own, which the device's start reads.
enum zlRenderDeviceErrorState
{
    zlRenderDeviceError_None = 0,
    zlRenderDeviceError_Starting = 1,
    zlRenderDeviceError_Running = 2,
};
extern constinit int g_zlRenderDevice_error;
extern constinit zlRenderDeviceBase* error_renderDevice;
