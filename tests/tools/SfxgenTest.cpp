// The build-time sound synthesiser: the clip set the scenes reference, clean and seamless clips,
// reproducible output, the WAV format and the tool's command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "sfxgen/Clip.h"
#include "sfxgen/CommandLine.h"
#include "sfxgen/MusicTrack.h"
#include "sfxgen/SoundBank.h"
#include "sfxgen/WavWriter.h"

namespace fz::sfxgen {
namespace {

const double kMinusOneDbfs = std::pow(10.0, -1.0 / 20.0);

// Every file the scenes reference, with the length its moment allows.
struct ClipLength {
  std::string_view fileName;
  double minSeconds;
  double maxSeconds;
};

constexpr ClipLength kClipLengths[] = {
    {"clicked.wav", 0.03, 0.2},     {"switch.wav", 0.03, 0.2},     {"selection.wav", 0.05, 0.3},
    {"play-button.wav", 0.05, 0.3}, {"pop.wav", 0.05, 0.3},        {"in.wav", 0.2, 0.8},
    {"out.wav", 0.2, 0.8},          {"asset-move.wav", 0.1, 0.6},  {"whoosh.wav", 0.3, 1.0},
    {"light-on.wav", 0.1, 0.6},     {"light-off.wav", 0.1, 0.6},   {"bulb.wav", 0.4, 1.5},
    {"glue.wav", 0.7, 1.5},         {"sparkle.wav", 0.4, 1.5},     {"boom.wav", 0.6, 2.0},
    {"play.wav", 1.0, 2.0},         {"celebration.wav", 1.0, 3.0}, {"boil.wav", 1.5, 3.0},
    {"fill.wav", 1.5, 3.0},         {"powder.wav", 1.5, 3.0},      {"music.wav", 30.0, 120.0},
    {"hooray.wav", 1.0, 3.0},       {"twinkle.wav", 0.3, 1.0},     {"swish.wav", 0.2, 0.8},
    {"splash.wav", 0.4, 1.5},       {"pluck.wav", 0.1, 0.6},       {"fly-back.wav", 0.2, 0.7},
};

void PrintTo(const ClipLength& clip, std::ostream* out) {
  *out << clip.fileName;
}

const Clip& renderedOnce(const ClipRecipe& recipe) {
  static std::map<std::string_view, Clip> cache;
  auto found = cache.find(recipe.fileName);
  if (found == cache.end()) {
    found =
        cache.emplace(recipe.fileName, SoundBank::render(recipe, CommandLine::kDefaultSeed)).first;
  }
  return found->second;
}

// The step from the previous sample to `index`, reading across the wrap.
double stepAt(const Clip& clip, std::size_t index) {
  const std::size_t n = clip.size();
  return std::fabs(clip[index % n] - clip[(index + n - 1) % n]);
}

// The RMS of the steps in the `window` samples after the wrap or in those before it, whichever
// is smaller.
double quieterSideStepRms(const Clip& clip, std::size_t window) {
  double after = 0.0;
  double before = 0.0;
  for (std::size_t i = 1; i <= window; ++i) {
    after += stepAt(clip, i) * stepAt(clip, i);
    before += stepAt(clip, clip.size() - i) * stepAt(clip, clip.size() - i);
  }
  return std::sqrt(std::min(after, before) / static_cast<double>(window));
}

TEST(SoundBank, MakesExactlyTheClipsTheScenesReference) {
  std::set<std::string_view> made;
  for (const ClipRecipe& recipe : SoundBank::recipes()) {
    EXPECT_TRUE(made.insert(recipe.fileName).second) << "made twice: " << recipe.fileName;
  }
  std::set<std::string_view> referenced;
  for (const ClipLength& clip : kClipLengths) referenced.insert(clip.fileName);
  EXPECT_EQ(made, referenced);
}

class EveryClip : public ::testing::TestWithParam<ClipLength> {};

TEST_P(EveryClip, IsCleanAndAsLongAsItsMoment) {
  const ClipRecipe* recipe = SoundBank::find(GetParam().fileName);
  ASSERT_NE(recipe, nullptr);
  const Clip& clip = renderedOnce(*recipe);

  EXPECT_GE(clip.seconds(), GetParam().minSeconds);
  EXPECT_LE(clip.seconds(), GetParam().maxSeconds);
  EXPECT_LE(clip.peak(), kMinusOneDbfs + 1e-4) << "too close to clipping";
  EXPECT_GE(clip.peak(), 0.3) << "nearly silent";
  EXPECT_LT(std::fabs(clip.mean()), 1e-4) << "DC offset";

  if (!recipe->loops) {
    EXPECT_LT(std::fabs(clip[0]), 1e-4) << "starts with a click";
    EXPECT_LT(std::fabs(clip[clip.size() - 1]), 1e-4) << "stops with a click";
    return;
  }
  // The step across the wrap must look like the steps on either side of it; the quieter side
  // sets the scale, as a step left by a cut-off note stands out most against a quiet moment.
  EXPECT_LE(stepAt(clip, 0), 4.0 * quieterSideStepRms(clip, Clip::samplesFor(0.01)))
      << "audible seam";
}

INSTANTIATE_TEST_SUITE_P(SoundBank, EveryClip, ::testing::ValuesIn(kClipLengths),
                         [](const auto& info) {
                           std::string name(
                               info.param.fileName.substr(0, info.param.fileName.find('.')));
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST(SoundBank, MusicIsAWholeNumberOfBars) {
  const Clip& music = renderedOnce(*SoundBank::find("music.wav"));
  EXPECT_EQ(music.size() % MusicTrack::samplesPerBar(), 0u);
}

TEST(SoundBank, SameSeedGivesSameBytesAndAnotherSeedChangesEveryClip) {
  for (const ClipRecipe& recipe : SoundBank::recipes()) {
    const auto first = WavWriter::encode(renderedOnce(recipe));
    EXPECT_EQ(WavWriter::encode(SoundBank::render(recipe, CommandLine::kDefaultSeed)), first)
        << recipe.fileName;
    EXPECT_NE(WavWriter::encode(SoundBank::render(recipe, CommandLine::kDefaultSeed + 1)), first)
        << recipe.fileName << " ignores the seed";
  }
}

std::uint32_t readU32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8u | bytes[at + 2] << 16u |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24u;
}
std::uint16_t readU16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8u);
}
std::string readTag(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::string(bytes.begin() + static_cast<long>(at),
                     bytes.begin() + static_cast<long>(at) + 4);
}

TEST(WavWriter, EncodesSixteenBitMonoPcmLittleEndianAndClampsOverloads) {
  const Clip clip(std::vector<float>{0.0f, 1.0f, -1.0f, 0.5f, -0.25f, 2.0f, -3.0f});
  const std::vector<std::uint8_t> bytes = WavWriter::encode(clip);

  ASSERT_EQ(bytes.size(), 44u + 2u * clip.size());
  EXPECT_EQ(readTag(bytes, 0), "RIFF");
  EXPECT_EQ(readU32(bytes, 4), bytes.size() - 8);
  EXPECT_EQ(readTag(bytes, 8), "WAVE");
  EXPECT_EQ(readTag(bytes, 12), "fmt ");
  EXPECT_EQ(readU32(bytes, 16), 16u);
  EXPECT_EQ(readU16(bytes, 20), 1u);          // PCM
  EXPECT_EQ(readU16(bytes, 22), 1u);          // mono
  EXPECT_EQ(readU32(bytes, 24), 44100u);      // sample rate
  EXPECT_EQ(readU32(bytes, 28), 44100u * 2);  // byte rate
  EXPECT_EQ(readU16(bytes, 32), 2u);          // block align
  EXPECT_EQ(readU16(bytes, 34), 16u);         // bits
  EXPECT_EQ(readTag(bytes, 36), "data");
  EXPECT_EQ(readU32(bytes, 40), 2u * clip.size());

  const std::int16_t expected[] = {0, 32767, -32767, 16384, -8192, 32767, -32767};
  for (std::size_t i = 0; i < clip.size(); ++i) {
    EXPECT_EQ(static_cast<std::int16_t>(readU16(bytes, 44 + 2 * i)), expected[i]) << "sample " << i;
  }
}

class WavWriterFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("sfxgen-test-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
};

TEST_F(WavWriterFiles, WritesTheEncodedBytesAndLeavesNothingElse) {
  const Clip clip(std::vector<float>{0.1f, -0.2f, 0.3f});
  WavWriter::write(clip, folder_ / "tone.wav");

  std::ifstream file(folder_ / "tone.wav", std::ios::binary);
  const std::vector<std::uint8_t> written{std::istreambuf_iterator<char>(file), {}};
  EXPECT_EQ(written, WavWriter::encode(clip));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}

TEST_F(WavWriterFiles, FailsNamingThePathAndLeavesNoPartialFile) {
  const std::filesystem::path target = folder_ / "missing" / "tone.wav";
  try {
    WavWriter::write(Clip(std::vector<float>{0.0f}), target);
    FAIL() << "wrote into a folder that does not exist";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(target.string()), std::string::npos) << error.what();
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

struct CommandLineCase {
  std::vector<std::string_view> arguments;
  bool valid;
  std::string outDir;
  std::uint64_t seed;
  std::string errorMentions;
};

TEST(SfxgenCommandLine, ParsesOutputFolderAndSeedAndRejectsTheRest) {
  const CommandLineCase cases[] = {
      {{"out"}, true, "out", CommandLine::kDefaultSeed, ""},
      {{"out", "--seed", "42"}, true, "out", 42, ""},
      {{"--seed", "18446744073709551615", "out"}, true, "out", 18446744073709551615ULL, ""},
      {{}, false, "", 0, "no output folder"},
      {{"--seed", "7"}, false, "", 0, "no output folder"},
      {{"out", "--seed"}, false, "", 0, "--seed needs a number"},
      {{"out", "--seed", "abc"}, false, "", 0, "'abc'"},
      {{"out", "--seed", "-1"}, false, "", 0, "'-1'"},
      {{"out", "--seed", "12x"}, false, "", 0, "'12x'"},
      {{"out", "--seed", "18446744073709551616"}, false, "", 0, "'18446744073709551616'"},
      {{"out", "other"}, false, "", 0, "'other'"},
      {{"--loud", "out"}, false, "", 0, "unknown option '--loud'"},
  };
  for (const CommandLineCase& c : cases) {
    std::string error;
    const auto line = CommandLine::parse(c.arguments, error);
    const std::string shown = ::testing::PrintToString(c.arguments);
    ASSERT_EQ(line.has_value(), c.valid) << shown << ": " << error;
    if (c.valid) {
      EXPECT_EQ(line->outDir, std::filesystem::path(c.outDir)) << shown;
      EXPECT_EQ(line->seed, c.seed) << shown;
    } else {
      EXPECT_NE(error.find(c.errorMentions), std::string::npos) << shown << ": " << error;
    }
  }
}

}  // namespace
}  // namespace fz::sfxgen
