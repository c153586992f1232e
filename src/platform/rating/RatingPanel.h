#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace fz {

class Button;
class GameObject;
class Text;
struct GrownUpQuestion;

// The rating pop-up on the screen: a card over a dimmed screen that asks whether the player
// likes the game ("Rate now", "Later", "No, thanks"), and, after "Rate now", the grown-up's
// question with its three answers. It sits on the root of its own canvas in the persistent
// scene, above the scene; its buttons are ordinary buttons bound to the methods below, and the
// dimmed screen behind the card takes every other press, so nothing underneath is touched.
// The choices themselves are RatingPrompt's.
class RatingPanel : public Component {
 public:
  static constexpr int kSortingOrder = 31000;  // over banners, under a full-screen ad

  // Makes the pop-up, showing its first page.
  static RatingPanel& create(Engine& engine, const std::string& title);

  // Turns to the grown-up's question.
  void showQuestion(const GrownUpQuestion& question);
  bool questionShown() const;

  // Button methods.
  void RateNow();
  void Later();
  void NoThanks();
  void Answer(int index);

 private:
  void build(const std::string& title);
  GameObject& addPage(const std::string& name);
  Button& addButton(GameObject& parent, const std::string& name, const std::string& label,
                    const std::string& svg, Vec2 size, Vec2 position, float fontSize,
                    const char* method, int argument = 0);

  Handle<GameObject> askPage_;
  Handle<GameObject> questionPage_;
  Handle<Text> questionText_;
  Handle<Text> answerTexts_[3];
};

}  // namespace fz
