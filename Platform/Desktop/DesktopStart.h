#pragma once

namespace platform
{

/// Shows the picture of nuxhost's console in a window from its first retrace on, paced to real time,
/// unless the run is headless; says so when there is no display (or, on builds without a window, at
/// once).
void StartDesktop();

}  // namespace platform
