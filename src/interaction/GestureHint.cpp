#include "interaction/GestureHint.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "audio/VoicePlayer.h"
#include "interaction/Drag.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nodes/Button.h"
#include "platform/nodes/Collider2D.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Easing.h"

namespace fizzy {

FZ_REGISTER(HintMove) {
  t.field("from", &HintMove::from)
      .field("to", &HintMove::to)
      .field("at", &HintMove::at)
      .field("voice", &HintMove::voice);
}

FZ_REGISTER(GestureHint) {
  t.field("moves", &GestureHint::moves)
      .field("hand", &GestureHint::hand, fz::required)
      .field("stepIndicator", &GestureHint::stepIndicator)
      .field("takeTurns", &GestureHint::takeTurns)
      .field("patience", &GestureHint::patience)
      .field("clearerAfter", &GestureHint::clearerAfter)
      .check([](const GestureHint& hint, std::vector<std::string>& problems) {
        // The anchor carries the hand to the fingertip's place: the hand must ride on it.
        if (const fz::GameObject* hand = hint.hand.get();
            hand && hand->transform().parent() != &hint.transform())
          problems.push_back("\"hand\" must be a child of the hint's own object");
        if (hint.moves.empty()) problems.push_back("\"moves\" is empty: the hint shows nothing");
        for (std::size_t i = 0; i < hint.moves.size(); ++i) {
          const HintMove& m = hint.moves[i];
          const bool drag = m.from && m.to && !m.at;
          const bool tap = m.at && !m.from && !m.to;
          if (!drag && !tap)
            problems.push_back("\"moves\"[" + std::to_string(i) +
                               "] needs either \"from\" and \"to\" (a drag) or \"at\" (a tap)");
        }
      });
}

namespace {

constexpr float kWorldPerPixel = 0.01f;
// A drag's pass, in seconds: press on the item, carry it to the target, let go there, come back.
constexpr float kPress = 0.5f;
constexpr float kCarry = 1.1f;
constexpr float kLetGo = 0.4f;
constexpr float kBack = 0.8f;
constexpr float kPressDepth = 22 * kWorldPerPixel;
// A tap's pass: rest on the thing, press it down, let it up.
constexpr float kTapRest = 0.35f;
constexpr float kTapDown = 0.15f;
constexpr float kTapUp = 0.25f;
constexpr float kTapDepth = 34 * kWorldPerPixel;
// Clearer: the hand grows to this size over this long.
constexpr float kClearerScale = 1.3f;
constexpr float kGrowSeconds = 0.5f;
// The view, in world units: an item outside it is not waiting (it waits to slide in).
constexpr float kHalfWidth = 9.6f;
constexpr float kHalfHeight = 5.4f;

float smooth(float t) {
  return fz::ease(fz::Ease::InOutSine, std::clamp(t, 0.0f, 1.0f));
}

bool inView(const fz::GameObject& object) {
  const fz::Vec3 p = object.transform().position();
  return std::fabs(p.x) <= kHalfWidth && std::fabs(p.y) <= kHalfHeight;
}

// Whether the object carries a T, and whether one of them is enabled: read every frame for
// every move, so without making a list of them.
struct Found {
  bool any = false;
  bool anyOn = false;
};
template <class T>
Found findOn(const fz::GameObject& object) {
  Found found;
  for (const auto& component : object.components()) {
    if (!dynamic_cast<const T*>(component.get())) continue;
    found.any = true;
    found.anyOn = found.anyOn || component->enabled();
  }
  return found;
}

bool anyShapeOn(const fz::GameObject& object) {
  return findOn<fz::Collider2D>(object).anyOn;
}

bool canBeTaken(const fz::GameObject* item) {
  if (!item || !item->activeInHierarchy() || !inView(*item)) return false;
  const Drag* drag = item->getComponent<Drag>();
  return drag && drag->enabled() && anyShapeOn(*item);
}

bool takesItems(const fz::GameObject* target) {
  if (!target || !target->activeInHierarchy()) return false;
  const Found shapes = findOn<fz::Collider2D>(*target);
  return !shapes.any || shapes.anyOn;
}

bool canBeTapped(const fz::GameObject* thing) {
  if (!thing || !thing->activeInHierarchy() || !inView(*thing)) return false;
  const fz::Button* button = thing->getComponent<fz::Button>();
  return button && button->enabled() && button->interactable;
}

bool heldByTheChild(const HintMove& move) {
  const fz::GameObject* item = move.from.get();
  const Drag* drag = item ? item->getComponent<Drag>() : nullptr;
  return drag && drag->isColide;
}

fz::Vec3 placeOf(const fz::Handle<fz::GameObject>& object) {
  return object ? object->transform().position() : fz::Vec3{};
}

}  // namespace

bool GestureHint::waits(const HintMove& move) {
  if (move.at) return canBeTapped(move.at.get());
  return canBeTaken(move.from.get()) && takesItems(move.to.get());
}

void GestureHint::Update() {
  const float dt = engine().time().deltaTime;
  noteRightMoves();
  const bool seen = handSeen();
  // A step's indicator that its step hides has nothing to look for; a hand of the hint's own
  // counts its patience whether it shows or not.
  const int waiting = seen || !stepIndicator ? waitingMove() : -1;
  if (waiting >= 0) waited_ += dt;
  const int move = moveToShow(waiting);
  if (!seen || move < 0 || (!stepIndicator && waited_ < patience)) return hideHand();
  showMove(move, waiting >= 0, dt);
}

// A step's indicator shows whenever its step shows it: with no move waiting (its item still on
// its way) it rests where it last pointed. A hand of the hint's own shows only a waiting move.
int GestureHint::moveToShow(int waiting) const {
  if (waiting >= 0 || !stepIndicator || moves.empty()) return waiting;
  return std::max(shownMove_, 0);
}

void GestureHint::hideHand() {
  showing_ = false;
  shownFor_ = 0;
  pass_ = 0;
  place(fingertip(), 0);
}

void GestureHint::showMove(int move, bool moving, float dt) {
  // A new showing, or another step's move, starts its pass on the item; taking turns is not a
  // right move.
  if (!showing_ || move != shownMove_) {
    pass_ = 0;
    if (showing_ && !takeTurns) shownFor_ = 0;
  }
  const bool wasClearer = clearer();
  showing_ = true;
  shownMove_ = move;
  shownFor_ += dt;
  if (!moving) {
    pass_ = 0;  // nothing to show the way to yet: the hand rests on the item
  } else if (heldByTheChild(moves[move])) {
    pass_ = kPress + kCarry + kLetGo;  // once let go, the hand comes back from the target
  } else if ((pass_ += dt) >= passSeconds()) {
    pass_ = 0;
    if (takeTurns) shownMove_ = nextTurn();
  }
  const float grown = smooth((shownFor_ - clearerAfter) / kGrowSeconds);
  place(moving ? pointOnPass() : restPoint(), 1 + (kClearerScale - 1) * grown);
  if (moving) say(shownMove_, !wasClearer && clearer());
}

// A line is said as its hand sets off, not while it rests on an item still on its way.
void GestureHint::say(int move, bool grewClearer) {
  if (move < 0 || move >= static_cast<int>(moves.size())) return;
  const std::string& line = moves[move].voice;
  if (line.empty()) return;
  if (said_.insert(line).second || grewClearer) speak(line);
}

// The move to show: one whose item the child holds, else the last waiting one, or in turn.
int GestureHint::waitingMove() const {
  const int count = static_cast<int>(moves.size());
  for (int i = 0; i < count; ++i)
    if (heldByTheChild(moves[i]) && waits(moves[i])) return i;
  if (takeTurns)
    return shownMove_ >= 0 && shownMove_ < count && waits(moves[shownMove_]) ? shownMove_
                                                                             : nextTurn();
  for (int i = count - 1; i >= 0; --i)
    if (waits(moves[i])) return i;
  return -1;
}

// The first waiting move after the one shown, going round; -1 when none waits.
int GestureHint::nextTurn() const {
  const int count = static_cast<int>(moves.size());
  for (int step = 1; step <= count; ++step) {
    const int i = ((shownMove_ < 0 ? -1 : shownMove_) + step) % count;
    if (waits(moves[i])) return i;
  }
  return -1;
}

// A move's item (or thing to tap) that leaves play was a right move: the patience starts again.
void GestureHint::noteRightMoves() {
  int inPlay = 0;
  for (const HintMove& m : moves) {
    const fz::GameObject* item = m.at ? m.at.get() : m.from.get();
    if (item && item->activeInHierarchy()) ++inPlay;
  }
  if (inPlay < movesInPlay_) {
    waited_ = 0;
    if (!stepIndicator) shownFor_ = 0;
  }
  movesInPlay_ = inPlay;
}

// The hand's own state: active, and its picture on (an item's `ind` is hidden by its picture).
bool GestureHint::handSeen() const {
  const fz::GameObject* picture = hand.get();
  if (!picture || !picture->activeInHierarchy()) return false;
  const Found sprites = findOn<fz::SpriteRenderer>(*picture);
  const Found images = findOn<fz::Image>(*picture);
  return (!sprites.any && !images.any) || sprites.anyOn || images.anyOn;
}

const HintMove* GestureHint::shown() const {
  if (!showing_ || shownMove_ < 0 || shownMove_ >= static_cast<int>(moves.size())) return nullptr;
  return &moves[shownMove_];
}

fz::Vec3 GestureHint::restPoint() const {
  const HintMove* m = shown();
  if (!m && !moves.empty()) m = &moves[std::max(shownMove_, 0)];
  if (!m) return fingertip();
  return placeOf(m->at ? m->at : m->from);
}

fz::Vec3 GestureHint::turnPoint() const {
  const HintMove* m = shown();
  return m && !m->at ? placeOf(m->to) : restPoint();
}

fz::Vec3 GestureHint::fingertip() const {
  return transform().position();
}

bool GestureHint::clearer() const {
  return showing_ && shownFor_ >= clearerAfter;
}

float GestureHint::passSeconds() const {
  const HintMove* m = shown();
  if (m && m->at) return kTapRest + kTapDown + kTapUp;
  return kPress + kCarry + kLetGo + kBack;
}

fz::Vec3 GestureHint::pointOnPass() const {
  const HintMove* m = shown();
  const fz::Vec3 rest = restPoint();
  if (!m) return rest;
  float t = pass_;
  if (m->at) {  // down and up
    const float down = t < kTapRest              ? 0
                       : t < kTapRest + kTapDown ? smooth((t - kTapRest) / kTapDown)
                                                 : 1 - smooth((t - kTapRest - kTapDown) / kTapUp);
    return rest - fz::Vec3{0, kTapDepth * down, 0};
  }
  const fz::Vec3 target = turnPoint();
  if (heldByTheChild(*m)) return target;
  if (t < kPress) {
    const float press = std::sin(std::numbers::pi_v<float> * t / kPress);
    return rest - fz::Vec3{0, kPressDepth * press, 0};
  }
  if ((t -= kPress) < kCarry) return fz::lerp(rest, target, smooth(t / kCarry));
  if ((t -= kCarry) < kLetGo) return target;
  return fz::lerp(target, rest, smooth((t - kLetGo) / kBack));
}

void GestureHint::place(fz::Vec3 world, float scale) {
  fz::Transform& anchor = transform();
  const fz::Vec3 now = anchor.position();
  if (now.x != world.x || now.y != world.y) anchor.setPosition({world.x, world.y, now.z});
  const fz::Vec3 size = anchor.localScale();
  if (size.x != scale || size.y != scale) anchor.setLocalScale({scale, scale, size.z});
}

}  // namespace fizzy
