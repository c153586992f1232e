#include "minigame/MiniGame1.h"

#include "audio/AudioManager.h"
#include "flow/LoadingScene.h"
#include "flow/SceneIndex.h"
#include "interaction/Drag.h"
#include "interaction/Kit.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nodes/Collider2D.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Tween.h"

namespace fizzy {

namespace {
constexpr float kSlideInX = 1;  // world units
constexpr float kSlideInSeconds = 3;

fz::Image* pictureOf(const fz::GameObject& slot) {
  fz::Transform* first = slot.transform().child(0);
  return first ? first->gameObject().getComponent<fz::Image>() : nullptr;
}
}  // namespace

// The slide-in and the button need their objects; the picture a match reveals is the slot's
// first child.
FZ_REGISTER(MiniGame1) {
  t.field("Matching", &MiniGame1::Matching)
      .field("next", &MiniGame1::next, fz::required)
      .field("moveit", &MiniGame1::moveit, fz::required)
      .field("panel", &MiniGame1::panel)
      .field("fireWorks", &MiniGame1::fireWorks)
      .field("Objects", &MiniGame1::Objects)
      .method("Home", &MiniGame1::Home)
      .check([](const MiniGame1& slot, std::vector<std::string>& problems) {
        if (!pictureOf(slot.gameObject()))
          problems.push_back("a matching slot needs a first child with a UI image (its picture)");
      });
}

void MiniGame1::Start() {
  dragmanager = engine().findObjectOfType<Drag>();
  fz::GameObject* slider = moveit.get();
  if (!slider) return slideInEnded();  // nothing to wait for: the items are usable at once
  fz::moveX(*slider, kSlideInX, kSlideInSeconds)
      .onComplete([self = fz::Handle<MiniGame1>(this)] {
        if (MiniGame1* slot = self.get()) slot->slideInEnded();
      })
      .play();
}

void MiniGame1::slideInEnded() {
  hide(panel);
  for (const auto& item : Objects)
    if (fz::GameObject* object = item.get()) enableShape(object);
}

void MiniGame1::OnTriggerEnter2D(fz::Collider2D& other) {
  fz::GameObject& item = other.gameObject();
  engine().log().info("check : " + item.name);
  if (matches(item)) match(item);
  // Checked on every contact, right or wrong: at exactly five the game is won (again).
  const Drag* counter = dragmanager.get();
  if (counter && counter->MatchCounter == kMatchesToWin) {
    playSound("play");
    engine().log().info("yoo");
    show(next);
  }
}

// An item without a Drag never matches.
bool MiniGame1::matches(const fz::GameObject& item) const {
  const Drag* drag = item.getComponent<Drag>();
  return drag && item.tag == "Objects" && gameObject().tag == "Match" && drag->Matcher == Matching;
}

void MiniGame1::match(fz::GameObject& item) {
  playEffect(fireWorks);
  playSound("Clicked");
  if (Drag* counter = dragmanager.get()) ++counter->MatchCounter;
  if (auto* box = item.getComponent<fz::BoxCollider2D>()) box->setEnabled(false);
  hide(item);
  revealPicture();
}

void MiniGame1::revealPicture() {
  if (fz::Image* picture = pictureOf(gameObject())) picture->setEnabled(true);
}

void MiniGame1::Home() {
  playSound("Clicked");
  LoadingScene::goTo(engine(), scenes::kSelection);
}

}  // namespace fizzy
