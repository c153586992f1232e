#pragma once
#include <memory>

namespace fz {

// Base of everything a handle can point at. The life token dies with the object, so every
// handle to it then reads as empty instead of dangling.
class Tracked {
 public:
  Tracked() : life_(std::make_shared<char>(0)) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() = default;

  const std::shared_ptr<char>& lifeToken() const { return life_; }

 private:
  std::shared_ptr<char> life_;
};

// A weak reference to a scene object or component: empty once the target is destroyed (at the
// end of the frame of its Destroy, or when its scene is unloaded). Keep these, never raw pointers,
// in anything that outlives one call: editor-set fields, tween targets, callback captures.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : ptr_(target) {
    if (target) life_ = target->lifeToken();
  }
  template <class U>
  Handle(const Handle<U>& other) : ptr_(other.get()) {
    if (ptr_) life_ = other.life();
  }

  T* get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }
  const std::weak_ptr<char>& life() const { return life_; }

  friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
  friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> life_;
};

}  // namespace fz
