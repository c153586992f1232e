#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sdl/SoundCheck.h"
#include "sfxgen/OggWriter.h"
#include "support/RunProgram.h"

namespace fz {
namespace {

namespace fs = std::filesystem;

using testing_support::readFile;

// Clips the synthesiser made for this build: a WAV and an Ogg Vorbis one.
const std::string& goodClip() {
  static const std::string bytes =
      readFile(fs::path(FIZZY_BUILD_CONTENT_DIR) / "sounds" / "clicked.wav");
  return bytes;
}
const std::string& goodOgg() {
  static const std::string bytes =
      readFile(fs::path(FIZZY_BUILD_CONTENT_DIR) / "sounds" / "fill.ogg");
  return bytes;
}

// The Ogg file's first `pages` pages (its three headers take the first two).
std::string firstOggPages(int pages) {
  const std::string& ogg = goodOgg();
  std::size_t end = 0;
  for (int i = 0; i <= pages && end != std::string::npos; ++i) end = ogg.find("OggS", end + 1);
  return ogg.substr(0, end);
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
  ASSERT_GT(goodOgg().size(), 10000u);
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
        ClipCase{"AGoodOgg", "in.ogg", [] { return goodOgg(); }, nullptr},
        // Cut mid-page and cut at a page's end: either way the page that ends the stream is gone.
        ClipCase{"OggCutShort", "in.ogg", [] { return goodOgg().substr(0, goodOgg().size() / 2); },
                 "cut short"},
        ClipCase{"OggCutAtAPage", "in.ogg", [] { return firstOggPages(3); }, "cut short"},
        ClipCase{"OggDamaged", "in.ogg",
                 [] {
                   std::string ogg = goodOgg();
                   ogg[ogg.size() / 2] = static_cast<char>(ogg[ogg.size() / 2] ^ 0x5A);
                   return ogg;
                 },
                 "damaged"},
        ClipCase{"OggWithNoSound", "in.ogg",
                 [] {
                   // Its headers and a last page that ends the stream at once.
                   const auto bytes = sfxgen::OggWriter::encode(sfxgen::Clip(std::vector<float>{}));
                   return std::string(bytes.begin(), bytes.end());
                 },
                 "no sound"},
        ClipCase{"NotAnOggVorbis", "in.ogg", [] { return std::string("OggS but nothing"); },
                 "not an Ogg Vorbis"},
        ClipCase{"WavNamedOgg", "in.ogg", [] { return goodClip(); }, "not an Ogg Vorbis"},
        ClipCase{"UnknownKind", "in.mp3", [] { return goodClip(); }, ".wav or .ogg"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fz
