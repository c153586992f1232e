#pragma once
#include <compare>
#include <unordered_map>
#include <vector>

namespace fz {

class Canvas;
class Component;
class Engine;
class GameObject;

// Where something stands in the picture: sorting layer, then order in layer, then the
// depth-first position in the hierarchy (current scene first, then the objects that survive
// loads). A greater key draws later, over a smaller one.
struct DrawKey {
  int layer = 0;
  int order = 0;
  int sequence = -1;
  friend auto operator<=>(const DrawKey&, const DrawKey&) = default;
};

// One thing to draw. `kind` says what `component` is: a SpriteRenderer, an Image, a Text or a
// ParticleSystem.
struct DrawItem {
  enum Kind { Sprite, Image, Text, Particles };

  Component* component = nullptr;
  Kind kind = Sprite;
  int layer = 0;
  int order = 0;
  int sequence = 0;

  DrawKey key() const { return {layer, order, sequence}; }
};

// What is drawn this frame, back to front: every enabled sprite, UI image, UI text and particle
// effect on an active object. Sprites and effects sort by their own layer and order; UI by those
// of its nearest Canvas (itself or an ancestor). UI under a disabled Canvas is not drawn; UI with
// no Canvas above it draws on "Default" at order 0.
// A snapshot: build it, read it, drop it (it holds raw pointers into the scene).
class DrawOrder {
 public:
  explicit DrawOrder(const Engine& engine) : DrawOrder(engine, true) {}

  const std::vector<DrawItem>& items() const { return items_; }

  // Where an object stands for the pointer's hit test: at its own top-most drawable; without one,
  // at the layer and order of its nearest ancestor that draws or holds a Canvas ("Default", 0
  // without either) and its own place in the hierarchy. Objects not drawn (inactive) rank below
  // everything.
  DrawKey rankOf(const GameObject& object) const;

  // The Canvas whose layer and order a UI element on `object` uses: on it or its nearest
  // ancestor; nullptr without one.
  static const Canvas* canvasOf(const GameObject& object);

 private:
  struct ObjectPlace {
    DrawKey rank;
    int childLayer = 0;  // what a child without drawables of its own inherits
    int childOrder = 0;
  };
  friend std::vector<DrawItem> collectDrawOrder(const Engine& engine);
  // Without `withRanks` only the draw list is made: the places rankOf reads are left out.
  DrawOrder(const Engine& engine, bool withRanks);
  void visit(const GameObject& object);
  bool addDrawables(const GameObject& object, DrawKey& top);

  std::vector<DrawItem> items_;
  std::unordered_map<const GameObject*, ObjectPlace> places_;
  int sequence_ = 0;
};

// The draw list of this frame, back to front (DrawOrder(engine).items(), without the hit ranks
// only a press needs).
std::vector<DrawItem> collectDrawOrder(const Engine& engine);

}  // namespace fz
