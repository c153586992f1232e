/*
 * Walks the libraries loaded at the time of the call and asks the loader to pin each named one, so
 * it must run while the driver is loaded.
 */
#include "platform/sdl/LibraryPins.h"

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
#include <dlfcn.h>
#include <link.h>

#include <cstddef>
#endif

namespace fz {

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)

void keepLoadedLibrariesForLeakCheck() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        if (info->dlpi_name && info->dlpi_name[0]) {
          // Already loaded (RTLD_NOLOAD): this only marks it never to be unloaded.
          void* handle = dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
          // Gives back the reference just taken; the no-delete mark outlives it.
          if (handle) dlclose(handle);
        }
        return 0;
      },
      nullptr);
}

#else

void keepLoadedLibrariesForLeakCheck() {}

#endif

}  // namespace fz
