#include "audio/VoicePlayer.h"

#include <filesystem>

#include "audio/AudioManager.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/nodes/AudioSource.h"
#include "platform/rating/GrownUpGate.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/store/KeyValueStore.h"

namespace fizzy {

fz::Handle<VoicePlayer> VoicePlayer::instance;

FZ_STATIC_RESET(VoicePlayer) {
  VoicePlayer::instance.reset();
}

FZ_REGISTER(VoicePlayer) {
  t.method("Stop", &VoicePlayer::Stop);
}

// The registry of a later scene removes its whole object; its voice stays silent meanwhile.
void VoicePlayer::Awake() {
  if (instance && !inCharge()) return;
  instance = this;
  voiceOff_ = engine().prefs().getInt(kVoiceOffKey) != 0;
  source_ = &gameObject().addComponent<fz::AudioSource>();
}

// The gate is the engine's and knows nothing of the voice: its question is watched for here, as
// is the language, whose clips are asked for as soon as it is in use (at the start, or when a
// parent chooses another), not at its first line.
void VoicePlayer::Update() {
  if (!inCharge()) return;
  if (engine().strings().language() != languageFetched_) {
    languageFetched_ = engine().strings().language();
    engine().device().fetchContent(folder());
  }
  const fz::GrownUpGate* gate = engine().findService<fz::GrownUpGate>();
  const bool asking = gate && gate->showing() && gate->question().has_value();
  if (asking && !gateAsking_) Speak(kGateLine);
  gateAsking_ = asking;
}

void VoicePlayer::Speak(const std::string& key) {
  fz::AudioSource* source = source_.get();
  const AudioManager* registry = AudioManager::instance.get();
  if (!source || voiceOff_ || (registry && registry->isSoundMute)) return;
  if (!engine().device().fetchContent(folder())) return;  // the clips are still on their way
  const std::string clip = "voice/" + engine().strings().language() + "/" + key + ".ogg";
  std::error_code unreadable;
  if (!std::filesystem::is_regular_file(engine().contentDir() / "sounds" / clip, unreadable)) {
    if (missing_.insert(clip).second)
      engine().log().error("Voice line " + fz::Trace::quote(key) + " has no clip sounds/" + clip);
    return;
  }
  source->clip.file = clip;
  source->Play();  // cuts off the line sounding
  engine().trace().event("voice play " + fz::Trace::quote(key));
}

std::string VoicePlayer::folder() const {
  return "sounds/voice/" + engine().strings().language();
}

void VoicePlayer::Stop() {
  if (fz::AudioSource* source = source_.get()) source->Stop();
}

void VoicePlayer::setVoiceOn(bool on) {
  voiceOff_ = !on;
  engine().prefs().setInt(kVoiceOffKey, on ? 0 : 1);
  if (!on) Stop();
}

void speak(const std::string& key) {
  if (VoicePlayer* voice = VoicePlayer::instance.get()) voice->Speak(key);
}

}  // namespace fizzy
