#pragma once
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace fz {

// A `void()` callable kept inside a tween's record: callables up to kInlineBytes (a game
// lambda capturing a few handles and pointers) live in the record itself, so starting and
// finishing a tween allocates nothing; a larger one goes to the heap. (std::function here keeps
// only trivially copyable callables of 16 bytes in place, which a lambda holding a Handle is
// not.) Move-only, so a callable may own what it captures.
class TweenCallback {
 public:
  static constexpr std::size_t kInlineBytes = 48;

  TweenCallback() = default;
  TweenCallback(std::nullptr_t) {}
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TweenCallback> &&
                                              std::is_invocable_r_v<void, std::decay_t<F>&>>>
  TweenCallback(F&& f) {  // NOLINT: converting, like std::function
    using Callable = std::decay_t<F>;
    if constexpr (fitsInline<Callable>()) {
      ::new (static_cast<void*>(storage_)) Callable(std::forward<F>(f));
      ops_ = &inlineOps<Callable>;
    } else {
      ::new (static_cast<void*>(storage_)) Callable*(new Callable(std::forward<F>(f)));
      ops_ = &heapOps<Callable>;
    }
  }

  TweenCallback(TweenCallback&& other) noexcept { takeFrom(other); }
  TweenCallback& operator=(TweenCallback&& other) noexcept {
    if (this != &other) {
      reset();
      takeFrom(other);
    }
    return *this;
  }
  TweenCallback(const TweenCallback&) = delete;
  TweenCallback& operator=(const TweenCallback&) = delete;
  ~TweenCallback() { reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  void operator()() { ops_->invoke(storage_); }

  void reset() {
    if (ops_) ops_->destroy(storage_);
    ops_ = nullptr;
  }

 private:
  struct Ops {
    void (*invoke)(void* storage);
    void (*moveTo)(void* from, void* to);  // leaves `from` destroyed
    void (*destroy)(void* storage);
  };

  template <class C>
  static constexpr bool fitsInline() {
    return sizeof(C) <= kInlineBytes && alignof(C) <= alignof(std::max_align_t) &&
           std::is_nothrow_move_constructible_v<C>;
  }

  template <class C>
  static constexpr Ops inlineOps = {[](void* s) { (*std::launder(static_cast<C*>(s)))(); },
                                    [](void* from, void* to) {
                                      C* source = std::launder(static_cast<C*>(from));
                                      ::new (to) C(std::move(*source));
                                      source->~C();
                                    },
                                    [](void* s) { std::launder(static_cast<C*>(s))->~C(); }};

  template <class C>
  static constexpr Ops heapOps = {
      [](void* s) { (**std::launder(static_cast<C**>(s)))(); },
      [](void* from, void* to) { ::new (to) C*(*std::launder(static_cast<C**>(from))); },
      [](void* s) { delete *std::launder(static_cast<C**>(s)); }};

  void takeFrom(TweenCallback& other) noexcept {
    if (!other.ops_) return;
    other.ops_->moveTo(other.storage_, storage_);
    ops_ = other.ops_;
    other.ops_ = nullptr;
  }

  alignas(std::max_align_t) unsigned char storage_[kInlineBytes];
  const Ops* ops_ = nullptr;
};

}  // namespace fz
