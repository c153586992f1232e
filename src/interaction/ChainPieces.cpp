/*
 * Builds pieces of chain as closures: each takes a chain, appends its link and hands the chain
 * back. Calling a builder moves nothing yet; the work starts when the piece is applied and its
 * link is reached.
 */
#include "interaction/ChainPieces.h"

#include <utility>

#include "audio/AudioManager.h"
#include "interaction/StepActions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/tween/Tween.h"

namespace fizzy {

namespace {
// Pieces run long after they are written: they keep weak handles, never the raw object.
fz::Handle<fz::GameObject> keep(ObjectRef object) {
  return fz::Handle<fz::GameObject>(object.object);
}
}  // namespace

ChainPiece slideIn(ObjectRef item, float localX, float seconds) {
  // The sound sits in the link's action, so it plays as the slide begins, not when the piece is
  // built.
  return [item = keep(item), localX, seconds](fz::Chain c) {
    return std::move(c).link([] { playSound("in"); }, fz::localMoveX(item, localX, seconds));
  };
}

ChainPiece armNext(ObjectRef indicator, ObjectRef item, ObjectRef target) {
  return [indicator = keep(indicator), item = keep(item), target = keep(target)](fz::Chain c) {
    return std::move(c).link([indicator, item, target] { arm(indicator, item, target); });
  };
}

ChainPiece slideInAndArm(ObjectRef item, float localX, float seconds, ObjectRef indicator,
                         ObjectRef target) {
  // The inner call runs first, so the slide is linked before the arming.
  return [slide = slideIn(item, localX, seconds), armed = armNext(indicator, item, target)](
             fz::Chain c) { return armed(slide(std::move(c))); };
}

}  // namespace fizzy
