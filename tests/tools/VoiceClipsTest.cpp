// The voice lines the build speaks: every language says every line the game asks for, each clip
// sits near the music's loudness and starts softly, and one language's voice stays within what
// a phone or a browser fetches for it.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "audio/VoicePlayer.h"
#include "minigame/MiniGame1.h"
#include "sfxgen/Loudness.h"
#include "voicegen/VoiceLine.h"

namespace fz::sfxgen {
namespace {

namespace fs = std::filesystem;

const fs::path kVoice = fs::path(FIZZY_BUILD_CONTENT_DIR) / "sounds/voice";
const std::set<std::string> kLanguages = {"en", "es", "fr", "de", "pt_BR", "it", "pl"};
constexpr std::uintmax_t kMostBytesPerLanguage = 600 * 1024;

struct Decoded {
  std::vector<float> samples;
  int rate = 0;
};

Decoded decode(const fs::path& ogg) {
  Decoded out;
  OggVorbis_File file;
  if (ov_fopen(ogg.c_str(), &file) != 0) return out;
  out.rate = static_cast<int>(ov_info(&file, -1)->rate);
  float** pcm = nullptr;
  int section = 0;
  for (long n; (n = ov_read_float(&file, &pcm, 4096, &section)) > 0;)
    out.samples.insert(out.samples.end(), pcm[0], pcm[0] + n);
  ov_clear(&file);
  return out;
}

std::set<std::string> linesOf(const std::string& language) {
  std::set<std::string> keys;
  for (const auto& entry : fs::directory_iterator(kVoice / language))
    if (entry.path().extension() == ".ogg") keys.insert(entry.path().stem().string());
  return keys;
}

// Every voice line the game asks for: the hints' moves in the scenes, and the lines of code.
std::set<std::string> linesTheGameSays() {
  std::set<std::string> keys = {fizzy::VoicePlayer::kGateLine, fizzy::MiniGame1::kLine};
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
    if (node.is_object() && node.contains("voice") && node["voice"].is_string())
      keys.insert(node["voice"].get<std::string>());
    if (node.is_structured())
      for (const auto& child : node) walk(child);
  };
  for (const auto& scene : fs::directory_iterator(fs::path(FIZZY_BUILD_CONTENT_DIR) / "scenes")) {
    std::ifstream in(scene.path());
    walk(nlohmann::json::parse(in));
  }
  return keys;
}

TEST(VoiceClips, EveryLanguageSaysEveryLineTheGameAsksFor) {
  std::set<std::string> languages;
  for (const auto& entry : fs::directory_iterator(kVoice))
    languages.insert(entry.path().filename().string());
  EXPECT_EQ(languages, kLanguages);
  const std::set<std::string> english = linesOf("en");
  for (const std::string& key : linesTheGameSays())
    EXPECT_TRUE(english.count(key)) << "no English line " << key;
  for (const std::string& language : kLanguages) EXPECT_EQ(linesOf(language), english) << language;
}

// A voice line plays at full volume on its own voice; the music at its registry's 0.45.
TEST(VoiceClips, EachLineSitsNearTheMusicStartsSoftlyAndEachLanguageFitsItsBudget) {
  const Decoded music = decode(fs::path(FIZZY_BUILD_CONTENT_DIR) / "sounds/music.ogg");
  ASSERT_FALSE(music.samples.empty());
  const double musicHeard = Loudness::soundingRmsDbfs(music.samples) + 20.0 * std::log10(0.45);
  for (const std::string& language : kLanguages) {
    std::uintmax_t bytes = 0;
    for (const std::string& key : linesOf(language)) {
      const fs::path clip = kVoice / language / (key + ".ogg");
      bytes += fs::file_size(clip);
      const Decoded line = decode(clip);
      ASSERT_EQ(line.rate, 22050) << clip;
      EXPECT_NEAR(Loudness::soundingRmsDbfs(line.samples), musicHeard, 6.0) << clip;
      EXPECT_GE(Loudness::attackSeconds(line.samples, line.rate), Loudness::kMinAttackSeconds)
          << clip;
      EXPECT_GT(line.samples.size(), static_cast<std::size_t>(line.rate / 2))
          << clip << " says little";
    }
    EXPECT_LE(bytes, kMostBytesPerLanguage) << language;
  }
}

// espeak-ng writes 16-bit mono PCM and nothing else; anything else is a broken synthesis, named.
TEST(VoiceLine, RefusesAWavItCannotReadNamingTheFile) {
  const fs::path dir = fs::temp_directory_path() / "fizzy-voiceline";
  fs::create_directories(dir);
  struct Broken {
    const char* name;
    std::string bytes;
    const char* why;
  };
  std::string stereo = std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x02\0", 22) +
                       std::string("\x22\x56\0\0\x88\x58\x01\0\x04\0\x10\0data\0\0\0\0", 20);
  const Broken cases[] = {
      {"text.wav", "hello", "not a WAV file"},
      {"stereo.wav", stereo, "not 16-bit mono PCM"},
  };
  for (const Broken& c : cases) {
    std::ofstream(dir / c.name, std::ios::binary) << c.bytes;
    try {
      fz::voicegen::VoiceLine::readWav(dir / c.name);
      ADD_FAILURE() << c.name << " was read";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find((dir / c.name).string()), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
    }
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace fz::sfxgen
