#ifdef __EMSCRIPTEN__
#include "platform/sdl/web/WebStoreSync.h"

#include <emscripten.h>

namespace fz {

namespace {

// clang-format off
// The folder's state as one string: every file's path, size and time of last change. The
// folder holds a handful of files, so a look every frame costs next to nothing.
EM_JS(void, syncWhenChanged, (), {
  const root = "/libsdl";
  if (!FS.analyzePath(root).exists) return;
  const parts = [];
  const visit = dir => {
    for (const name of FS.readdir(dir)) {
      if (name === "." || name === "..") continue;
      const path = dir + "/" + name;
      const st = FS.stat(path);
      if (FS.isDir(st.mode)) visit(path);
      else parts.push(path + ":" + st.size + ":" + st.mtime.getTime());
    }
  };
  visit(root);
  const state = parts.join("|");
  const sync = Module.fizzyStoreSync || (Module.fizzyStoreSync = {seen: "", busy: false, again: false});
  if (state === sync.seen) return;
  sync.seen = state;
  const copy = () => {
    sync.busy = true;
    FS.syncfs(false, error => {
      sync.busy = false;
      if (error) console.error("Fizzy Lab could not keep the progress in this browser: " + error);
      else if (Module.onProgressSaved) Module.onProgressSaved();
      if (sync.again) { sync.again = false; copy(); }
    });
  };
  if (sync.busy) sync.again = true;
  else copy();
});
// clang-format on

}  // namespace

void WebStoreSync::afterFrame() {
  syncWhenChanged();
}

}  // namespace fz

#endif  // __EMSCRIPTEN__
