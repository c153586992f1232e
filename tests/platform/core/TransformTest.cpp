#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/TestScene.h"

namespace fz {
namespace {

// The turn a world matrix makes, in degrees.
float turnOf(const Affine& m) {
  return std::atan2(m.b, m.a) / kDegToRad;
}

// However a turn is set, the matrices made from it turn by it: set directly, or worked out
// when an object moves under a turned parent and keeps its place in the world.
TEST(Transform, MatricesFollowTheTurnHoweverItIsSet) {
  TestEngine t;
  GameObject& parent = t.make("Parent");
  GameObject& child = t.make("Child");
  parent.transform().setLocalEulerAngles({0, 0, 10});
  child.transform().setLocalEulerAngles({0, 0, 30});
  child.transform().setLocalScale({2, 3, 1});
  const Affine expected = Affine::trs(child.transform().localPosition(), 30, {2, 3, 1});
  const Affine made = child.transform().localMatrix();
  EXPECT_EQ(made.a, expected.a);
  EXPECT_EQ(made.b, expected.b);
  EXPECT_EQ(made.c, expected.c);
  EXPECT_EQ(made.d, expected.d);

  child.transform().setParent(&parent.transform(), true);
  EXPECT_NEAR(child.transform().localEulerAngles().z, 20, 1e-4);
  EXPECT_NEAR(turnOf(child.transform().localMatrix()), 20, 1e-3);
  EXPECT_NEAR(turnOf(child.transform().worldMatrix()), 30, 1e-3);

  child.transform().setParent(nullptr, true);
  EXPECT_NEAR(turnOf(child.transform().worldMatrix()), 30, 1e-3);
}

}  // namespace
}  // namespace fz
