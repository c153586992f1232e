#pragma once

namespace fz {

// In a build with AddressSanitizer: keeps every shared library loaded now in memory until the
// process ends. Closing the window unloads the display driver (Mesa's), and what the driver keeps
// for the process's lifetime would then be reported at exit as leaks of an unnamed module, which
// no suppression can tell from the game's own. Kept loaded, the driver's memory stays reachable
// and any report names its library. Does nothing in other builds.
void keepLoadedLibrariesForLeakCheck();

}  // namespace fz
