/*
 * Defines one shared pointer to a bool, null until other code sets it.
 */
#include "NUX_FontNameSwitch.h"

constinit bool* g_nuxConvertFontsToLowercase = nullptr;
