/*
 * Supplies the disc-error screen's defaults, so that the disc watch can run without a screen
 * linked in. The display hook starts as a function that does nothing, which lets callers use it
 * without a null test.
 */
#include "NUX_DiscErrorScreen.h"

namespace
{
void DisplayNothing(int) {}
}  // namespace

constinit nuxDVDErrorDisplay DisplayDVDError = DisplayNothing;

// The disc-error screen's library defines the filled tables, which take the place of these.
extern __attribute__((weak)) constinit nuxDVDErrorMessageTable ErrorMessagesEnglish = {};
extern __attribute__((weak)) constinit nuxDVDErrorMessageTable ErrorMessagesGerman = {};
extern __attribute__((weak)) constinit nuxDVDErrorMessageTable ErrorMessagesFrench = {};
extern __attribute__((weak)) constinit nuxDVDErrorMessageTable ErrorMessagesSpanish = {};
extern __attribute__((weak)) constinit nuxDVDErrorMessageTable ErrorMessagesItalian = {};
// English from load, so a table is in place before DVDInitErrorChecking chooses by language.
constinit const Message* ErrorMessages = ErrorMessagesEnglish;

constinit int g_zlRenderDevice_error = zlRenderDeviceError_None;
constinit zlRenderDeviceBase* error_renderDevice = nullptr;
