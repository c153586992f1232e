#pragma once
#include <functional>
#include <string>

namespace fz {

class Trace;

// Phone-like device services the game asks for. The backend decides how each is carried out;
// every request also leaves its trace line.
class Device {
 public:
  explicit Device(Trace& trace) : trace_(trace) {}

  static constexpr int kSleepNever = -1;
  int sleepTimeout = 0;
  bool multiTouchEnabled = true;
  bool networkReachable = true;  // --offline clears it
  // Set by a backend whose device has the store's own app (a phone): the rate buttons open the
  // app's link there, and the store's web page everywhere else.
  bool hasStoreApp = false;

  void vibrate();
  // False, with the reason in `why`, when nothing on this device could open the address (no
  // browser, or none that the backend can reach).
  bool openURL(const std::string& url, std::string* why = nullptr);
  void quit();
  bool quitRequested() const { return quitRequested_; }
  // Makes sure a folder of the content ("sounds/voice/de") is at hand, and answers whether it is
  // yet. A web page downloads some folders only when the game first asks for them (a language's
  // voice, for the language in use): false while that download runs, or after it failed (asking
  // again tries again). Everywhere else the content folder holds them all: true at once. No
  // trace line: where the content comes from is the device's affair, not the game's.
  bool fetchContent(const std::string& folder);

  // Hooks a window backend sets to do the real thing (rumble, open a browser). onOpenURL answers
  // whether the address opened, and why not when it did not.
  std::function<void()> onVibrate;
  std::function<bool(const std::string& url, std::string& why)> onOpenURL;
  // Set by a backend that fetches content on demand (the web page's); answers as fetchContent.
  std::function<bool(const std::string& folder)> onFetchContent;

 private:
  Trace& trace_;
  bool quitRequested_ = false;
};

}  // namespace fz
