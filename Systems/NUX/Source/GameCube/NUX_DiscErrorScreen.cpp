#include "NUX_DiscErrorScreen.h"

namespace
{
void DisplayNothing(int) {}
}  // namespace

constinit nuxDVDErrorDisplay DisplayDVDError = DisplayNothing;

constinit nuxDVDErrorMessageTable ErrorMessagesEnglish = {};
constinit nuxDVDErrorMessageTable ErrorMessagesGerman = {};
constinit nuxDVDErrorMessageTable ErrorMessagesFrench = {};
constinit nuxDVDErrorMessageTable ErrorMessagesSpanish = {};
constinit nuxDVDErrorMessageTable ErrorMessagesItalian = {};
constinit const char** ErrorMessages = ErrorMessagesEnglish;

constinit int g_zlRenderDevice_error = zlRenderDeviceError_None;
constinit zlRenderDeviceBase* error_renderDevice = nullptr;
