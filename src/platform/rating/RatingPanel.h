#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace fz {

class Button;
class GameObject;

// The rating pop-up on the screen: a card over a dimmed screen that asks whether the player
// likes the game ("Rate now", "Later", "No, thanks"). It sits on the root of its own canvas in the
// persistent scene, above the scene; its buttons are ordinary buttons bound to the methods below,
// and the dimmed screen behind the card takes every other press, so nothing underneath is touched.
// The choices themselves are RatingPrompt's.
class RatingPanel : public Component {
 public:
  static constexpr int kSortingOrder = 31000;  // over banners, under a full-screen ad

  // Makes the pop-up.
  static RatingPanel& create(Engine& engine, const std::string& title);

  // Button methods.
  void RateNow();
  void Later();
  void NoThanks();

 private:
  void build(const std::string& title);
  GameObject& addPage(const std::string& name);
  Button& addButton(GameObject& parent, const std::string& name, const std::string& labelKey,
                    const std::string& svg, Vec2 size, Vec2 position, float fontSize,
                    const char* method);
};

}  // namespace fz
