#pragma once
#include <string>

#include "platform/core/Handle.h"
#include "platform/nodes/AudioSource.h"
#include "platform/scene/Assets.h"

namespace fizzy {

// One entry of the sound registry, as the scene sets it; `source` is made at start-up.
struct Sound {
  std::string name;
  fz::AudioClipAsset clip;
  float volum = 1.0f;
  bool loop = false;
  bool playOnAwake = false;
  fz::Handle<fz::AudioSource> source;
};

}  // namespace fizzy
