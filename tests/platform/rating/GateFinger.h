#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/systems/Camera.h"
#include "support/TestScene.h"

namespace fz {

// A finger's tap at a world point, through the engine's pointer: down in one frame, up in the
// next.
inline void tapAt(TestEngine& t, Vec2 world) {
  InputState& input = t.engine.input();
  input.pointerScreen = t.engine.service<Camera>().worldToScreen(world);
  input.pointerDown = true;
  input.pointerPressedThisFrame = true;
  t.frames(1);
  input.pointerDown = false;
  input.pointerReleasedThisFrame = true;
  t.frames(1);
}

// The grown-up gate's object at `path` under its root ("Gate pad/Enter"), if it is on the screen.
inline GameObject* gateObject(TestEngine& t, const std::string& path) {
  return t.engine.persistentScene().find("Grown-up gate/" + path, false);
}

// A tap at the centre of the gate's object at `path` (a key, the close button).
inline void tapGate(TestEngine& t, const std::string& path) {
  GameObject* object = gateObject(t, path);
  ASSERT_NE(object, nullptr) << path;
  tapAt(t, object->transform().position().xy());
}

}  // namespace fz
