/*
 * Matches extension ids by exact, case-sensitive text; neither may be null.
 */
#include "ZL_RenderDeviceExtension.h"

#include <cstring>

bool zlRenderDeviceExtension::CompareExtensionID(const char* a, const char* b)
{
    return std::strcmp(a, b) == 0;
}
