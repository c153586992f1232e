// sfxgen: writes every clip the game plays into a folder, the same bytes for the same seed.
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "sfxgen/ClipFile.h"
#include "sfxgen/CommandLine.h"
#include "sfxgen/OggWriter.h"
#include "sfxgen/SoundBank.h"
#include "sfxgen/WavWriter.h"

namespace {

using fz::sfxgen::Clip;
using fz::sfxgen::ClipRecipe;
using fz::sfxgen::CommandLine;
using fz::sfxgen::SoundBank;

#ifdef SFXGEN_BUILD_CLIP_LIST
// The build lists the files it expects (so it knows when to re-run us); a clip added here but
// not there would silently go stale, so the two lists must agree.
bool matchesBuildList(std::string_view buildList) {
  std::set<std::string> expected;
  for (std::size_t start = 0; start <= buildList.size();) {
    const std::size_t end = std::min(buildList.find(',', start), buildList.size());
    if (end > start) expected.emplace(buildList.substr(start, end - start));
    start = end + 1;
  }
  bool agree = true;
  for (const ClipRecipe& recipe : SoundBank::recipes()) {
    if (expected.erase(std::string(recipe.fileName)) == 0) {
      std::cerr << "sfxgen: " << recipe.fileName << " is missing from tools/CMakeLists.txt\n";
      agree = false;
    }
  }
  for (const std::string& stray : expected) {
    std::cerr << "sfxgen: tools/CMakeLists.txt lists " << stray << ", which sfxgen does not make\n";
    agree = false;
  }
  return agree;
}
#endif

int generate(const CommandLine& line) {
  std::error_code error;
  std::filesystem::create_directories(line.outDir, error);
  if (error) {
    std::cerr << "sfxgen: cannot create " << line.outDir.string() << ": " << error.message()
              << "\n";
    return EXIT_FAILURE;
  }
  for (const ClipRecipe& recipe : SoundBank::recipes()) {
    const Clip clip = SoundBank::render(recipe, line.seed);
    const std::filesystem::path file = line.outDir / recipe.fileName;
    if (fz::sfxgen::isOggName(recipe.fileName))
      fz::sfxgen::OggWriter::write(clip, file);
    else
      fz::sfxgen::WavWriter::write(clip, file);
    // The clip as the other format, left by a build from before it changed, goes: the content
    // folder holds what the game ships and nothing more.
    std::filesystem::path other = file;
    other.replace_extension(fz::sfxgen::isOggName(recipe.fileName) ? ".wav" : ".ogg");
    std::filesystem::remove(other, error);
  }
  std::cout << "sfxgen: wrote " << SoundBank::recipes().size() << " clips to "
            << line.outDir.string() << " (seed " << line.seed << ")\n";
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  std::string error;
  const auto line = CommandLine::parse(arguments, error);
  if (!line) {
    std::cerr << "sfxgen: " << error << "\n" << CommandLine::kUsage << "\n";
    return 2;
  }
  if (line->helpAsked) {
    std::cout << CommandLine::kUsage
              << "\n\nWrites these mono 44.1 kHz clips (.wav: 16-bit PCM; .ogg: Ogg Vorbis):\n";
    for (const ClipRecipe& recipe : SoundBank::recipes()) {
      std::cout << "  " << recipe.fileName << (recipe.loops ? " (loop)" : "") << "  played as "
                << recipe.playedAs << "\n";
    }
    return EXIT_SUCCESS;
  }
#ifdef SFXGEN_BUILD_CLIP_LIST
  if (!matchesBuildList(SFXGEN_BUILD_CLIP_LIST)) return EXIT_FAILURE;
#endif
  try {
    return generate(*line);
  } catch (const std::exception& failure) {
    std::cerr << "sfxgen: " << failure.what() << "\n";
    return EXIT_FAILURE;
  }
}
