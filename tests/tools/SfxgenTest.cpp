// The build-time sound synthesiser: the clip set the scenes reference, clean and seamless clips,
// reproducible output, the WAV and Ogg Vorbis formats and the tool's command line.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "sfxgen/Clip.h"
#include "sfxgen/CommandLine.h"
#include "sfxgen/Loudness.h"
#include "sfxgen/MusicTrack.h"
#include "sfxgen/OggWriter.h"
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
    {"play-button.wav", 0.05, 0.3}, {"pop.wav", 0.05, 0.3},        {"in.ogg", 0.2, 0.8},
    {"out.ogg", 0.2, 0.8},          {"asset-move.wav", 0.1, 0.6},  {"whoosh.ogg", 0.3, 1.0},
    {"light-on.wav", 0.1, 0.6},     {"light-off.wav", 0.1, 0.6},   {"bulb.ogg", 0.4, 1.5},
    {"glue.ogg", 0.7, 1.5},         {"sparkle.ogg", 0.4, 1.5},     {"boom.ogg", 0.6, 2.0},
    {"play.ogg", 1.0, 2.0},         {"celebration.ogg", 1.0, 3.0}, {"boil.ogg", 1.5, 3.0},
    {"fill.ogg", 1.5, 3.0},         {"powder.ogg", 1.5, 3.0},      {"music.ogg", 30.0, 120.0},
    {"hooray.ogg", 1.0, 3.0},       {"twinkle.ogg", 0.3, 1.0},     {"swish.ogg", 0.2, 0.8},
    {"splash.ogg", 0.4, 1.5},       {"pluck.wav", 0.1, 0.6},       {"fly-back.ogg", 0.2, 0.7},
    {"not-yet.wav", 0.2, 0.4},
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
  EXPECT_GE(clip.peak(), 0.1) << "nearly silent";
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

// The volumes the game plays a clip at: every registry entry's that plays it, else the effect
// player's full volume.
std::vector<double> playbackVolumes(std::string_view fileName);

double decibels(double gain) {
  return 20.0 * std::log10(gain);
}

// As the game plays it, a clip lands within about 6 dB of the music as the game plays that, and a
// one-shot rises over at least 5 ms: no effect shouts over the music or starts with a crack.
TEST_P(EveryClip, SitsNearTheMusicsLoudnessAndRisesSoftly) {
  const ClipRecipe* recipe = SoundBank::find(GetParam().fileName);
  ASSERT_NE(recipe, nullptr);
  const Clip& clip = renderedOnce(*recipe);
  const Clip& music = renderedOnce(*SoundBank::find("music.ogg"));
  const double musicHeard =
      Loudness::soundingRmsDbfs(music.samples()) + decibels(playbackVolumes("music.ogg").front());
  const double level = Loudness::soundingRmsDbfs(clip.samples());
  for (double volume : playbackVolumes(recipe->fileName)) {
    EXPECT_NEAR(level + decibels(volume), musicHeard, 6.0) << "played at volume " << volume;
  }
  if (!recipe->loops) {
    EXPECT_GE(Loudness::attackSeconds(clip.samples(), Clip::kSampleRate),
              Loudness::kMinAttackSeconds);
  }
}

