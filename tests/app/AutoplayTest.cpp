#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "flow/ExperimentCatalogue.h"
#include "support/RunProgram.h"

namespace {

using testing_support::readFile;
using testing_support::runGame;
using testing_support::TempDir;

// Every built-in script, run as a player would start it: it must play its scene to its end and
// leave the progress its experiment's rule stores on a fresh store.
struct AutoplayCase {
  const char* name;
  int scene;
  const char* progress;   // the last "pref set UnlockScene" line, or null when none is written
  const char* lastScene;  // the scene the run ends on
};

void PrintTo(const AutoplayCase& c, std::ostream* os) {
  *os << c.name;
}

class Autoplay : public testing::TestWithParam<AutoplayCase> {};

std::string lastLineWith(const std::string& text, const std::string& part) {
  const size_t at = text.rfind(part);
  if (at == std::string::npos) return "";
  const size_t end = text.find('\n', at);
  return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

TEST_P(Autoplay, PlaysItsSceneToTheEndAndStoresItsProgress) {
  const AutoplayCase& c = GetParam();
  TempDir data("autoplay");
  const auto r = runGame({"--headless", "--autoplay", "--trace", "--scene", std::to_string(c.scene),
                          "--data-dir", data.path()});
  ASSERT_EQ(r.status, 0) << r.output.substr(r.output.size() > 3000 ? r.output.size() - 3000 : 0);
  EXPECT_EQ(lastLineWith(r.output, "scene load "), std::string("scene load ") + c.lastScene);
  const std::string progress = lastLineWith(r.output, "pref set UnlockScene");
  if (c.progress)
    EXPECT_EQ(progress, std::string("pref set UnlockScene ") + c.progress);
  else
    EXPECT_EQ(progress, "");
}

// From the menu it plays exactly the catalogue's experiments, each once, in unlock order.
TEST(WholeGameAutoplay, PlaysTheCataloguesExperimentsInUnlockOrder) {
  TempDir data("autoplay");
  const auto r = runGame({"--headless", "--autoplay", "--trace", "--data-dir", data.path()});
  ASSERT_EQ(r.status, 0) << r.output.substr(r.output.size() > 3000 ? r.output.size() - 3000 : 0);
  std::vector<std::string> problems;
  const auto catalogue = fizzy::ExperimentCatalogue::read(FIZZY_BUILD_CONTENT_DIR, problems);
  std::vector<int> expected, played;
  for (const auto& row : catalogue.inUnlockOrder()) expected.push_back(row.scene);
  const std::regex load(R"(scene load (\d+))");
  for (std::sregex_iterator it(r.output.begin(), r.output.end(), load), end; it != end; ++it)
    if (catalogue.isExperiment(std::stoi((*it)[1]))) played.push_back(std::stoi((*it)[1]));
  EXPECT_EQ(played, expected);
}

INSTANTIATE_TEST_SUITE_P(
    EveryScript, Autoplay,
    testing::Values(AutoplayCase{"TheWholeGameFromTheMenu", 0, "6", "2"},
                    AutoplayCase{"Balloon", 3, "1", "2"}, AutoplayCase{"LemonBattery", 4, "3", "2"},
                    AutoplayCase{"Rainbow", 5, "2", "2"}, AutoplayCase{"Boat", 6, "4", "2"},
                    AutoplayCase{"WalkingWater", 7, "1", "2"}, AutoplayCase{"Volcano", 8, "5", "2"},
                    AutoplayCase{"MatchingGame", 9, nullptr, "2"}),
    [](const auto& info) { return std::string(info.param.name); });

// A whole-game run that goes round in circles fails instead of playing on for ever: here the
// balloon's Next() leads back to the balloon, so the game never reaches the matching game.
TEST(AutoplayGoingRoundInCircles, FailsNamingTheSceneItIsAtAndWhatItPlayed) {
  TempDir content("content");
  std::filesystem::copy(FIZZY_BUILD_CONTENT_DIR, content.path(),
                        std::filesystem::copy_options::recursive);
  const std::string catalogue = content.file("experiments.json");
  const std::string rows = readFile(catalogue);
  const std::string looping =
      std::regex_replace(rows, std::regex(R"("autoplay/3.txt", "finish": "open next")"),
                         R"("autoplay/3.txt", "finish": "open next", "then": 3)");
  ASSERT_NE(looping, rows);
  std::ofstream(catalogue) << looping;
  TempDir data("autoplay");
  const auto r = runGame({"--headless", "--autoplay", "--scene", "0", "--content-dir",
                          content.path(), "--data-dir", data.path()});
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("autoplay: the game has not come to its end after 84 scenes"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("having played scene 0 once, scene 2 once, scene 1 "), std::string::npos)
      << r.output;
}

}  // namespace
