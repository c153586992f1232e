#pragma once
#ifdef __EMSCRIPTEN__

namespace fz {

// Keeps the player's data folder in the browser's persistent storage. The page mounts
// IndexedDB (Emscripten's IDBFS) over /libsdl, where the per-user data folder lives, and reads
// it back before the game starts; this copies every change back to IndexedDB right after the
// frame in which the store wrote it, so reloading the page, or closing it, loses nothing.
class WebStoreSync {
 public:
  // Call once a frame: starts a copy when a file under the folder changed since the last look
  // (a copy already on its way is followed by another one once it is done).
  void afterFrame();
};

}  // namespace fz

#endif  // __EMSCRIPTEN__
