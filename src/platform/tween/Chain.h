#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/tween/Tween.h"

namespace fz {

class Component;

// A chain of tweens written flat, in running order: each link is its instant actions and the
// tween whose end starts the next link. The first link runs at run(); each later one in the
// frame the previous link's tween ends. A step list "1.a, 1.b, 1.c" reads line by line:
//
//   chain(*this)
//       .link(localMove(item, {-105, 154, 0}, 0.7f))                       // 1.a
//       .link([] { playSound("asset move"); },                             // 1.b
//             localRotate(item, {0, 0, -65}, 0.7f))
//       .link([m] { playSound("glue"); }, localMove(item, {194, -341, 0}, 1.0f))
//       .along(fill(glue, 1, 1.0f))                                        // 1.c, alongside
//       .link([m] { arm(m->Indicator, m->GlueGun); })                      // 1.d
//       .run();
//
// Forgetting run() does not compile: a Chain must not be dropped.
// Capture by value (handles, not references to locals): the links run long after the function
// returned. Pieces that several chains share are functions from Chain to Chain, joined with
// then(); atEnd() adds what runs once the last link has run.
//
// A chain stops for good, without running its remaining links (nor its atEnd), when its owner
// is destroyed, when the tween it waits on loses its target (destroyed, scene unloaded), or when
// that tween is killed (killTweens on its target).
class [[nodiscard]] Chain {
 public:
  explicit Chain(Handle<Component> owner);

  // A link that only tweens; the next link starts when the tween ends.
  Chain link(Tween tween) &&;
  // Instant actions, then the tween whose end starts the next link.
  Chain link(TweenCallback actions, Tween tween) &&;
  // Instant actions only; the next link, if any, follows at once.
  Chain link(TweenCallback actions) &&;
  // A tween that starts together with the last link (after its actions) and runs alongside it;
  // nothing waits for it. Several may run alongside one link.
  Chain along(Tween tween) &&;
  // Runs once, right after the last link has run (its tween, if any, ended).
  Chain atEnd(TweenCallback actions) &&;
  // A shared piece of chain: `piece(std::move(chain))` returning the longer chain.
  template <class Piece>
  Chain then(Piece&& piece) && {
    return std::forward<Piece>(piece)(std::move(*this));
  }

  // Runs the first link now.
  void run() &&;

 private:
  struct Link {
    TweenCallback actions;
    std::optional<Tween> tween;
    std::vector<Tween> alongside;
  };
  struct State;
  explicit Chain(std::shared_ptr<State> state) : state_(std::move(state)) {}
  Chain add(Link link);
  static void runFrom(const std::shared_ptr<State>& state);
  static void tweenEnded(const std::shared_ptr<State>& state);

  std::shared_ptr<State> state_;
};

// A chain owned by a component: its links run only while the component lives.
Chain chain(Component& owner);
Chain chain(Handle<Component> owner);

}  // namespace fz
