/*
 * Checks that the objects named in autoplay scripts exist in the scenes where the scripts use
 * them. The constructor parses the scripts once and keeps the lines that name objects, each with
 * its scene; checkScene then holds those lines against one scene at a time. Findings are appended
 * to the caller's list.
 */
#include "app/AutoplayScriptCheck.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "app/ScriptRunner.h"
#include "flow/ExperimentCatalogue.h"
#include "platform/core/Scene.h"

namespace fizzy {

namespace {

namespace fs = std::filesystem;

// The scene `expect-scene` names, if it is a whole number.
std::optional<int> sceneNumber(const std::string& word) {
  const double value = std::strtod(word.c_str(), nullptr);
  // The upper limit keeps the cast within int: 7 passes, 2.5 and -1 do not.
  if (value < 0 || value > 1e6 || std::floor(value) != value) return std::nullopt;
  return static_cast<int>(value);
}

// The scene autoplay/N.txt plays, by its name.
std::optional<int> sceneOfFileName(const fs::path& file) {
  const std::string stem = file.stem().string();
  // strtod gives 0 for a word without digits, so without this test notes.txt would be taken for
  // scene 0.
  if (stem.empty() || stem.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return sceneNumber(stem);
}

// Gives `./autoplay/3.txt` and `autoplay/3.txt` the same key, so one script is not read twice.
std::string normal(const std::string& name) {
  return fs::path(name).lexically_normal().generic_string();
}

}  // namespace

AutoplayScriptCheck::AutoplayScriptCheck(const fs::path& contentDir,
                                         const ExperimentCatalogue& catalogue,
                                         std::vector<std::string>& problems) {
  // A catalogue row's script plays its scene, whatever the file is called.
  std::map<std::string, std::optional<int>> scripts;
  // emplace keeps the first entry for a key, so the rows must go in before the folder's files, or
  // a file name would decide the scene.
  for (const auto& row : catalogue.inUnlockOrder())
    scripts.emplace(normal(row.autoplay), row.scene);
  // With the error_code a missing folder gives no entries instead of throwing.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(contentDir / "autoplay", ec))
    if (entry.path().extension() == ".txt")
      scripts.emplace("autoplay/" + entry.path().filename().string(),
                      sceneOfFileName(entry.path()));
  for (const auto& [name, scene] : scripts) read(contentDir, name, scene, problems);
}

void AutoplayScriptCheck::read(const fs::path& contentDir, const std::string& name,
                               std::optional<int> scene, std::vector<std::string>& problems) {
  std::ifstream in(contentDir / name);
  if (!in) return;  // a row's missing script is the catalogue check's to report
  std::stringstream text;
  text << in.rdbuf();
  const auto commands = ScriptRunner::parse(text.str(), name, problems);
  for (const auto& c : commands) {
    // The scene changes for the lines that follow: in autoplay/3.txt a click after `expect-scene
    // 9` is checked against scene 9. While the scene is unknown, lines are not kept.
    if (c.verb == "expect-scene") scene = sceneNumber(c.args[0]);
    auto names = ScriptRunner::objectNames(c);
    if (scene && !names.empty())
      lines_.push_back(
          {name + ":" + std::to_string(c.line) + ": \"" + c.text + "\"", *scene, std::move(names)});
  }
}

// Each missing name gets its own message. Lines for a scene that is not passed in go unreported.
void AutoplayScriptCheck::checkScene(const fz::Scene& scene, const std::string& label,
                                     std::vector<std::string>& problems) const {
  for (const NamingLine& line : lines_) {
    if (line.scene != scene.buildIndex()) continue;
    for (const std::string& name : line.names)
      if (!scene.find(name))
        problems.push_back(line.where + ": " + label + " has no object \"" + name + "\"");
  }
}

}  // namespace fizzy
