#pragma once
#include <set>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace fz {
class AudioSource;
}

namespace fizzy {

// The game's voice, for children who cannot read yet: it says a short line by its voice key
// ("balloon.1", "match.line", "gate.ask") in the language in use, playing the build's
// content/sounds/voice/<language>/<key>.ogg through the game's audio output. The lines are
// content/voice/<language>.po, spoken at build time (tools/voicegen).
//
// It sits on the sound registry's object and lives across scene loads with it. One line sounds
// at a time: a new one cuts off the one sounding. Saying a line only starts its clip, so play
// never waits for the voice. The voice switch of the grown-ups' corner and the pause panel is
// kept under "VoiceOff" (1 off, 0 on; on by default); the sound switch silences the voice too,
// so a muted game says nothing. A key with no clip in the language is logged once, as an error
// naming the file, and otherwise changes nothing.
//
// A language's clips are asked of the device as the language comes into use (a web page
// downloads only that language's voice): while they are still on their way, the voice keeps
// quiet, with no error, and speaks once they are there.
//
// It also asks the child to fetch a grown-up whenever the grown-up gate shows a question: the sum
// is for the grown-up to read, and saying it aloud would only help a child through the gate.
//
// Trace line: `voice play "KEY"`.
class VoicePlayer : public fz::Component {
 public:
  static constexpr const char* kVoiceOffKey = "VoiceOff";
  static constexpr const char* kGateLine = "gate.ask";

  static fz::Handle<VoicePlayer> instance;

  void Speak(const std::string& key);
  void Stop();  // the line sounding, if any
  bool voiceOn() const { return !voiceOff_; }
  // Stores the switch for the next start; switching off stops the line sounding.
  void setVoiceOn(bool on);

  void Awake() override;
  void Update() override;

 private:
  bool inCharge() const { return instance.get() == this; }
  // The content folder of the language in use's clips, "sounds/voice/de".
  std::string folder() const;

  fz::Handle<fz::AudioSource> source_;
  bool voiceOff_ = false;
  bool gateAsking_ = false;
  std::string languageFetched_;    // whose clips were last asked of the device
  std::set<std::string> missing_;  // clips already reported
};

// Says a line on the voice, when there is one.
void speak(const std::string& key);

}  // namespace fizzy
