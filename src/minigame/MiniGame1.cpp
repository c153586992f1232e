#include "minigame/MiniGame1.h"

#include "audio/AudioManager.h"
#include "audio/VoicePlayer.h"
#include "flow/LoadingScene.h"
#include "flow/SceneIndex.h"
#include "interaction/Drag.h"
#include "interaction/Kit.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nodes/Collider2D.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Tween.h"

namespace fizzy {

namespace {
constexpr float kSlideInX = 1;  // world units
constexpr float kSlideInSeconds = 3;

// The game tells its items and its slots by these tags.
constexpr const char* kItemTag = "Objects";
constexpr const char* kSlotTag = "Match";

fz::Image* pictureOf(const fz::GameObject& slot) {
  fz::Transform* first = slot.transform().child(0);
  return first ? first->gameObject().getComponent<fz::Image>() : nullptr;
}

std::string quoted(const std::string& text) {
  return "\"" + text + "\"";
}

std::vector<const MiniGame1*> slotsOf(const fz::Scene& scene) {
  std::vector<const MiniGame1*> slots;
  scene.forEachObject(
      [&](fz::GameObject& object) {
        if (const MiniGame1* slot = object.getComponent<MiniGame1>()) slots.push_back(slot);
      },
      true);
  return slots;
}

// What the item lacks to be matched at all, or "".
std::string unmatchable(const fz::GameObject& item) {
  if (item.tag != kItemTag)
    return "is tagged " + quoted(item.tag) + ", not " + quoted(kItemTag) + ": it never matches";
  if (!item.getComponent<Drag>()) return "has no Drag: it never matches";
  if (!item.getComponent<fz::BoxCollider2D>()) return "has no box trigger shape";
  return {};
}

// The items of `Objects` that some tagged slot takes; each bad entry is a problem.
int matchableItems(const MiniGame1& first, const std::vector<const MiniGame1*>& slots,
                   std::vector<std::string>& problems) {
  int count = 0;
  for (std::size_t i = 0; i < first.Objects.size(); ++i) {
    const std::string entry = "\"Objects\"[" + std::to_string(i) + "]";
    const fz::GameObject* item = first.Objects[i].get();
    if (!item) {
      problems.push_back(entry + " is not set");
      continue;
    }
    if (const std::string why = unmatchable(*item); !why.empty()) {
      problems.push_back(entry + " (" + item->path() + ") " + why);
      continue;
    }
    const int code = item->getComponent<Drag>()->Matcher;
    for (const MiniGame1* slot : slots)
      if (slot->gameObject().tag == kSlotTag && slot->Matching == code) {
        ++count;
        break;
      }
  }
  return count;
}

// What leaves the child stuck: a slot that cannot take or show a match, an item that never
// matches, fewer items that match a slot than the game needs to be won. The slots share their
// items: the scene's first slot speaks for them.
void checkSlot(const MiniGame1& slot, std::vector<std::string>& problems) {
  const fz::GameObject& object = slot.gameObject();
  if (!pictureOf(object))
    problems.push_back("a matching slot needs a first child with a UI image (its picture)");
  if (object.tag != kSlotTag)
    problems.push_back("a matching slot is tagged " + quoted(kSlotTag) + ", this one " +
                       quoted(object.tag) + ": it never matches");
  if (!object.getComponent<fz::Collider2D>())
    problems.push_back("a matching slot needs a trigger shape to meet the items");
  const auto slots = slotsOf(object.scene());
  if (slots.front() != &slot) return;
  if (const int count = matchableItems(slot, slots, problems); count < MiniGame1::kMatchesToWin)
    problems.push_back("the game is won at " + std::to_string(MiniGame1::kMatchesToWin) +
                       " matches, but only " + std::to_string(count) +
                       " of its \"Objects\" match a slot");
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
      .check(checkSlot);
}

void MiniGame1::Start() {
  dragmanager = engine().findObjectOfType<Drag>();
  // The game's line stands on its panel as the pictures slide in; the first slot says it.
  if (slotsOf(gameObject().scene()).front() == this) speak(kLine);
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
  return drag && item.tag == kItemTag && gameObject().tag == kSlotTag && drag->Matcher == Matching;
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
