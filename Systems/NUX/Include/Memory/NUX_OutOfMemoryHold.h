#pragma once

/// Running out of memory holds the program in `nux_spin` while this word is `nuxSpin_Hold`; only a debugger
/// changes it. After a hold it goes back to `nuxSpin_Hold` unless it is `nuxSpin_PassAlways`, which lets every
/// later hold pass at once.
enum nuxSpinState
{
    nuxSpin_Hold = 0,
    nuxSpin_PassOnce = 1,
    nuxSpin_PassAlways = 2,
};

extern constinit volatile int g_nuxSpinContinue;

/// The hold; yields on every turn, so the run can still end.
void nux_spin();
