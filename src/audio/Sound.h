#pragma once
#include <string>

#include "platform/Assets.h"
#include "platform/AudioSource.h"
#include "platform/Handle.h"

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
