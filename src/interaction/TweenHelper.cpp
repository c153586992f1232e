/*
 * Registers both TweenHelper instantiations through their shared describe().
 */
#include "interaction/TweenHelper.h"

namespace fizzy {

FZ_REGISTER(TweenRotateHelper) {
  TweenRotateHelper::describe(t);
}

FZ_REGISTER(TweenScaleHelper) {
  TweenScaleHelper::describe(t);
}

}  // namespace fizzy
