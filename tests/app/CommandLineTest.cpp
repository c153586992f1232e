// The game's command line as a parent or a script sees it: exit statuses and messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/EngineSetup.h"
#include "app/Options.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/store/KeyValueStore.h"
#include "support/RunProgram.h"

namespace {

using testing_support::Display;
using testing_support::readFile;
using testing_support::runGame;
using testing_support::TempDir;
namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(CommandLine, ShippedContentPassesTheCheck) {
  const auto r = runGame({"--check-content"});
  EXPECT_EQ(r.status, 0) << r.output;
}

TEST(CommandLine, ContentCheckNamesAnUnknownComponentTypeAndItsFile) {
  TempDir dir("content");
  fs::copy(FIZZY_BUILD_CONTENT_DIR, dir.path(), fs::copy_options::recursive);
  const auto scene = dir.file("scenes/1-loading.json");
  std::string text = readFile(scene);
  text = std::regex_replace(text, std::regex("\"type\": \"Text\""), "\"type\": \"Texxt\"",
                            std::regex_constants::format_first_only);
  std::ofstream(scene) << text;
  const auto r = runGame({"--check-content", "--content-dir", dir.path()});
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(contains(r.output, "Texxt")) << r.output;
  EXPECT_TRUE(contains(r.output, "1-loading.json")) << r.output;
}

TEST(CommandLine, ContentCheckNamesACatalogueRowWhoseScriptIsMissing) {
  TempDir dir("content");
  fs::copy(FIZZY_BUILD_CONTENT_DIR, dir.path(), fs::copy_options::recursive);
  const auto catalogue = dir.file("experiments.json");
  std::string text = readFile(catalogue);
  text = std::regex_replace(text, std::regex("autoplay/8.txt"), "autoplay/80.txt");
  std::ofstream(catalogue) << text;
  const auto r = runGame({"--check-content", "--content-dir", dir.path()});
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(contains(r.output, "experiments.json: volcano: its autoplay script autoplay/80.txt"))
      << r.output;
}

// The schema editors check scene files with is the one the game prints, and printing it opens
// no window, no sound device and no store.
TEST(CommandLine, SceneSchemaIsPrintedAsCheckedIn) {
  TempDir home("home");
  const auto r = runGame({"--scene-schema"}, "", Display::None,
                         {{"SDL_AUDIODRIVER", "no-such-driver"},
                          {"HOME", home.path()},
                          {"XDG_DATA_HOME", home.path()}});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(fs::is_empty(home.path())) << "a store was opened";
  const std::string checkedIn = readFile(fs::path(FIZZY_SOURCE_CONTENT_DIR) / "scene.schema.json");
  EXPECT_TRUE(r.output == checkedIn)
      << "content/scene.schema.json is not the schema the game prints; regenerate it with\n"
         "  build/dev/fizzylab --scene-schema > content/scene.schema.json";
}

TEST(CommandLine, ScriptExpectationsDecideTheExitStatus) {
  TempDir data("data");
  TempDir scripts("scripts");
  scripts.write("good.txt", "wait 0.2\nexpect-pref UnlockScene 0\n");
  scripts.write("bad.txt", "wait 0.2\nexpect-pref UnlockScene 3\n");
  const auto good =
      runGame({"--headless", "--data-dir", data.path(), "--script", scripts.file("good.txt")});
  EXPECT_EQ(good.status, 0) << good.output;
  const auto bad =
      runGame({"--headless", "--data-dir", data.path(), "--script", scripts.file("bad.txt")});
  EXPECT_EQ(bad.status, 1) << bad.output;
  EXPECT_TRUE(contains(bad.output, "bad.txt:2")) << bad.output;
  EXPECT_TRUE(contains(bad.output, "UnlockScene")) << bad.output;
}

// A picture's name is a file name in the screenshot folder: one that climbs out of it is refused
// before the script plays, and nothing is written anywhere.
TEST(CommandLine, AScreenshotNameThatLeavesTheFolderWritesNothing) {
  TempDir data("data"), place("shots");
  const std::string shots = place.file("a/b");
  const auto r =
      runGame({"--headless", "--data-dir", data.path(), "--screenshot-dir", shots, "--script", "-"},
              "screenshot inside\nscreenshot ../../escape\n");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(contains(r.output, "stdin:2: \"screenshot ../../escape\"")) << r.output;
  EXPECT_FALSE(fs::exists(place.file("escape.png")));
  EXPECT_FALSE(fs::exists(shots + "/inside.png")) << "the check comes before the first line";
}

TEST(CommandLine, ScriptFromStandardInput) {
  TempDir data("data");
  const auto r =
      runGame({"--headless", "--data-dir", data.path(), "--script", "-"}, "expect-scene 0\n");
  EXPECT_EQ(r.status, 0) << r.output;
}

TEST(CommandLine, GarbageStoreIsKeptAsideAndTheGameStarts) {
  TempDir data("data");
  data.write("progress.sqlite3", "this is not a database, just a child's scribble");
  const auto r = runGame({"--headless", "--data-dir", data.path(), "--script", "-"}, "wait 0.1\n");
  EXPECT_EQ(r.status, 0) << r.output;
  bool keptAside = false;
  for (const auto& entry : fs::directory_iterator(data.path())) {
    const auto name = entry.path().filename().string();
    if (name.rfind("progress.sqlite3.damaged", 0) == 0) {
      keptAside = contains(readFile(entry.path()), "child's scribble");
      EXPECT_TRUE(contains(r.output, name)) << r.output;
    }
  }
  EXPECT_TRUE(keptAside);
}

// Without a sound device the game plays silently and says so once, whether a display is named
// (the sound then opens before the window) or not.
TEST(CommandLine, WithoutASoundDeviceItSaysSoOnce) {
  TempDir data("data");
  for (const char* display : {":fizzy-test", ""}) {
    const auto r = runGame(
        {"--data-dir", data.path(), "--script", "-"}, "wait 0.1\n", Display::Dummy,
        {{"SDL_AUDIODRIVER", "no-such-driver"}, {"DISPLAY", display}, {"WAYLAND_DISPLAY", ""}});
    // (The exit status is not read: with a display named, the sanitizer's leak check may find
    // the system's D-Bus library's own leftovers.)
    int said = 0;
    for (std::size_t at = r.output.find("No sound device"); at != std::string::npos;
         at = r.output.find("No sound device", at + 1))
      ++said;
    EXPECT_EQ(said, 1) << "DISPLAY=" << display << "\n" << r.output;
  }
}

// The game prints its trace (--trace) but keeps none of it: nothing in the game reads it back,
// and kept lines would grow for as long as it runs.
TEST(CommandLine, TheGameKeepsNoTraceLinesInMemory) {
  fz::Engine engine;
  fizzy::configureEngine(engine, fizzy::Options{});
  std::ostringstream printed;
  engine.trace().setEcho(&printed);
  for (int i = 0; i < 3; ++i) engine.trace().event("scene load 3");
  EXPECT_TRUE(engine.trace().lines().empty());
  EXPECT_EQ(printed.str(), "0.000 scene load 3\n0.000 scene load 3\n0.000 scene load 3\n");
}

// The frame log has a line for every frame: its start (going on), its own cost and the scene it
// ran, through a scene change too; a log that cannot be written stops the run before it starts.
TEST(CommandLine, TheFrameLogHasALineForEveryFrame) {
  TempDir dir("frames");
  const std::string log = dir.file("frames.txt");
  const auto r = runGame({"--headless", "--scene", "1", "--data-dir", dir.file("data"),
                          "--frame-log", log, "--script", "-"},
                         "wait 4.5\nexpect-scene 0\n");
  ASSERT_EQ(r.status, 0) << r.output;
  std::ifstream in(log);
  double start = 0, cost = 0, lastStart = -1;
  int scene = -1, lines = 0;
  std::set<int> scenes;
  while (in >> start >> cost >> scene) {
    ++lines;
    EXPECT_GT(start, lastStart);
    EXPECT_GE(cost, 0);
    lastStart = start;
    scenes.insert(scene);
  }
  EXPECT_TRUE(in.eof()) << "a line that is not START COST SCENE";
  EXPECT_GE(lines, 4 * 60);  // 4.5 s of 1/60 s frames
  EXPECT_EQ(scenes, (std::set<int>{0, 1}));

  const auto blocked = runGame(
      {"--headless", "--data-dir", dir.file("data"), "--frame-log", dir.file("frames.txt/inside")});
  EXPECT_EQ(blocked.status, 1);
  EXPECT_TRUE(contains(blocked.output, "cannot write the frame log")) << blocked.output;
}

TEST(CommandLine, BadOptionsAreRefusedWithAHint) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--scene"}, {"--scene", "x"}, {"--frobnicate"}, {"--ads", "loud"}, {"--scene", "12"}}) {
    const auto r = runGame(args);
    EXPECT_EQ(r.status, 2) << args.front() << ": " << r.output;
    EXPECT_TRUE(contains(r.output, "--help")) << r.output;
  }
  const auto help = runGame({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* option :
       {"--scene", "--data-dir", "--content-dir", "--headless", "--script", "--autoplay", "--trace",
        "--screenshot-dir", "--offline", "--ads", "--seed", "--check-content", "--reset-progress",
        "--verbose", "--version"})
    EXPECT_TRUE(contains(help.output, option)) << option;
}

