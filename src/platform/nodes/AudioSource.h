#pragma once
#include "platform/core/Component.h"
#include "platform/scene/Assets.h"

namespace fz {

// One voice: a clip with volume and looping. Its playing state and timing are kept by the
// engine's audio system, with or without a sound device.
class AudioSource : public Component {
 public:
  AudioClipAsset clip;
  float volume = 1.0f;
  bool loop = false;
  bool playOnAwake = false;

  void Play();
  void Stop();
  bool isPlaying() const;
  // Seconds since the current play started (0 when not playing).
  double playingFor() const;

  void Awake() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  bool playing_ = false;
  double startedAt_ = 0;
  int voice_ = -1;
};

}  // namespace fz
