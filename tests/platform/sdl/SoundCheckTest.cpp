#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/sdl/SoundCheck.h"
#include "support/RunProgram.h"

namespace fz {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A clip the synthesiser made for this build.
const std::string& goodClip() {
  static const std::string bytes = bytesOf(fs::path(FIZZY_BUILD_CONTENT_DIR) / "sounds" / "in.wav");
  return bytes;
}

struct ClipCase {
  const char* name;
  const char* file;
  std::function<std::string()> bytes;
  const char* problem;  // part of the reason, or null for a clip that plays
  friend void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }
};

class SoundClipCheck : public testing::TestWithParam<ClipCase> {};

TEST_P(SoundClipCheck, EveryClipMustDecodeInFull) {
  const ClipCase& c = GetParam();
  ASSERT_GT(goodClip().size(), 1000u);
  testing_support::TempDir dir("fizzy-sounds");
  dir.write(c.file, c.bytes());
  std::string why;
  const bool plays = checkSoundClip(dir.file(c.file), why);
  EXPECT_EQ(plays, c.problem == nullptr) << why;
  if (c.problem) {
    EXPECT_NE(why.find(c.problem), std::string::npos) << why;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Clips, SoundClipCheck,
    testing::Values(
        ClipCase{"AGoodClip", "in.wav", [] { return goodClip(); }, nullptr},
        ClipCase{"CutShort", "in.wav", [] { return goodClip().substr(0, goodClip().size() / 2); },
                 "decodes"},
        ClipCase{"WrongHeader", "in.wav", [] { return "RIFX" + goodClip().substr(4); }, "decodes"},
        ClipCase{"ZeroLength", "in.wav", [] { return std::string(); }, "empty"},
        ClipCase{"NotASound", "in.wav", [] { return std::string("<svg></svg>"); }, "decodes"},
        ClipCase{"NoSoundInIt", "in.wav",
                 [] {
                   // A header whose data chunk holds nothing.
                   std::string wav = goodClip().substr(0, 44);
                   const std::string riff = {36, 0, 0, 0};
                   wav.replace(4, 4, riff);
                   wav.replace(40, 4, std::string(4, '\0'));
                   return wav;
                 },
                 "no sound"},
        ClipCase{"NotAnOggVorbis", "in.ogg", [] { return std::string("OggS but nothing"); },
                 "Ogg Vorbis"},
        ClipCase{"UnknownKind", "in.mp3", [] { return goodClip(); }, ".wav or .ogg"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fz
