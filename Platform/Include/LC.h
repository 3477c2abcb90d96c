#pragma once

// The processor's locked cache.

extern "C"
{
    void LCDisable();
}
