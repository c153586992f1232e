#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace fz {

class Button;
class GameObject;
class Text;

// The grown-up gate on the screen: a card over a dimmed screen with "Ask a grown-up", the sum,
// the answer typed so far and a number pad (0 to 9, erase, enter), and a close button. It sits
// on the root of its own canvas in the persistent scene, above the scene and the rating pop-up;
// the dimmed screen takes every press off the card, so nothing underneath is touched. What the
// keys mean is GrownUpGate's.
class GrownUpGatePanel : public Component {
 public:
  static constexpr int kSortingOrder = 31500;  // over the rating pop-up, under a full-screen ad

  static GrownUpGatePanel& create(Engine& engine);

  void showQuestion(const std::string& question, const std::string& typed);
  void showTyped(const std::string& typed);
  // The pause after a wrong answer: the pad is out of use until the next question.
  void showWaiting();
  // A wrong answer: the number typed goes and the pad is out of use while the card shakes.
  void showWrong();
  // After the right answer, an address that nothing on the device could open: the card says so
  // and shows the address for the grown-up to type; only the close button is left.
  void showUnopened(const std::string& url);
  // The card's side-to-side "no", `seconds` into the shake; it dies away to rest.
  void shakeAt(double seconds);

  // Button methods.
  void Key(int digit);
  void Erase();
  void Enter();
  void Close();

 private:
  void build();
  Button& addButton(GameObject& parent, const std::string& name, const std::string& svg, Vec2 size,
                    Vec2 position, const char* method, int argument = 0);
  void setPadInUse(bool inUse);
  void moveCard(float offsetX);

  Handle<Text> question_;
  Handle<Text> answer_;
  Handle<Text> ask_;
  Handle<Text> address_;
  Handle<GameObject> answerBox_;
  Handle<GameObject> pad_;
  Handle<GameObject> backdrop_;
  float cardOffset_ = 0;  // how far the shake has moved the card and all on it
};

}  // namespace fz