// The menu's first picture (the privacy notice over it) as a run with this command line and
// environment draws it.
std::string firstPicture(std::vector<std::string> args, const testing_support::Environment& env) {
  TempDir data("data"), shots("shots");
  for (const char* arg : {"--headless", "--script", "-", "--data-dir"}) args.push_back(arg);
  args.push_back(data.path());
  args.push_back("--screenshot-dir");
  args.push_back(shots.path());
  const auto r = runGame(args, "wait 0.5\nscreenshot menu\n", Display::Dummy, env);
  EXPECT_EQ(r.status, 0) << r.output;
  return readFile(shots.file("menu.png"));
}

// The system's language is the family's: LANGUAGE, then LC_ALL, then LANG, as the desktop
// orders them, unless --language names another; an unknown code lists the game's.
TEST(CommandLine, TheGameSpeaksTheSystemsLanguageOrTheOneNamed) {
  const std::string english = firstPicture({"--language", "en"}, {});
  const std::string german = firstPicture({"--language", "de"}, {});
  const std::string polish = firstPicture({"--language", "pl"}, {});
  ASSERT_FALSE(english.empty());
  EXPECT_TRUE(german != english);
  EXPECT_TRUE(polish != german);
  EXPECT_TRUE(firstPicture({}, {}) == english);
  EXPECT_TRUE(firstPicture({}, {{"LANG", "de_DE.UTF-8"}}) == german);
  EXPECT_TRUE(firstPicture({}, {{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "pl_PL.UTF-8"}}) == polish);
  EXPECT_TRUE(firstPicture({}, {{"LANGUAGE", "sv:pl"}, {"LANG", "de_DE.UTF-8"}}) == polish);
  EXPECT_TRUE(firstPicture({"--language", "en"}, {{"LANG", "de_DE.UTF-8"}}) == english);
  // As gettext has it, a C locale keeps the messages in English whatever LANGUAGE lists.
  EXPECT_TRUE(firstPicture({}, {{"LANGUAGE", "de"}, {"LANG", "C.UTF-8"}}) == english);

  const auto unknown = runGame({"--headless", "--language", "tlh"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_TRUE(
      contains(unknown.output, "--language tlh: the game speaks en, es, fr, de, pt_BR, it, pl"))
      << unknown.output;
}

// The README's list of options is what --help prints, word for word.
TEST(CommandLine, TheReadmeListsTheOptionsAsHelpPrintsThem) {
  const std::string readme =
      readFile(fs::path(FIZZY_SOURCE_CONTENT_DIR).parent_path() / "README.md");
  const size_t start = readme.find("```\nfizzylab [options]\n");
  ASSERT_NE(start, std::string::npos);
  const size_t end = readme.find("```", start + 3);
  const std::string listed = readme.substr(start + 4, end - start - 4);
  EXPECT_EQ("Usage: " + listed, fizzy::usageText());
}

// --reset-progress forgets every kind of thing the store keeps, so the start is a first start.
TEST(CommandLine, ResetProgressForgetsAllTheStoreKeeps) {
  TempDir data("data");
  const char* kept[] = {"UnlockScene",       "StartPolicy", "ConsentSet",
                        "rating.firstStart", "rating.done", "rating.events",
                        "MusicOff",          "SoundOff",    "Language"};
  {
    fz::Trace trace;
    fz::Log log(trace);
    fz::KeyValueStore store(log, trace);
    ASSERT_TRUE(store.open(data.path()));
    for (const char* key : kept) store.setInt(key, 1);
  }
  const auto r = runGame(
      {"--headless", "--reset-progress", "--trace", "--script", "-", "--data-dir", data.path()},
      "wait 0.5\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(contains(r.output, "sound play \"Music\"")) << "the music switch is on again";
  fz::Trace trace;
  fz::Log log(trace);
  fz::KeyValueStore store(log, trace);
  ASSERT_TRUE(store.open(data.path()));
  for (const char* key : kept) {
    if (std::string(key) == "StartPolicy" || std::string(key).rfind("rating.", 0) == 0) continue;
    EXPECT_FALSE(store.hasKey(key)) << key;
  }
  // A first start stores these anew: the notice seen now, the rating prompt's first day.
  EXPECT_EQ(store.getInt("StartPolicy"), 100);
  EXPECT_NE(store.getInt("rating.firstStart"), 1);
  EXPECT_FALSE(store.hasKey("rating.done"));
}

TEST(CommandLine, WithoutADisplayAWindowedRunStopsAtOnceNamingHeadless) {
  TempDir data("data");
  const auto r = runGame({"--data-dir", data.path()}, "", Display::None);
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(contains(r.output, "--headless")) << r.output;
}

// A run that has nothing to start, or a script that is no file, stops at once with the reason.
TEST(CommandLine, ARunThatCannotStartSaysWhyAndFails) {
  TempDir empty("content"), data("data");
  const std::string aFile = empty.file("not-a-folder");
  empty.write("not-a-folder", "hello");
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  const Case cases[] = {
      {{"--content-dir", empty.path()}, "there is no scene 0"},
      {{"--content-dir", empty.path() + "/missing"}, "there is no scene 0"},
      {{"--content-dir", aFile}, "there is no scene 0"},
      {{"--script", empty.path()}, "is a folder, not a file"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--headless", "--data-dir", data.path()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto r = runGame(args);
    EXPECT_EQ(r.status, 1) << c.args.back() << ": " << r.output;
    EXPECT_TRUE(contains(r.output, c.reason)) << r.output;
  }
}

TEST(CommandLine, ABrokenStartSceneStopsTheGameWithItsReasons) {
  TempDir dir("content");
  fs::copy(FIZZY_BUILD_CONTENT_DIR, dir.path(), fs::copy_options::recursive);
  dir.write("scenes/3-balloon.json",
            "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Nope\"}]},");
  const auto r = runGame(
      {"--headless", "--scene", "3", "--content-dir", dir.path(), "--script", "-"}, "wait 1\n");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(contains(r.output, "3-balloon.json:1:")) << r.output;
}

}  // namespace