INSTANTIATE_TEST_SUITE_P(SoundBank, EveryClip, ::testing::ValuesIn(kClipLengths),
                         [](const auto& info) {
                           std::string name(
                               info.param.fileName.substr(0, info.param.fileName.find('.')));
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// The registry's volume of the entry that plays `fileName`.
double registryVolume(std::string_view fileName) {
  std::ifstream in(std::filesystem::path(FIZZY_BUILD_CONTENT_DIR) / "prefabs/sound-registry.json");
  const nlohmann::json prefab = nlohmann::json::parse(in);
  for (const auto& entry : prefab["components"][0]["sounds"])
    if (entry["clip"] == fileName) return entry["volum"].get<double>();
  ADD_FAILURE() << "no registry entry plays " << fileName;
  return 0;
}

std::vector<double> playbackVolumes(std::string_view fileName) {
  std::ifstream in(std::filesystem::path(FIZZY_BUILD_CONTENT_DIR) / "prefabs/sound-registry.json");
  const nlohmann::json prefab = nlohmann::json::parse(in);
  std::vector<double> volumes;
  for (const auto& entry : prefab["components"][0]["sounds"])
    if (entry["clip"] == fileName) volumes.push_back(entry["volum"].get<double>());
  if (volumes.empty()) volumes.push_back(1.0);
  return volumes;
}

double rmsOf(const Clip& clip) {
  double sum = 0;
  for (float s : clip.samples()) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(clip.size()));
}

// The answer to a press that does nothing now must never startle a child: it rises over some
// milliseconds, without a click, and as the registry plays it, it is about as loud as the music.
TEST(SoundBank, NotYetRisesSoftlyAndSitsNearTheMusicsLoudness) {
  const Clip& notYet = renderedOnce(*SoundBank::find("not-yet.wav"));
  float firstMoments = 0;
  for (std::size_t i = 0; i < Clip::samplesFor(0.005); ++i)
    firstMoments = std::max(firstMoments, std::fabs(notYet[i]));
  EXPECT_LT(firstMoments, notYet.peak() / 4) << "a sharp attack";

  const Clip& music = renderedOnce(*SoundBank::find("music.ogg"));
  const double heard = rmsOf(notYet) * registryVolume("not-yet.wav");
  const double musicHeard = rmsOf(music) * registryVolume("music.ogg");
  EXPECT_NEAR(20.0 * std::log10(heard / musicHeard), 0.0, 3.0) << "dB against the music";
}

TEST(SoundBank, MusicIsAWholeNumberOfBars) {
  const Clip& music = renderedOnce(*SoundBank::find("music.ogg"));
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

// ---- Ogg Vorbis -------------------------------------------------------------------------------

// An Ogg Vorbis file decoded back by libvorbisfile, as SDL_mixer plays it.
struct Decoded {
  bool opened = false;
  int channels = 0;
  long rate = 0;
  std::vector<float> samples;  // the first channel
};

Decoded decodeOgg(const std::vector<std::uint8_t>& bytes) {
  struct Reader {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
  } reader{&bytes};
  ov_callbacks calls{};
  calls.read_func = [](void* to, std::size_t size, std::size_t count, void* from) {
    auto& r = *static_cast<Reader*>(from);
    const std::size_t n = std::min(size * count, r.bytes->size() - r.at);
    std::memcpy(to, r.bytes->data() + r.at, n);
    r.at += n;
    return size ? n / size : 0;
  };
  calls.seek_func = [](void* from, ogg_int64_t offset, int whence) {
    auto& r = *static_cast<Reader*>(from);
    const auto base = static_cast<ogg_int64_t>(whence == SEEK_SET   ? 0
                                               : whence == SEEK_CUR ? r.at
                                                                    : r.bytes->size());
    if (base + offset < 0 || base + offset > static_cast<ogg_int64_t>(r.bytes->size())) return -1;
    r.at = static_cast<std::size_t>(base + offset);
    return 0;
  };
  calls.tell_func = [](void* from) { return static_cast<long>(static_cast<Reader*>(from)->at); };
  Decoded out;
  OggVorbis_File file;
  if (ov_open_callbacks(&reader, &file, nullptr, 0, calls) != 0) return out;
  out.opened = true;
  const vorbis_info* info = ov_info(&file, -1);
  out.channels = info->channels;
  out.rate = info->rate;
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    const long n = ov_read_float(&file, &pcm, 4096, &section);
    if (n <= 0) break;
    out.samples.insert(out.samples.end(), pcm[0], pcm[0] + n);
  }
  ov_clear(&file);
  return out;
}

double rms(const std::vector<float>& v, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(v[i]) * v[i];
  return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(to - from, 1)));
}

// The RMS of the decoded clip's departure from the original over `count` samples from `from`,
// reading round the wrap.
double errorRms(const Clip& original, const std::vector<float>& decoded, std::size_t from,
                std::size_t count) {
  double sum = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t i = (from + k) % original.size();
    const double e = static_cast<double>(decoded[i]) - original[i];
    sum += e * e;
  }
  return std::sqrt(sum / static_cast<double>(count));
}

double toDb(double ratio) {
  return 20 * std::log10(ratio);
}

TEST(OggWriter, DecodesBackToTheClipsLengthRateAndTone) {
  // An A4 of 1.234 s with soft edges: an odd length, not a whole number of Vorbis blocks.
  std::vector<float> tone(Clip::samplesFor(1.234));
  for (std::size_t i = 0; i < tone.size(); ++i) {
    const double t = static_cast<double>(i) / Clip::kSampleRate;
    const double edge = std::min({1.0, t / 0.01, (1.234 - t) / 0.01});
    tone[i] = static_cast<float>(0.5 * edge * std::sin(2 * 3.14159265358979 * 440.0 * t));
  }
  const Clip clip(tone);
  const std::vector<std::uint8_t> bytes = OggWriter::encode(clip);
  EXPECT_EQ(OggWriter::encode(clip), bytes) << "the same clip gives the same bytes";
  EXPECT_LT(bytes.size(), clip.size() * 2 / 8) << "far smaller than its WAV";

  const Decoded d = decodeOgg(bytes);
  ASSERT_TRUE(d.opened);
  EXPECT_EQ(d.channels, 1);
  EXPECT_EQ(d.rate, Clip::kSampleRate);
  ASSERT_EQ(d.samples.size(), clip.size());
  EXPECT_LT(toDb(errorRms(clip, d.samples, 0, clip.size()) / rms(tone, 0, tone.size())), -30.0)
      << "a pure tone comes back nearly exact";
}

