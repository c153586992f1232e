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

  void vibrate();
  void openURL(const std::string& url);
  void quit();
  bool quitRequested() const { return quitRequested_; }

  // Hooks a window backend sets to do the real thing (rumble, open a browser).
  std::function<void()> onVibrate;
  std::function<void(const std::string&)> onOpenURL;

 private:
  Trace& trace_;
  bool quitRequested_ = false;
};

}  // namespace fz
