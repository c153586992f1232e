// The sprout is a seventh experiment made only for the tests, added the way a newcomer adds one:
// its classes (tests/experiments/sprout/), its scene and script (tests/data/sprout/), one row in
// the catalogue and its card in the carousel. Nothing in the game's code knows it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "app/ContentCheck.h"
#include "flow/ExperimentCatalogue.h"
#include "flow/LoadingScene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/store/KeyValueStore.h"
#include "support/GameHarness.h"
#include "support/ShippedScenes.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing_support::GameHarness;
using testing_support::readFile;

constexpr int kSprout = 10;

Json readJson(const fs::path& file) {
  return Json::parse(readFile(file));
}

// The carousel's last card again, for the sprout: its own ids and names, opening at gate 6 and
// playing scene 10 through the carousel's method for cards without one of their own.
Json sproutCard(const Json& walkingWaterPanel) {
  std::string text = walkingWaterPanel.dump();
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"walkingwater", "sprout"},
                                 {"Walking water", "Sprout"},
                                 {"Walking Water", "Sprout"}}) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  }
  // ... but walking water's picture on it: the shipped art has no card of the sprout's.
  const std::string picture = "card-sprout.svg";
  if (auto at = text.find(picture); at != std::string::npos)
    text.replace(at, picture.size(), "card-walkingwater.svg");
  Json panel = Json::parse(text);
  for (Json& child : panel["children"]) {
    if (child.value("name", "") != "Play Sprout") continue;
    for (Json& component : child["components"]) {
      if (component["type"] == "UnlockScene") component["myUnlockInd"] = 6;
      if (component["type"] == "Button")
        component["onClick"] = Json::array(
            {{{"target", "selection"}, {"method", "PlayExperiment"}, {"arg", kSprout}}});
    }
  }
  return panel;
}

Json carouselWithSprout(const fs::path& shipped) {
  Json scene = readJson(shipped);
  for (Json& object : scene["objects"]) {
    if (object.value("id", "") == "canvas") {
      Json& children = object["children"];
      for (std::size_t k = 0; k < children.size(); ++k)
        if (children[k].value("id", "") == "panel-walkingwater") {
          children.insert(children.begin() + static_cast<long>(k) + 1, sproutCard(children[k]));
          break;
        }
    }
    if (object.value("id", "") == "selection") {
      object["components"][0]["Scenes"].push_back("panel-sprout");
      object["components"][0]["Kholo"].push_back("play-sprout");
    }
  }
  return scene;
}

// The build's content with the sprout added: its scene, its script, its row, its card and the
// card's title in the strings tables.
class SproutContent {
 public:
  SproutContent() {
    const fs::path build = FIZZY_BUILD_CONTENT_DIR;
    const fs::path data = fs::path(FIZZY_TEST_DATA_DIR) / "sprout";
    const fs::path root = dir.path();
    for (const auto& entry : fs::directory_iterator(build)) {
      const auto name = entry.path().filename();
      if (name != "scenes" && name != "autoplay" && name != "strings" && name != kCatalogue)
        fs::create_directory_symlink(entry.path(), root / name);
    }
    // Its card's title, in every language's table.
    fs::create_directory(root / "strings");
    for (const auto& entry : fs::directory_iterator(build / "strings")) {
      const auto name = entry.path().filename();
      std::ofstream table(root / "strings" / name);
      table << readFile(entry.path());
      if (name.extension() == ".po") table << readFile(data / "strings" / name);
    }
    linkEach(build / "scenes", root / "scenes", "2-selection.json");
    linkEach(build / "autoplay", root / "autoplay", "");
    fs::copy_file(data / "scenes" / "10-sprout.json", root / "scenes" / "10-sprout.json");
    fs::copy_file(data / "autoplay" / "10.txt", root / "autoplay" / "10.txt");
    std::ofstream(root / "scenes" / "2-selection.json")
        << carouselWithSprout(build / "scenes" / "2-selection.json").dump(1);
    Json catalogue = readJson(build / kCatalogue);
    catalogue["experiments"].push_back(readJson(data / "experiment.json"));
    std::ofstream(root / kCatalogue) << catalogue.dump(1);
  }
  testing_support::TempDir dir{"fizzy-sprout"};

 private:
  static constexpr const char* kCatalogue = fizzy::ExperimentCatalogue::kFile;
  static void linkEach(const fs::path& from, const fs::path& to, const std::string& except) {
    fs::create_directory(to);
    for (const auto& entry : fs::directory_iterator(from))
      if (entry.path().filename() != except)
        fs::create_symlink(entry.path(), to / entry.path().filename());
  }
};

fizzy::Options sproutOptions() {
  static const SproutContent content;
  fizzy::Options options;
  options.contentDir = content.dir.path();
  return options;
}

// The experiments a run loaded, in the order it loaded them.
std::vector<int> experimentsLoaded(GameHarness& game) {
  const auto& catalogue = game.engine.service<fizzy::ExperimentCatalogue>();
  std::vector<int> loaded;
  for (const auto& event : game.eventsStartingWith("scene load ")) {
    const int scene = std::stoi(event.substr(std::string("scene load ").size()));
    if (catalogue.isExperiment(scene)) loaded.push_back(scene);
  }
  return loaded;
}

TEST(Sprout, ItsContentPassesTheCheckWithItsRowAndCard) {
  GameHarness game(0, sproutOptions());
  const std::vector<std::string> problems = fizzy::checkContent(game.engine, game.loader());
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(Sprout, PlaysToItsEndAndOpensTheCardAfterIt) {
  GameHarness game(kSprout, sproutOptions());
  ASSERT_TRUE(game.engine.fatalErrors().empty()) << game.engine.fatalErrors().front();
  ASSERT_TRUE(game.run(readFile(fs::path(FIZZY_TEST_DATA_DIR) / "sprout/autoplay/10.txt")))
      << game.error();
  EXPECT_TRUE(game.traced("pref set UnlockScene 7"));
  EXPECT_EQ(fizzy::LoadingScene::sceneInd, 2);
}

// From the menu the autoplay plays exactly the catalogue's experiments, each once, in unlock
// order, the sprout last: it knows no list of its own.
TEST(Sprout, TheWholeGameAutoplayPlaysEveryCatalogueExperimentInUnlockOrder) {
  GameHarness game(0, sproutOptions());
  fizzy::Autoplay autoplay(game.engine, game.hooks(), nullptr);
  ASSERT_TRUE(autoplay.run()) << autoplay.error();
  const std::vector<int> unlockOrder = {
      shipped::kBalloon, shipped::kRainbow,      shipped::kLemon, shipped::kRcBoat,
      shipped::kVolcano, shipped::kWalkingWater, kSprout};
  EXPECT_EQ(experimentsLoaded(game), unlockOrder);
  EXPECT_EQ(game.engine.prefs().getInt("UnlockScene"), 7);
  EXPECT_EQ(game.scene(), 2);
}

}  // namespace
