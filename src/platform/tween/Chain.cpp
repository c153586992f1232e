#include "platform/tween/Chain.h"

#include "platform/core/Component.h"

namespace fz {

struct Chain::State {
  Handle<Component> owner;
  std::vector<Link> links;
  std::size_t next = 0;
  TweenCallback linkTweenDone;  // the waited-on tween's own completion callback, if it had one
  std::vector<TweenCallback> atEnd;

  bool ownerAlive() const { return owner.alive(); }
};

Chain::Chain(Handle<Component> owner) : state_(std::make_shared<State>()) {
  state_->owner = std::move(owner);
}

Chain Chain::add(Link link) {
  state_->links.push_back(std::move(link));
  return Chain(std::move(state_));
}

Chain Chain::link(Tween tween) && {
  return add({nullptr, std::move(tween), {}});
}
Chain Chain::link(TweenCallback actions, Tween tween) && {
  return add({std::move(actions), std::move(tween), {}});
}
Chain Chain::link(TweenCallback actions) && {
  return add({std::move(actions), std::nullopt, {}});
}

Chain Chain::along(Tween tween) && {
  if (state_->links.empty()) state_->links.push_back({});
  state_->links.back().alongside.push_back(std::move(tween));
  return Chain(std::move(state_));
}

Chain Chain::atEnd(TweenCallback actions) && {
  state_->atEnd.push_back(std::move(actions));
  return Chain(std::move(state_));
}

void Chain::run() && {
  if (state_) runFrom(state_);
  state_.reset();
}

// Runs links until one starts a tween to wait on. The tween's completion holds the only lasting
// reference to the chain, so a killed or dropped tween lets the whole chain go.
void Chain::runFrom(const std::shared_ptr<State>& state) {
  State& s = *state;
  while (s.next < s.links.size()) {
    if (!s.ownerAlive()) return;
    Link& link = s.links[s.next++];
    if (link.actions) link.actions();
    for (Tween& alongside : link.alongside) std::move(alongside).play();
    link.alongside.clear();
    if (!link.tween) continue;
    Tween tween = std::move(*link.tween);
    link.tween.reset();
    s.linkTweenDone = std::move(tween.onComplete_);
    tween.onComplete([state] { tweenEnded(state); });
    std::move(tween).play();  // a dead target starts nothing: the chain ends here
    return;
  }
  if (!s.ownerAlive()) return;
  std::vector<TweenCallback> ends = std::move(s.atEnd);
  s.atEnd.clear();
  for (TweenCallback& end : ends) end();
}

void Chain::tweenEnded(const std::shared_ptr<State>& state) {
  if (!state->ownerAlive()) return;
  if (state->linkTweenDone) {
    TweenCallback done = std::move(state->linkTweenDone);
    done();
  }
  runFrom(state);
}

Chain chain(Component& owner) {
  return Chain(Handle<Component>(&owner));
}
Chain chain(Handle<Component> owner) {
  return Chain(std::move(owner));
}

}  // namespace fz
