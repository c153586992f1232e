// How long the audio system takes a clip to sound, read from the file: a WAV's header or an Ogg
// Vorbis stream's last page. A one-shot stops counting as playing once that has passed, so a
// length of zero would end every sound the moment it starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/systems/AudioSystem.h"
#include "support/RunProgram.h"
#include "support/TestScene.h"

namespace fz {
namespace {

namespace fs = std::filesystem;

using testing_support::readFile;

TEST(ClipLength, WavAndOggClipsTheirOwnLengthBrokenOnesNone) {
  const fs::path built = fs::path(FIZZY_BUILD_CONTENT_DIR) / "sounds";
  testing_support::TempDir dir("fizzy-lengths");
  const std::string ogg = readFile(built / "fill.ogg");
  ASSERT_GT(ogg.size(), 1000u);
  dir.write("sounds/fill.ogg", ogg);
  dir.write("sounds/music.ogg", readFile(built / "music.ogg"));
  dir.write("sounds/clicked.wav", readFile(built / "clicked.wav"));
  dir.write("sounds/cut.ogg", ogg.substr(0, ogg.size() / 2));  // no page ends the stream
  dir.write("sounds/text.ogg", "OggS, and nothing a stream needs");
  dir.write("sounds/empty.wav", "");

  TestEngine t;
  t.engine.setContentDir(dir.path());
  const AudioSystem& audio = t.engine.service<AudioSystem>();
  EXPECT_DOUBLE_EQ(audio.clipLength("fill.ogg"), 2.0);
  EXPECT_DOUBLE_EQ(audio.clipLength("music.ogg"), 32.0);
  const double clicked = static_cast<double>(readFile(built / "clicked.wav").size() - 44) / 88200;
  EXPECT_NEAR(audio.clipLength("clicked.wav"), clicked, 1e-9);
  for (const char* broken : {"cut.ogg", "text.ogg", "empty.wav", "missing.ogg"})
    EXPECT_EQ(audio.clipLength(broken), 0.0) << broken;
}

}  // namespace
}  // namespace fz
