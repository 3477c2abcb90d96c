#pragma once

#include "NUX_String.h"

#include <cstdint>

/// The bits of a saved state's flags.
enum peStateFlag : int32_t
{
    peStateFlag_AfterCurrent = 1,  // switch back only once the current screen has moved out
};

/// A screen and its focused item, saved for going back.
class peState
{
public:
    peState() = default;
    peState(const nuxString& screen, const nuxString& item) : m_screenName(screen), m_focusedItemName(item) {}

    int32_t m_flags = 0;
    nuxString m_screenName;
    nuxString m_focusedItemName;
};