TEST_F(WavWriterFiles, OggWritesTheEncodedBytesAndFailsNamingThePath) {
  const Clip clip(std::vector<float>(4410, 0.25f));
  OggWriter::write(clip, folder_ / "hum.ogg");
  std::ifstream file(folder_ / "hum.ogg", std::ios::binary);
  const std::vector<std::uint8_t> written{std::istreambuf_iterator<char>(file), {}};
  EXPECT_TRUE(decodeOgg(written).opened);
  EXPECT_EQ(decodeOgg(written).samples.size(), clip.size());

  const std::filesystem::path target = folder_ / "missing" / "hum.ogg";
  try {
    OggWriter::write(clip, target);
    FAIL() << "wrote into a folder that does not exist";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(target.string()), std::string::npos) << error.what();
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}

// Every clip the game gets as Ogg Vorbis, decoded as the game decodes it: exactly as long (a loop
// stays a whole number of bars), as loud, no louder at its peak than the mastering left room
// for, and with its edges where the WAV had them: a one-shot still ends in silence, a loop's
// join has no more codec error than the rest of it and no step that stands out.
class EveryOggClip : public ::testing::TestWithParam<std::string_view> {};

TEST_P(EveryOggClip, SoundsAsItsRenderDoes) {
  const ClipRecipe& recipe = *SoundBank::find(GetParam());
  const Clip& clip = renderedOnce(recipe);
  const Decoded d = decodeOgg(OggWriter::encode(clip));
  ASSERT_TRUE(d.opened);
  ASSERT_EQ(d.samples.size(), clip.size());
  const Clip decoded(d.samples);

  EXPECT_NEAR(toDb(rms(d.samples, 0, clip.size()) / rms(clip.samples(), 0, clip.size())), 0.0, 0.5);
  // A noise's loudest sample is a matter of chance (the codec keeps its spectrum, not its
  // waveform); it must not come out much louder, nor clip.
  EXPECT_LT(toDb(decoded.peak() / clip.peak()), 1.5);
  EXPECT_GT(toDb(decoded.peak() / clip.peak()), -3.0);
  EXPECT_LT(decoded.peak(), 1.0f) << "clips";

  const std::size_t window = Clip::samplesFor(0.005);
  if (!recipe.loops) {
    // The codec smears a sharp attack a little ahead of itself; the first sample is at most a
    // whisper (-30 dBFS) under an attack that follows at once. The end stays silent.
    EXPECT_LT(std::fabs(decoded[0]), 0.032) << "starts with a click";
    EXPECT_LT(std::fabs(decoded[decoded.size() - 1]), 0.002) << "stops with a click";
    return;
  }
  const double overall = errorRms(clip, d.samples, 0, clip.size());
  const double atJoin = errorRms(clip, d.samples, clip.size() - window, 2 * window);
  EXPECT_LT(atJoin, 2.0 * overall + 1e-3) << "the join is coded worse than the loop";
  EXPECT_LE(stepAt(decoded, 0), 4.0 * quieterSideStepRms(decoded, Clip::samplesFor(0.01)))
      << "audible seam";
}

std::vector<std::string_view> oggClips() {
  std::vector<std::string_view> ogg;
  for (const ClipRecipe& r : SoundBank::recipes())
    if (r.fileName.ends_with(".ogg")) ogg.push_back(r.fileName);
  return ogg;
}

INSTANTIATE_TEST_SUITE_P(SoundBank, EveryOggClip, ::testing::ValuesIn(oggClips()),
                         [](const auto& info) {
                           std::string name(info.param.substr(0, info.param.find('.')));
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// The clips' share of the install: the music and longer clips compressed keep every sound under
// a megabyte (they were 4.7 MB as WAV); a long clip added as WAV would show here first.
TEST(SoundBank, EverySoundTogetherTakesUnderAMegabyte) {
  std::size_t total = 0;
  for (const ClipRecipe& recipe : SoundBank::recipes()) {
    const Clip& clip = renderedOnce(recipe);
    total += recipe.fileName.ends_with(".ogg") ? OggWriter::encode(clip).size()
                                               : WavWriter::encode(clip).size();
  }
  EXPECT_LT(total, 1000u * 1000u);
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
